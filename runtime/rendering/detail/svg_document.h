// Reading what the SVG rasteriser needs from an SVG document's root element.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/log/result.h"
#include "runtime/math/vec.h"

namespace rt::detail {

// The longest side a picture's natural size may have, in pixels: five times
// the app's largest picture (3325 wide) and the largest screen the app opens.
// Past it a picture is a typo (a viewBox of 1e30), not artwork, and no longer
// fits the float arithmetic of drawing.
inline constexpr float kLargestSvgSide = 16384;

// The viewBox's width and height, or else the width and height attributes
// (numbers, units ignored). The problem says what is wrong when the text is
// not an <svg> document, gives no positive size, or a size that is not finite
// or is larger than kLargestSvgSide.
Result<Vec2> svgNaturalSize(std::string_view svg);

// Rows of an image, top row first.
struct PixelRows {
    int first = 0;
    int count = 0;  // 0: every row from `first` down
};

// The same document with its root sized `width` x `height` pixels and its
// viewBox stretched over them (preserveAspectRatio="none"), so the rasteriser
// fills exactly that many pixels even when the aspect differs. With `rows`,
// only those rows of that image: the root is that many pixels high and its
// viewBox cut to match, so strips rasterised apart join into the whole. Empty
// when the text does not parse.
std::string svgStretchedTo(std::string_view svg, int width, int height, PixelRows rows = {});

}  // namespace rt::detail
