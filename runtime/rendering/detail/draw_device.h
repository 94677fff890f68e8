// The device a Renderer draws with: SDL's renderer in a window, or the
// software canvas headless. The renderer sorts, clips to the frame, picks
// picture bands and batches; a device turns quads into pixels and keeps
// whatever textures it needs within its budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/rendering/detail/draw_types.h"
#include "runtime/rendering/picture_band.h"

namespace rt {
class Image;
class Picture;
}  // namespace rt

namespace rt::detail {

// What a batch of quads samples: a picture's band (with its raster when the
// renderer has it at hand), or an image (a text, a render texture) whose
// revision tells when its pixels changed.
struct TextureSource {
    const Picture* picture = nullptr;
    PictureBand band;
    const Image* image = nullptr;
    friend bool operator==(const TextureSource&, const TextureSource&) = default;
};

class DrawDevice {
public:
    virtual ~DrawDevice() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Takes the output's size again (a window may have been resized) and clears.
    virtual void beginFrame(Rgba8 clear) = 0;
    virtual void endFrame() = 0;

    // None: the whole frame.
    virtual void setClip(std::optional<PixelBox> clip) = 0;
    virtual void fillRect(PixelBox box, Rgba8 color) = 0;
    virtual void fillTriangles(std::span<const ShadedVertex> vertices, std::span<const int> indices) = 0;
    // Quads stretched from `source`, in order; false when the source has no
    // pixels to give (it could not be rasterised).
    virtual bool drawQuads(const TextureSource& source, std::span<const TexturedQuad> quads) = 0;

    // The bands of `picture` that draw without rasterising anything now.
    virtual void readyBands(const Picture& picture, std::vector<PictureBand>& out) const = 0;

    // Device memory held for textures (beyond the pictures' rasters), its budget.
    virtual std::size_t textureBytes() const = 0;
    virtual void setTextureBudget(std::size_t bytes) = 0;
    // Pixels the frame just drawn sent to device textures.
    virtual std::size_t uploadedBytes() const { return 0; }

    // The current frame's pixels as drawn (alpha as blending left it).
    virtual const Image& frame() const = 0;
};

}  // namespace rt::detail
