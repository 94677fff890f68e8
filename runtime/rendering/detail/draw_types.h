// What the renderer hands its drawing device: frame pixels with y down and
// pixel (i, j) centred at (i + 0.5, j + 0.5).
#pragma once

#include <cstdint>

#include "runtime/rendering/image.h"

namespace rt::detail {

// Half-open [x0, x1) x [y0, y1), y down.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct CanvasPoint {
    float x = 0, y = 0;
};

struct ShadedVertex {
    CanvasPoint at;
    Rgba8 color;
};

// A textured parallelogram: the source rectangle (texels, may be part of the
// texture) lands with its top-left corner at topLeft, its top-right at
// topRight and its bottom-left at bottomLeft; any turn, stretch or mirror.
struct TexturedQuad {
    CanvasPoint topLeft, topRight, bottomLeft;
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    Rgba8 tint{255, 255, 255, 255};  // multiplies every channel of every texel, alpha too
};

enum class Sampling {
    Nearest,  // the texel that contains the sample point
    Linear,   // bilinear between the four nearest texel centres, clamped to the source rectangle
};

}  // namespace rt::detail
