/*
 * Answers each state-exit message by setting the "return" trigger on the flock and on its first
 * child. The handler looks the objects up afresh every time, so nothing about the birds is cached
 * between messages. Missing pieces are logged with the name of this object, and whatever can still
 * be triggered is.
 */
#include "worlds/earthquake/custom_animations_quakes.h"

#include <string>

#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kBirdsParent = "BirdsParent";
constexpr const char* kReturn = "return";

// Searches one level only and returns the first match; a child of that name nested deeper gives
// null.
rt::Object* directChild(const rt::Object& parent, const char* name)
{
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.child(i)->name() == name) return parent.child(i);
    return nullptr;
}

}  // namespace

// Subscribed once, on the first frame: disabled and enabled again, the component stays deaf.
void CustomAnimationsQuakes::onStart()
{
    exitListener_ = rt::runtime().messages().addListener(Messages::OnStateExit, *this,
                                                         [this](const rt::Message&) { EarthQuakeStateAnimation(); });
}

void CustomAnimationsQuakes::onDisable()
{
    // No other method subscribes, so after this the component no longer reacts to state exits.
    rt::runtime().messages().removeListener(exitListener_);
    exitListener_ = {};
}

void CustomAnimationsQuakes::EarthQuakeStateAnimation()
{
    rt::Object* birdsParent = directChild(object(), kBirdsParent);
    if (!birdsParent) {
        rt::log::error("CustomAnimationsQuakes on \"" + object().name() + "\": no child \"" + kBirdsParent +
                       "\"; the birds cannot return");
        return;
    }
    // A flock without an Animator is logged by animatorOf but does not stop the wings from getting
    // their trigger.
    if (rt::Animator* flock = animatorOf(birdsParent, kBirdsParent)) flock->setTrigger(kReturn);
    // Has to come before child(0) is used below, which needs at least one child.
    if (birdsParent->childCount() == 0) {
        rt::log::error("CustomAnimationsQuakes on \"" + object().name() + "\": \"" + kBirdsParent +
                       "\" has no child to send \"return\"");
        return;
    }
    // Further children of the flock get no trigger.
    const rt::Object* birds = birdsParent->child(0);
    if (rt::Animator* wings = animatorOf(birds, (std::string(kBirdsParent) + "/" + birds->name()).c_str()))
        wings->setTrigger(kReturn);
}

// The target must not be null, as it is used unchecked; callers test for that first. A null result
// has already been logged, so they just skip the trigger.
rt::Animator* CustomAnimationsQuakes::animatorOf(const rt::Object* target, const char* what) const
{
    auto* animator = target->getComponent<rt::Animator>();
    if (!animator)
        rt::log::error("CustomAnimationsQuakes on \"" + object().name() + "\": \"" + what +
                       "\" has no Animator for the trigger \"return\"");
    return animator;
}

void CustomAnimationsQuakes::registerType() { rt::TypeBuilder<CustomAnimationsQuakes>("CustomAnimationsQuakes"); }
