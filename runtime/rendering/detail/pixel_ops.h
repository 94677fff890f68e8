// Drawing images into images on the CPU: render-texture stamps, text runs
// composed into one label image, and pictures resampled to a drawn size.
// Coordinates here are image pixels with the origin at the top-left corner.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/rendering/image.h"

namespace rt::detail {

enum class Composite {
    Over,     // layered painting in straight alpha: a stamp over clear pixels keeps its own colour
    Erase,    // the target's alpha falls by the stamp's alpha; its colour stays
    Replace,  // the target takes the stamp's pixels
};

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Draws `source` stretched over `where` of `target`, sampled bilinearly at
// pixel centres (so a stamp at whole-pixel positions and its own size copies
// exactly), its colour and alpha multiplied by `tint`. Target pixels whose
// centre lies outside `where` are left alone.
void drawImage(const Image& source, Image& target, PixelRect where, Color tint, Composite composite);

// `source` at another size, with area averaging when it shrinks.
Image resample(const Image& source, int width, int height);

}  // namespace rt::detail
