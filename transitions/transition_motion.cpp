/*
 * Holds the tween chains of one show or hide motion and builds two common ones, a growing entrance
 * and a sliding exit. Both builders call begin, which stops and drops the earlier chains, before
 * they add their own. A direction counts as playing only if it was the last one begun and one of
 * its chains still runs.
 */
#include "transitions/transition_motion.h"

#include <algorithm>

#include "runtime/objects/handle.h"
#include "runtime/objects/object.h"
#include "runtime/runtime.h"

void TransitionMotion::begin(TransitionDirection direction)
{
    stop();
    direction_ = direction;
}

bool TransitionMotion::isPlaying(TransitionDirection direction) const
{
    return direction_ == direction &&
           std::any_of(chains_.begin(), chains_.end(), [](const rt::TweenChain& c) { return c.isRunning(); });
}

void TransitionMotion::stop()
{
    for (const rt::TweenChain& chain : chains_) chain.stop();
    chains_.clear();
}

std::function<void()> deactivating(rt::Object& object)
{
    // The handle lets the callback outlive the object: if it was destroyed before the tween ended,
    // nothing happens.
    return [target = rt::Ref<rt::Object>(object)] {
        if (rt::Object* o = target.get()) o->setActive(false);
    };
}

void scaleInFromNothing(TransitionMotion& motion, rt::Object& object, rt::Vec3& scaleTarget, float delay,
                        float duration, rt::Ease ease)
{
    // This has to come before begin, which drops the chains that isPlaying looks at. If an object
    // meant to be 1 has grown to 0.4 when it is shown again, the target stays 1; with no entrance
    // running, the current scale becomes the target.
    if (!motion.isPlaying(TransitionDirection::In)) scaleTarget = object.localScale();
    motion.begin(TransitionDirection::In);
    const rt::Vec3 zero{0, 0, 0};
    // The first step puts the scale at zero with no delay given, so the object does not show at
    // its old size while the second step waits.
    motion.add(rt::runtime()
                   .tweens()
                   .chain(object)
                   .scale({.from = zero, .to = zero})
                   .scale({.from = zero, .to = scaleTarget, .delay = delay, .duration = duration, .ease = ease}));
}

void slideOut(TransitionMotion& motion, rt::Object& object, rt::Vec3 from, rt::Vec3 to, float delay, float duration,
              rt::Ease ease, bool setInactive)
{
    motion.begin(TransitionDirection::Out);
    rt::TweenChain chain = rt::runtime().tweens().move(
        object,
        {.from = from, .to = to, .delay = delay, .duration = duration, .ease = ease, .space = rt::Space::World});
    if (setInactive) chain.onComplete(deactivating(object));
    motion.add(chain);
}
