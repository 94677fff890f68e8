/*
 * Draws a wait and a length on enabling and hands the whole scaling to the tween service, so there
 * is no per-frame work here.
 */
#include "transitions/scale_when_enabled.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"

namespace {

float pick(rt::Vec3 seconds)
{
    // Both bounds must be non-zero: (0, 1, 3) draws between 1 and 3, (2, 0, 0) gives 2, and (1, 0,
    // 3) gives 1 because a lowest time of 0 turns the draw off.
    if (seconds.y != 0 && seconds.z != 0) return rt::Random::shared().range(seconds.y, seconds.z);
    return seconds.x;
}

}  // namespace

void ScaleWhenEnabled::onEnable()
{
    if (!doIt_) return;
    const float wait = pick(delay);
    const float length = pick(duration);
    scaling_.begin(TransitionDirection::In);
    // The first step holds the initial scale during the wait.
    scaling_.add(
        rt::runtime()
            .tweens()
            .chain(object())
            .scale({.from = initialScale, .to = initialScale})
            .scale({.from = initialScale, .to = finalScale, .delay = wait, .duration = length, .ease = tweenType}));
    // Nothing sets doIt_ back to true, so later enablings of this component return early and leave
    // the scale as it is.
    if (onlyTheFirstTime) doIt_ = false;
}

void ScaleWhenEnabled::registerType()
{
    rt::TypeBuilder<ScaleWhenEnabled>("ScaleWhenEnabled")
        .field("delay", &ScaleWhenEnabled::delay, rt::fields::kSeconds)
        .field("duration", &ScaleWhenEnabled::duration, rt::fields::kSeconds)
        .field("onlyTheFirstTime", &ScaleWhenEnabled::onlyTheFirstTime)
        .field("initialScale", &ScaleWhenEnabled::initialScale)
        .field("finalScale", &ScaleWhenEnabled::finalScale)
        .field("tweenType", &ScaleWhenEnabled::tweenType);
}
