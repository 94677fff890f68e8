// State callback that publishes the bare "AnimationIntroFinished" message (no
// sender, no data) when its state is left. NOTE: the scene manager leaves the
// intro only on the catch-all envelope (AnimBehaviorSendMessage); nothing in
// the app listens to this bare message.
#pragma once

#include "runtime/animation/state_callback.h"

class FinishedIntro : public rt::StateCallback {
public:
    void onStateExit(rt::Animator& animator, const rt::StateInfo& state, int layer) override;

    static void registerType();
};
