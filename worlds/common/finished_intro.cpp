/*
 * Turns the exit of an animator state into a dispatcher message, whichever animator, state or
 * layer it was; registration names rt::StateCallback as the base.
 */
#include "worlds/common/finished_intro.h"

#include "core/messages.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void FinishedIntro::onStateExit(rt::Animator&, const rt::StateInfo&, int)
{
    rt::runtime().messages().send({.name = Messages::AnimationIntroFinished});
}

void FinishedIntro::registerType() { rt::TypeBuilder<FinishedIntro>("FinishedIntro").base<rt::StateCallback>(); }
