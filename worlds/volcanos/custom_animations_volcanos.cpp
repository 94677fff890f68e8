/*
 * Plays the eruption in three steps. The first, OnVolcanoClick, is started by the listener made in
 * onStart; the other two, OnVolcanoActionFinished and OnVolcanoReturnIddle, are registered methods
 * started by name from the scene. The class remembers nothing but its listener id and looks its
 * children up afresh in each step. No step checks that the one before it has run, so the right
 * order depends on the scene.
 */
#include "worlds/volcanos/custom_animations_volcanos.h"

#include <string>

#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/capsule_collider2d.h"
#include "runtime/runtime.h"

void CustomAnimationsVolcanos::onStart()
{
    enterListener_ = rt::runtime().messages().addListener(Messages::OnStateEnter, *this,
                                                          [this](const rt::Message&) { OnVolcanoClick(); });
}

// Listening ends here for good: enabling the component again does not bring it back.
void CustomAnimationsVolcanos::onDisable()
{
    rt::runtime().messages().removeListener(enterListener_);
    enterListener_ = {};
}

// There is no guard against repeats: a second report sends the "action" triggers again. The kids
// and the birds are handled apart, so a missing "Kids" is logged and the birds still play.
void CustomAnimationsVolcanos::OnVolcanoClick()
{
    rt::log::info("On Volcano click in animationManager");
    if (rt::Object* kids = object().findChild("Kids")) {
        ActiveAnimationsInChildren(kids, "action");
        // The children have been touched once: they cannot start it again.
        if (auto* collider = kids->getComponent<rt::CapsuleCollider2D>()) collider->setEnabled(false);
    } else {
        rt::log::error("No kids found in volcanos");
    }
    // The birds get the trigger on their own Animator alone, while the kids' trigger reaches the
    // animators below "Kids" too.
    if (const rt::Object* birds = namedChild("BirdsParent")) playOwnAnimation(*birds, "action");
}

// Lava and ash are independent: without "lava" there is a warning, and the ash is still shown.
void CustomAnimationsVolcanos::OnVolcanoActionFinished()
{
    rt::log::info("OnVolcanoAction finished...");
    ActiveAnimationsInChildren(object().findChild("lava"), "click");
    setAshActive(true);
}

void CustomAnimationsVolcanos::OnVolcanoReturnIddle()
{
    rt::log::warning("OnVolcanoReturnIdle CALLED.");
    ActiveAnimationsInChildren(object().findChild("lava"), "return");
    setAshActive(false);
    // Each name is tried by itself, so if "Boy" is missing that is logged and "Girl" and "Birds"
    // still return.
    for (const char* name : {"Boy", "Girl", "Birds"}) TriggerSiblingsAnimations(name, "return");
}

// A null parent, such as a failed lookup passed straight in, ends in a warning. A parent without
// animators gives an empty loop and no message.
void CustomAnimationsVolcanos::ActiveAnimationsInChildren(const rt::Object* parent, std::string_view triggerName)
{
    if (!parent) {
        rt::log::warning("No animation found!");
        return;
    }
    for (rt::Animator* animator : parent->getComponentsInChildren<rt::Animator>()) {
        rt::log::info("Activating group animation " + animator->object().name());
        animator->setTrigger(triggerName);
    }
}

void CustomAnimationsVolcanos::playOwnAnimation(const rt::Object& owner, std::string_view triggerName)
{
    auto* animator = owner.getComponent<rt::Animator>();
    if (!animator) {
        rt::log::info("No animator found in " + owner.name());
        return;
    }
    rt::log::info("Play animation.." + owner.name());
    animator->setTrigger(triggerName);
}

// The two failures differ in the log: a missing child is an error that names it, written by
// namedChild, while a missing Animator gives a plain info line.
void CustomAnimationsVolcanos::TriggerSiblingsAnimations(std::string_view siblingName, std::string_view triggerName)
{
    const rt::Object* sibling = namedChild(siblingName);
    if (!sibling) return;
    auto* animator = sibling->getComponent<rt::Animator>();
    if (!animator) {
        rt::log::info("No animator found");
        return;
    }
    rt::log::info("triggering " + std::string(triggerName) + " in " + std::string(siblingName));
    animator->setTrigger(triggerName);
}

// The children below other than "Kids" are the scene's to provide; a missing one
// is an authoring fault that is named and skipped.
rt::Object* CustomAnimationsVolcanos::namedChild(std::string_view name) const
{
    rt::Object* child = object().findChild(name);
    if (!child)
        rt::log::error("CustomAnimationsVolcanos on \"" + object().name() + "\": no child \"" + std::string(name) +
                       "\"");
    return child;
}

void CustomAnimationsVolcanos::setAshActive(bool active)
{
    if (rt::Object* ash = namedChild("cendres")) ash->setActive(active);
}

// OnVolcanoClick is not listed because the listener calls it directly. The strings are what the
// scene calls by, so the spelling "OnVolcanoReturnIddle" must match on both sides.
void CustomAnimationsVolcanos::registerType()
{
    rt::TypeBuilder<CustomAnimationsVolcanos>("CustomAnimationsVolcanos")
        .method("OnVolcanoActionFinished", &CustomAnimationsVolcanos::OnVolcanoActionFinished)
        .method("OnVolcanoReturnIddle", &CustomAnimationsVolcanos::OnVolcanoReturnIddle);
}
