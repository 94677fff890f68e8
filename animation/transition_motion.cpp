/*
 * Keeps the tween chains of one transition at a time with their direction, so that starting a
 * transition stops the one before it.
 */
#include "animation/transition_motion.h"

#include <algorithm>

#include "runtime/objects/handle.h"
#include "runtime/objects/object.h"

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
    // The callback may run after the object is gone, so it holds a Ref and does nothing when that
    // yields null.
    return [target = rt::Ref<rt::Object>(object)] {
        if (rt::Object* o = target.get()) o->setActive(false);
    };
}
