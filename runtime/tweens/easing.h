// Easing curves for tween steps: map the elapsed fraction of a step, t in
// [0, 1], to the fraction of the way from the start value to the end value.
// Every curve runs from 0 to 1 except None, which is 1 throughout; OutElastic
// and InOutBack overshoot on the way. A completing step writes its exact end
// value whatever the curve gives at t = 1.
#pragma once

#include <cstdint>

namespace rt {

enum class Ease : std::uint8_t {
    None,  // no interpolation: the end value from the first moment of the step
    Linear,
    OutElastic,  // springs past the end value and settles on it
    OutBounce,   // reaches the end value early and bounces back to it three times
    InOutBack,   // backs off below the start, then overshoots the end before settling
};

float applyEase(Ease ease, float t);

}  // namespace rt
