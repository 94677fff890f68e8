// The earthquake world's reaction to its quake: when a state that reports
// itself with AnimBehaviourManager ("OnStateExit") ends, the birds come back.
// It does not look at which state ended, so the scene gives an
// AnimBehaviourManager to the quake's state alone; every report, from any
// state, sends the birds "return" again.
//
// It drives its object's direct child "BirdsParent": the trigger "return" on
// the Animator of "BirdsParent" (the flock flying back), then on the Animator
// of its first child (the birds' wings settling).
#pragma once

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"

namespace rt {
class Animator;
class Object;
}  // namespace rt

class CustomAnimationsQuakes : public rt::Component {
public:
    void onStart() override;
    void onDisable() override;
    static void registerType();

private:
    void EarthQuakeStateAnimation();
    // The Animator on `target`, or a logged error naming what is missing.
    rt::Animator* animatorOf(const rt::Object* target, const char* what) const;

    rt::ListenerId exitListener_;
};
