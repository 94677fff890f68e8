// State callback that sends the catch-all message (AppPreferences::
// defaultListener) when its state is entered and/or left: a SendMessageObject
// whose message is `messageName`, whose objects are [0] the rt::Ref<rt::Animator>
// and [1] a copy of the rt::StateInfo, and whose senderMethodName says which
// hook sent it ("OnStateEnter" or "OnStateExit"). The intro's last state ends
// the intro this way, with messageName "AnimationIntroFinished".
#pragma once

#include <string>

#include "runtime/animation/state_callback.h"

class AnimBehaviorSendMessage : public rt::StateCallback {
public:
    bool sendOnEnter = false;
    bool sendOnExit = false;
    std::string messageName;
    float delay = 0;  // seconds between the state change and the delivery

    void onStateEnter(rt::Animator& animator, const rt::StateInfo& state, int layer) override;
    void onStateExit(rt::Animator& animator, const rt::StateInfo& state, int layer) override;

    static void registerType();

private:
    void send(rt::Animator& animator, const rt::StateInfo& state, const char* hook) const;
};
