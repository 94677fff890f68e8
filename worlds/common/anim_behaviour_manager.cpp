/*
 * Logs each enter and exit of its state, then sends it through the app's message dispatcher. The
 * state travels as the data, which is what a listener has to tell one state from another.
 */
#include "worlds/common/anim_behaviour_manager.h"

#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void AnimBehaviourManager::onStateEnter(rt::Animator& animator, const rt::StateInfo& state, int)
{
    rt::log::info("On State Enter " + animator.object().name());
    // The sender is this callback, not the animator, whose name goes into the log line. It is
    // passed as a handle, so a listener can find out whether the callback still exists.
    rt::runtime().messages().send({.name = Messages::OnStateEnter, .sender = rt::Ref<rt::Entity>(this), .data = state});
}

void AnimBehaviourManager::onStateExit(rt::Animator& animator, const rt::StateInfo& state, int)
{
    rt::log::info("On State Exit " + animator.object().name());
    rt::runtime().messages().send({.name = Messages::OnStateExit, .sender = rt::Ref<rt::Entity>(this), .data = state});
}

void AnimBehaviourManager::registerType()
{
    rt::TypeBuilder<AnimBehaviourManager>("AnimBehaviourManager").base<rt::StateCallback>();
}
