// State callback for the last state of a star's run: when the state is left,
// it hands the run over to the StarAnimationManager on the machine's own
// object or, failing that, on the object two levels up (a star whose animated
// picture sits below a holder), which moves the star and waits for the next run.
#pragma once

#include "runtime/animation/state_callback.h"

class starBehaviourManager : public rt::StateCallback {
public:
    void onStateExit(rt::Animator& animator, const rt::StateInfo& state, int layer) override;

    static void registerType();
};
