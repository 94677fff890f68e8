/*
 * Builds tween chains on the runtime's tween service and returns no handle to stop them by. Two
 * private helpers carry most of the motions, one for double pulses and one for wobbles; the public
 * functions add the fixed strengths, paces and spaces. Pulses and wobbles are adjusted for calm
 * mode, while the photo rotation and the fades run at the values written here or passed in.
 */
#include "transitions/common_animations.h"

#include "core/calm_motion.h"
#include "runtime/objects/object.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"

namespace {

rt::Tweens& tweens() { return rt::runtime().tweens(); }

// Pulses and wobbles read calm mode when they start: a chain keeps the swing and
// the pace it began with.
void doublePulseChain(rt::Object& target, float fullMax, float delay, float fullDuration)
{
    const float max = CalmMotion::peak(1, fullMax);
    const float duration = CalmMotion::duration(fullDuration);
    // The scale at the call counts as the resting one: both beats return to it. Call this on an
    // object at rest, or the chain ends at whatever size a running motion had reached.
    const rt::Vec3 s = target.localScale();
    // Every step carries the delay, not just the first. A delay of 0.5 and a duration of 1 make 4
    // × 0.5 + 2 × 1 = 4 s at full pace.
    tweens()
        .chain(target)
        .scale({.from = s, .to = s * max, .delay = delay, .duration = 0.6f * duration})
        .scale({.to = s, .delay = delay, .duration = 0.4f * duration})
        .scale({.to = s * max, .delay = delay, .duration = 0.6f * duration})
        .scale({.to = s, .delay = delay, .duration = 0.4f * duration});
}

// The six-step wobble around z. Steps 3 and 6 start from their own angle and
// go back to the rotation the object had at the call.
void wobble(rt::Object& target, float fullRotation, float delay, float fullTimeScale, rt::Space laterSpace)
{
    // Only the angles shrink with the amplitude; the timing is adjusted separately below.
    const float r = fullRotation * CalmMotion::amplitude();
    const float timeScale = CalmMotion::duration(fullTimeScale);
    // The first step starts from the local quaternion's x, y and z parts read
    // as angles: zero for the unrotated objects these wobbles are made for.
    const rt::Quat q = target.localRotation();
    const rt::Vec3 first{q.x, q.y, q.z};
    auto t = [timeScale](float seconds) { return seconds * timeScale; };
    // For r = 10 the steps are given 10, -20, -10, then 6, -12, -6 degrees: a full swing and a
    // second one at 0.6 of it. The times add up to 0.8 s times the scale, plus six delays.
    // laterSpace applies from the second step on, as the first is fixed to world space.
    tweens()
        .chain(target)
        .rotate(
            {.from = first, .to = rt::Vec3{0, 0, r}, .delay = delay, .duration = t(0.125f), .space = rt::Space::World})
        .rotate({.to = rt::Vec3{0, 0, -2 * r}, .delay = delay, .duration = t(0.25f), .space = laterSpace})
        .rotate({.from = rt::Vec3{0, 0, -r}, .delay = delay, .duration = t(0.125f), .space = laterSpace})
        .rotate({.to = rt::Vec3{0, 0, 0.6f * r}, .delay = delay, .duration = t(0.075f), .space = laterSpace})
        .rotate({.to = rt::Vec3{0, 0, -1.2f * r}, .delay = delay, .duration = t(0.15f), .space = laterSpace})
        .rotate({.from = rt::Vec3{0, 0, -0.6f * r}, .delay = delay, .duration = t(0.075f), .space = laterSpace});
}

}  // namespace

void CommonAnimations::pulse(rt::Object& target, float fullMax, float delay, float fullDuration)
{
    const float max = CalmMotion::peak(1, fullMax);
    const float duration = CalmMotion::duration(fullDuration);
    const rt::Vec3 s = target.localScale();
    // One beat, 0.6 of the duration out and 0.4 back. The elastic ease overshoots the resting
    // scale before settling on it.
    tweens()
        .chain(target)
        .scale({.from = s, .to = s * max, .delay = delay, .duration = 0.6f * duration})
        .scale({.to = s, .delay = delay, .duration = 0.4f * duration, .ease = rt::Ease::OutElastic});
}

void CommonAnimations::pulseActiveZone(rt::Object& target, float max, float delay, float duration)
{
    // The same chain as doblePulse, so a change in the helper alters both.
    doublePulseChain(target, max, delay, duration);
}

void CommonAnimations::doblePulse(rt::Object& target, float max, float delay, float duration)
{
    doublePulseChain(target, max, delay, duration);
}

// A factor below 1 makes the pulse a dip: down to 0.8 in 0.24 s and back in 0.16 s at full pace.
void CommonAnimations::pressButton(rt::Object& target) { pulse(target, 0.8f, 0, 0.4f); }
void CommonAnimations::animateButton(rt::Object& target) { pulse(target, 1.1f, 0, 1); }

void CommonAnimations::wrongRotationMovement(rt::Object& target, float rotation, float delay, float)
{
    // The caller's duration is ignored; the time scale of 1 sets the pace.
    wobble(target, rotation, delay, 1, rt::Space::Local);
}

void CommonAnimations::wrongRotationInstruderMovement(rt::Object& target, float rotation, float delay, float)
{
    // Differs from the wobble above only in turning its later steps in world space.
    wobble(target, rotation, delay, 1, rt::Space::World);
}

void CommonAnimations::iddlePin(rt::Object& target, float rotation, float delay, float)
{
    // Time scale 2 makes this half as fast as the two above: 1.6 s of motion instead of 0.8 s.
    wobble(target, rotation, delay, 2, rt::Space::Local);
}

void CommonAnimations::rotatePhotoQuiz(rt::Object& target, float, float delay, float duration)
{
    // The rotation argument is ignored: the target ends unrotated in the world, whatever its
    // parent's rotation.
    tweens().chain(target).rotate({.from = target.eulerAngles(),
                                   .to = rt::Vec3{0, 0, 0},
                                   .delay = delay,
                                   .duration = duration,
                                   .ease = rt::Ease::OutElastic,
                                   .space = rt::Space::World});
}

void CommonAnimations::gamesFadeIn(rt::Object& target)
{
    tweens().fade(target, {.from = 0.0f, .to = 1.0f, .duration = 2});
}
void CommonAnimations::gamesFadeOut(rt::Object& target)
{
    // Nothing here deactivates the target when the fade ends, so a caller that wants it gone must
    // do that itself.
    tweens().fade(target, {.from = 1.0f, .to = 0.0f, .duration = 2});
}
