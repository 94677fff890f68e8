// A star played by its own state machine: after a random wait it sets the
// machine's "click" trigger; when the run is over (starBehaviourManager on the
// run's last state) it moves the star to a random place in the rectangle from
// topleft to bottomright, at a random size, and waits again. The machine's
// clips should animate a child, since this sets the star object's own scale.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"

namespace rt {
class Animator;
struct StateInfo;
}  // namespace rt

class StarAnimationManager : public rt::Component {
public:
    rt::Vec2 topleft{-13, -7};
    rt::Vec3 bottomright{13, 7, 0};
    float randomMinTime = 0;  // seconds before the next run, at least
    float randomMaxTime = 3;  // and at most
    float randomMinScale = 0.2f;
    float randomMaxScale = 0.8f;

    void onEnable() override;

    // The run of `sender` has ended: move, then start waiting for the next run.
    void OnFinishedAnimation(rt::Animator& sender, const rt::StateInfo& stateInfo);

    static void registerType();

private:
    void scheduleTrigger(rt::Animator& animator);
    // A member, not a free coroutine: clang 14 cannot build the free one in the
    // fuzzing build ("cannot represent a difference across sections").
    rt::Sequence clickAfter(float wait);

    rt::Ref<rt::Animator> clicked_;  // the machine the next "click" is for
    void moveToNewPlace();
};
