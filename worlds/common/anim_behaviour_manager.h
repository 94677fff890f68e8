// State callback that reports every enter and exit of its state to the whole
// app: "OnStateEnter" / "OnStateExit" with a copy of the rt::StateInfo as data
// and this callback as sender. It does not filter; listeners (the world
// sequences) pick the states they care about by name.
#pragma once

#include "runtime/animation/state_callback.h"

class AnimBehaviourManager : public rt::StateCallback {
public:
    void onStateEnter(rt::Animator& animator, const rt::StateInfo& state, int layer) override;
    void onStateExit(rt::Animator& animator, const rt::StateInfo& state, int layer) override;

    static void registerType();
};
