/*
 * Works out the progress of a tween step: applyEase picks the curve, and stateless helpers compute
 * it from t. The bounce and back curves rely on the caller keeping t within 0 to 1.
 */
#include "runtime/tweens/easing.h"

#include <cmath>
#include <numbers>

namespace rt {

namespace {

float outElastic(float t)
{
    if (t <= 0) return 0;
    // At t = 1 the formula below still gives about 1.0005 (2^-10 times the sine of 30 degrees,
    // plus 1), so the end is returned exactly.
    if (t >= 1) return 1;
    constexpr float period = 2 * std::numbers::pi_v<float> / 3;  // one swing per 0.3 of the step
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * period) + 1;
}

float outBounce(float t)
{
    // Four parabolas of falling heights 1, 0.25, 0.0625, 0.015625 that meet at 1.
    constexpr float k = 7.5625f;
    // k is d squared, so the first parabola reaches 1 at t = 1 / d.
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float inOutBack(float t)
{
    constexpr float overshoot = 1.70158f * 1.525f;  // about 10 % past either end
    if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((overshoot + 1) * u - overshoot) / 2;
    }
    // Both halves give 0.5 at t = 0.5 (u = 1 above, u = -1 here), so the curve has no jump.
    float u = 2 * t - 2;
    return (u * u * ((overshoot + 1) * u + overshoot) + 2) / 2;
}

}  // namespace

float applyEase(Ease ease, float t)
{
    switch (ease) {
    case Ease::None: return 1;
    case Ease::Linear: return t;
    case Ease::OutElastic: return outElastic(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBack: return inOutBack(t);
    }
    return t;
}

}  // namespace rt
