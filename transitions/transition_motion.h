// The tween chains of the motion a show/hide component is playing, in or out.
// Beginning a motion stops the one before, so that an out motion's
// deactivation never lands after the object was shown again, and two motions
// never write the same value on one frame.
#pragma once

#include <functional>
#include <vector>

#include "runtime/tweens/tweens.h"

namespace rt {
class Object;
}

enum class TransitionDirection { In, Out };

class TransitionMotion {
public:
    TransitionMotion() = default;
    // A copy (an instantiated component) plays nothing of the original's motion.
    TransitionMotion(const TransitionMotion&) {}
    TransitionMotion& operator=(const TransitionMotion&) = delete;

    void begin(TransitionDirection direction);
    void add(rt::TweenChain chain) { chains_.push_back(chain); }
    // A motion of that direction has a chain that has not ended.
    bool isPlaying(TransitionDirection direction) const;
    void stop();

private:
    TransitionDirection direction_ = TransitionDirection::In;
    std::vector<rt::TweenChain> chains_;
};

// The completion of an out motion that hides the object: it deactivates the
// object if it still exists.
std::function<void()> deactivating(rt::Object& object);

// An in motion that grows the object from nothing to `scaleTarget`, held at
// nothing during the delay. Enabled again halfway through, the object still
// grows to the scale it was meant to have, not to the one it had reached.
void scaleInFromNothing(TransitionMotion& motion, rt::Object& object, rt::Vec3& scaleTarget, float delay,
                        float duration, rt::Ease ease);

// An out motion that moves the object in world space, optionally hiding it at the end.
void slideOut(TransitionMotion& motion, rt::Object& object, rt::Vec3 from, rt::Vec3 to, float delay, float duration,
              rt::Ease ease, bool setInactive);
