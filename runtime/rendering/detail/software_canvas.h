// Drawing into a frame on the CPU, for the headless renderer: filled boxes,
// colour-shaded triangles and textured quads at any rotation, scale or mirror,
// blended in straight alpha as an ARGB8888 target blends, and clipped. Work and
// memory follow the visible area, never the size of what is drawn.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "runtime/rendering/detail/draw_types.h"
#include "runtime/rendering/image.h"

namespace rt::detail {

// One column (or row) of an axis-aligned quad's samples: the texels on either
// side of the sample point and the second one's weight, out of 256.
struct TexelPair {
    int first = 0, second = 0;
    unsigned weight = 0;
};

// Every drawing call blends its source s over the frame's pixel d as
// d.rgb = s.rgb * s.a + d.rgb * (1 - s.a) and d.a = s.a + d.a * (1 - s.a), so
// an opaque source copies and a clear one leaves the pixel. A pixel is drawn
// when its centre lies inside the shape; a centre exactly on an edge belongs to
// the shape on that edge's right or lower side, so shapes that share an edge
// neither overlap nor leave a gap. NaN or infinite coordinates draw nothing.
class SoftwareCanvas {
public:
    // Sizes below 1 count as 1. The frame starts transparent black.
    SoftwareCanvas(int width, int height);
    // A new size starts a new transparent frame; the same size keeps it.
    void resize(int width, int height);

    Image& frame() { return frame_; }
    const Image& frame() const { return frame_; }

    // Drawing changes only pixels inside the clip; none means the whole frame.
    // The clip is always kept inside the frame, also across resize().
    void setClip(std::optional<PixelBox> clip);

    // Sets every pixel of the frame, whatever the clip.
    void clear(Rgba8 color);
    void fillRect(PixelBox box, Rgba8 color);
    // Triangles given by triples of indices into `vertices` (consecutive triples
    // of vertices when `indices` is empty); colours are interpolated between the
    // corners at each pixel centre.
    void fillTriangles(std::span<const ShadedVertex> vertices, std::span<const int> indices);
    // The sample point of a pixel is its centre mapped back into texel space.
    void drawQuads(const Image& texture, std::span<const TexturedQuad> quads, Sampling sampling);

private:
    void updateClip();
    void fillTriangle(const std::array<ShadedVertex, 3>& corners);
    void drawQuad(const Image& texture, const TexturedQuad& quad, Sampling sampling);

    Image frame_;
    std::optional<PixelBox> requestedClip_;
    PixelBox clip_;
    // Reused for every axis-aligned scaled quad: one entry per visible column.
    std::vector<TexelPair> columns_;
};

}  // namespace rt::detail
