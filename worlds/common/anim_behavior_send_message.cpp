/*
 * Turns a state change into a message for the default listener. Both hooks go through send, which
 * packs the animator and the state and names the hook, so a listener that gets both kinds can tell
 * them apart.
 */
#include "worlds/common/anim_behavior_send_message.h"

#include "core/app_preferences.h"
#include "core/send_message_object.h"
#include "runtime/animation/animator.h"
#include "runtime/objects/type_builder.h"

void AnimBehaviorSendMessage::onStateEnter(rt::Animator& animator, const rt::StateInfo& state, int)
{
    // With both flags off, as they are by default, the callback sends nothing.
    if (sendOnEnter) send(animator, state, "OnStateEnter");
}

void AnimBehaviorSendMessage::onStateExit(rt::Animator& animator, const rt::StateInfo& state, int)
{
    if (sendOnExit) send(animator, state, "OnStateExit");
}

void AnimBehaviorSendMessage::send(rt::Animator& animator, const rt::StateInfo& state, const char* hook) const
{
    SendMessageObject envelope(messageName, AppPreferences::defaultListener, nullptr);
    // A handle, not the Animator itself: the delivery may come after it is gone.
    envelope.AddObject(rt::Ref<rt::Animator>(animator));
    // Listeners find the objects by position, so the animator has to go in before the state.
    envelope.AddObject(state);
    envelope.senderMethodName = hook;
    // The objects and the hook name have to be in the envelope before this call, which sends it.
    envelope.SendMe(delay, true);
}

void AnimBehaviorSendMessage::registerType()
{
    rt::TypeBuilder<AnimBehaviorSendMessage>("AnimBehaviorSendMessage")
        .base<rt::StateCallback>()
        .field("sendOnEnter", &AnimBehaviorSendMessage::sendOnEnter)
        .field("sendOnExit", &AnimBehaviorSendMessage::sendOnExit)
        .field("messageName", &AnimBehaviorSendMessage::messageName)
        .field("delay", &AnimBehaviorSendMessage::delay, rt::fields::kSeconds);
}
