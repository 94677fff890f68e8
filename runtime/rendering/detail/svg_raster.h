// SVG documents made into images by SDL_image's rasteriser. One thread takes
// tens of milliseconds over a full screen, so a large image is rasterised in
// horizontal bands side by side, one thread each: every band is the same
// document with its viewBox cut to those rows (svgStretchedTo).
#pragma once

#include <string_view>

#include "runtime/rendering/image.h"

namespace rt::detail {

// The bands worth making for an image of this size on `cores` cores: one for
// small images, never more than the cores nor than kMaxSvgBands.
constexpr int kMaxSvgBands = 16;
int svgBandCount(int width, int height, int cores);
// The machine's cores, at least one.
int coreCount();

// `svg` stretched over `width` x `height` pixels, in `bands` bands (band 0 on
// the calling thread); empty when it cannot be rasterised.
Image rasterizeSvg(std::string_view svg, int width, int height, int bands);

}  // namespace rt::detail
