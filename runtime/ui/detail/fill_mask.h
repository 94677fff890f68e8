// The part of a picture an Image's fill shows (ui_image.h), cut out of the
// picture's pixels: what lies outside the fill becomes fully transparent.
// Pixels count as inside by their centres.
#pragma once

#include "runtime/ui/ui_image.h"

namespace rt {
class Image;
}

namespace rt::ui::detail {

struct FillShape {
    FillMethod method = FillMethod::None;
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;
    float amount = 1;  // 0..1
    friend bool operator==(const FillShape&, const FillShape&) = default;
};

// `out` becomes `source` (same size, same pixels) with the pixels outside `shape` cleared.
void cutFill(const Image& source, const FillShape& shape, Image& out);

// `out`, cut from `source` for `from`, becomes the cut for `to`, rewriting only
// the pixels that may change: those between the two amounts when only the
// amount differs (an orbit filling a little each frame), every pixel otherwise.
void recutFill(const Image& source, const FillShape& from, const FillShape& to, Image& out);

// Whether the point at fractions (u, v) of a rectangle (from its bottom-left
// corner, y up) lies inside the filled part.
bool insideFill(const FillShape& shape, float u, float v);

}  // namespace rt::ui::detail
