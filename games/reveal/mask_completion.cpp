/*
 * Works out a mask's black-pixel allowance in double, so that a large width times height cannot
 * overflow an int first.
 */
#include "games/reveal/mask_completion.h"

#include <cmath>

MaskCompletion MaskCompletion::forMask(int width, int height, float tolerance)
{
    const double left = std::floor((double(width) * double(height) - double(kActiveZone.x) * double(kActiveZone.y)) *
                                   double(tolerance));
    if (left < 0) return {.pixelsToBeLeft = 0, .tooSmall = true};
    return {.pixelsToBeLeft = left};
}
