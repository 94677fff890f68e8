// SVG documents made into images by SDL_image's rasteriser. One thread takes
// tens of milliseconds over a full screen, so a large image is rasterised in
// horizontal strips side by side, one thread each: every strip is the same
// document with its viewBox cut to those rows (svgStretchedTo).
#pragma once

#include <string_view>

#include "runtime/rendering/image.h"

namespace rt::detail {

// The strips worth making for an image of this size on `cores` cores: one for
// small images, never more than the cores nor than kMaxSvgStrips.
constexpr int kMaxSvgStrips = 16;
int svgStripCount(int width, int height, int cores);

// Strips made in the background run at low priority, behind the frames.
enum class StripPriority { Normal, Low };

// `svg` stretched over `width` x `height` pixels, in `strips` strips made on
// threads of their own (one strip: on the calling thread); empty when it
// cannot be rasterised.
Image rasterizeSvg(std::string_view svg, int width, int height, int strips,
                   StripPriority priority = StripPriority::Normal);

}  // namespace rt::detail
