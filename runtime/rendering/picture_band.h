// Size bands: the pixel sizes a picture is rasterised at. Each axis climbs a
// ladder of steps of √2 from the picture's natural size (step 0 is natural,
// step 2 twice, step -2 half), so a zoom passes through a few bands instead
// of a new size every frame, and a band drawn up to √2 smaller than it was
// made still looks sharp.
#pragma once

#include <cstdint>

#include "runtime/math/vec.h"

namespace rt {

struct PictureBand {
    std::int16_t x = 0, y = 0;  // steps of √2 from the natural width and height
    friend constexpr bool operator==(PictureBand, PictureBand) = default;
};

struct BandPixels {
    int width = 0, height = 0;
};

namespace bands {

// The smallest band at least as large as `drawn` pixels on each axis (within
// half a pixel), for a picture of `natural` pixels. A drawn size beyond
// `screenPixels` on its longer side is first scaled down to it, keeping its
// aspect: the screen never shows more of a picture than that.
PictureBand forDrawnSize(Vec2 natural, Vec2 drawn, int screenPixels);

// The band's raster size: the natural size times √2 to the band's steps, at
// least one pixel.
BandPixels pixelsOf(Vec2 natural, PictureBand band);

}  // namespace bands
}  // namespace rt
