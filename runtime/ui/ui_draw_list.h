// What the canvases draw in a frame, back to front, worked out without
// drawing: canvases in their order (canvas.h); within one, depth first, each
// object before its children and children in child order; on one object its
// images and text labels in component order. Only active objects with a
// RectTransform count, and graphics that are enabled.
//
// Colours are final: an image's colour times its tint, a label's colour, with
// the alpha multiplied by the canvas groups above (groupAlpha). Rectangles are
// screen pixels before turning: the element's rectangle scaled by its object's
// world scale, centred on the element's centre, turned by `rotation` about
// that centre.
#pragma once

#include <vector>

#include "runtime/math/vec.h"
#include "runtime/ui/rect.h"

namespace rt {
class TextLabel;
class UiImage;
}  // namespace rt

namespace rt::ui {

struct DrawItem {
    const UiImage* image = nullptr;     // an image, or
    const TextLabel* label = nullptr;   // a text label
    Rect rect;                          // screen pixels, unturned
    float rotation = 0;                 // degrees counter-clockwise
    bool flipX = false, flipY = false;  // the object's world scale is negative across or up
    float scale = 1;                    // screen pixels per unit of the element (the text size)
    Color color;                        // final colour, see the top of this file
    float groupAlpha = 1;               // the canvas groups' share of color.a
    bool clipped = false;               // drawing stays within `clip` (RectMask)
    Rect clip;                          // screen pixels
};

// For the current runtime; empty while no canvas is enabled. Lays the canvases out first.
std::vector<DrawItem> drawList();

}  // namespace rt::ui
