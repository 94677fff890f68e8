/*
 * Turns two state exits and one message into three separate reactions. Each takes the same path: a
 * listener made in onStart, a handler that looks up one child by name, then one call on a
 * component of that child. The reactions do not check on each other, so their order is that of the
 * incoming messages. A missing child or component is logged and ends that reaction alone.
 */
#include "worlds/energy/custom_animations_energy.h"

#include <string>

#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_callback.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/runtime.h"
#include "worlds/common/personalized_animation.h"

// The subscriptions are made once: a component disabled and enabled again stays deaf.
void CustomAnimationsEnergy::onStart()
{
    auto& messages = rt::runtime().messages();
    // Entered states are heard but change nothing: only exits move the sequence on.
    enterListener_ = messages.addListener(Messages::OnStateEnter, *this, [](const rt::Message&) {});
    // A message that yields no rt::StateInfo is dropped here, which lets the handler take a
    // reference.
    exitListener_ = messages.addListener(Messages::OnStateExit, *this, [this](const rt::Message& message) {
        if (const auto* state = message.dataAs<rt::StateInfo>()) OnStateAnimatorExit(*state);
    });
    panelsListener_ =
        messages.addListener(Messages::SunReachesPanels, *this, [this](const rt::Message&) { SunReachesPanels(); });
}

void CustomAnimationsEnergy::onDisable()
{
    auto& messages = rt::runtime().messages();
    // The loop takes addresses because each member is both passed for removal and then emptied;
    // with copies the members would keep ids that are no longer subscribed.
    for (rt::ListenerId* id : {&enterListener_, &exitListener_, &panelsListener_}) {
        messages.removeListener(*id);
        *id = {};
    }
}

void CustomAnimationsEnergy::OnStateAnimatorExit(const rt::StateInfo& state)
{
    if (state.isName("sunrise"))
        OnSunFinished();
    else if (state.isName("WallFill"))
        OnWallInitFinished();
}

void CustomAnimationsEnergy::OnSunFinished()
{
    rt::Object* sunlight = part("Sunlight");
    // part() has already logged the missing child, so this return needs no message of its own.
    if (!sunlight) return;
    if (auto* collider = sunlight->getComponent<rt::BoxCollider2D>())
        collider->setEnabled(true);
    else
        missing("Sunlight", "BoxCollider2D", "to be touched after the sunrise");
}

void CustomAnimationsEnergy::OnWallInitFinished()
{
    rt::Object* turbine = part("Turbine");
    if (!turbine) return;
    if (auto* animator = turbine->getComponent<rt::Animator>())
        animator->setTrigger("click");
    else
        missing("Turbine", "Animator", "for the trigger \"click\"");
}

void CustomAnimationsEnergy::SunReachesPanels()
{
    rt::Object* panels = part("SolarPanels");
    if (!panels) return;
    if (auto* animation = panels->getComponent<PersonalizedAnimation>())
        animation->StartAnimation();
    else
        missing("SolarPanels", "PersonalizedAnimation", "to start when the sunlight reaches them");
}

// Children are compared in order and the first match wins, so a second child with the same name is
// not reached.
rt::Object* CustomAnimationsEnergy::part(std::string_view name) const
{
    const rt::Object& group = object();
    for (int i = 0; i < group.childCount(); ++i)
        if (group.child(i)->name() == name) return group.child(i);
    rt::log::error("CustomAnimationsEnergy on \"" + group.name() + "\": no child \"" + std::string(name) + "\"");
    return nullptr;
}

// The text in `what` has to finish the sentence: for "Turbine", "Animator" and "for the trigger
// "click"" the log ends in: "Turbine" has no Animator for the trigger "click".
void CustomAnimationsEnergy::missing(std::string_view name, std::string_view type, std::string_view what) const
{
    rt::log::error("CustomAnimationsEnergy on \"" + object().name() + "\": \"" + std::string(name) + "\" has no " +
                   std::string(type) + " " + std::string(what));
}

void CustomAnimationsEnergy::registerType() { rt::TypeBuilder<CustomAnimationsEnergy>("CustomAnimationsEnergy"); }
