#include "runtime/rendering/picture_band.h"

#include <algorithm>
#include <cmath>

namespace rt::bands {

namespace {

// Far beyond any screen; keeps NaN and huge sizes from overflowing a step.
constexpr int kMaxStep = 40;

double stepScale(int step) { return std::exp2(double(step) / 2); }

int stepFor(float natural, float drawn)
{
    if (!(natural > 0) || !(drawn > 0)) return 0;
    // The half pixel keeps a picture drawn at its natural size (give or take
    // rounding) in step 0 rather than one step up.
    const double wanted = std::max(double(drawn) - 0.5, 0.5) / double(natural);
    int step = int(std::ceil(2 * std::log2(wanted) - 1e-9));
    step = std::clamp(step, -kMaxStep, kMaxStep);
    return step;
}

int pixels(float natural, int step) { return std::max(1, int(std::lround(double(natural) * stepScale(step)))); }

}  // namespace

PictureBand forDrawnSize(Vec2 natural, Vec2 drawn, int screenPixels)
{
    const float longer = std::max(drawn.x, drawn.y);
    if (screenPixels > 0 && longer > float(screenPixels)) drawn = drawn * (float(screenPixels) / longer);
    return {std::int16_t(stepFor(natural.x, drawn.x)), std::int16_t(stepFor(natural.y, drawn.y))};
}

BandPixels pixelsOf(Vec2 natural, PictureBand band) { return {pixels(natural.x, band.x), pixels(natural.y, band.y)}; }

}  // namespace rt::bands
