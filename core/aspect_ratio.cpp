#include "core/aspect_ratio.h"

#include <cmath>

namespace Corvane {

namespace {
// Rounds half to even, as the ratio search expects ("2.5" gives 2).
double roundHalfEven(double v) { return std::nearbyint(v); }
}  // namespace

AspectRatio FindAspectRatio(int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    // The ratio and its multiples are single precision on purpose: the search
    // depends on where float rounding lands (2436 × 1125 only stops at k = 127).
    const float ratio = float(width) / float(height);
    for (int k = 1; k <= 100000; ++k) {
        const float product = ratio * float(k);
        const double twoDecimals = roundHalfEven(double(product) * 100.0) / 100.0;
        const double whole = roundHalfEven(double(product));
        if (twoDecimals == whole) return {int(whole), k};
    }
    return {};
}

}  // namespace Corvane
