/*
 * Leads the water cycle through its stages: sun, sunlight, evaporation, clouds, then rain and
 * snow, and last the river and the water underground. State reports arrive at the enter and exit
 * handlers, which pick a stage by state name; the stage sets triggers, opens colliders and pops in
 * labels, and the state machines it started report back in turn. Rain and snow may end in either
 * order, and snowTouched_ and rainTouched_ hold the last stage back until both have. Children are
 * found by name on each use.
 */
#include "worlds/water/custom_animations_water.h"

#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_callback.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/runtime.h"
#include "runtime/tweens/easing.h"
#include "runtime/tweens/tweens.h"

namespace {

// Shared by isCloudContainer and OnWaterCloudsShowFinished, so that the loops over the children
// and the direct lookup agree on the names.
constexpr std::string_view kSnowContainer = "CloudsContainerSnow";
constexpr std::string_view kRainContainer = "CloudsContainerRain";

bool isCloudContainer(const rt::Object& child)
{
    return child.name() == kSnowContainer || child.name() == kRainContainer;
}

// Null when the message yields no state; both callers test for that before they read a name.
const rt::StateInfo* stateOf(const rt::Message& message) { return message.dataAs<rt::StateInfo>(); }

// Switches whichever of the two collider kinds the object has, or both, and takes null so that a
// part() result can go straight in.
void setCollider(rt::Object* object, bool on)
{
    if (!object) return;
    if (auto* circle = object->getComponent<rt::CircleCollider2D>()) circle->setEnabled(on);
    if (auto* box = object->getComponent<rt::BoxCollider2D>()) box->setEnabled(on);
}

}  // namespace

// The subscriptions are made once: a component disabled and enabled again stays deaf.
void CustomAnimationsWater::onStart()
{
    auto& messages = rt::runtime().messages();
    enterListener_ =
        messages.addListener(Messages::OnStateEnter, *this, [this](const rt::Message& m) { OnStateAnimatorEnter(m); });
    exitListener_ =
        messages.addListener(Messages::OnStateExit, *this, [this](const rt::Message& m) { OnStateAnimatorExit(m); });
    touchedListener_ = messages.addListener(Messages::OnItemTouchedOnWorldSceneController, *this,
                                            [this](const rt::Message& m) { OnItemTouchedOnWorldSceneController(m); });
    // The missing reference is reported once here; ActiveLabel then returns without a word each
    // time.
    if (rt::Object* labels = delayedItems.get())
        labels->setActive(false);
    else
        rt::log::error("CustomAnimationsWater on \"" + object().name() + "\": no delayedItems; no label will show");
}

void CustomAnimationsWater::onDisable()
{
    auto& messages = rt::runtime().messages();
    // Each id is emptied after its removal, so a second disable does not pass on an id that was
    // already removed.
    for (rt::ListenerId* id : {&enterListener_, &exitListener_, &touchedListener_}) {
        messages.removeListener(*id);
        *id = {};
    }
}

void CustomAnimationsWater::OnStateAnimatorEnter(const rt::Message& message)
{
    const rt::StateInfo* state = stateOf(message);
    if (state && state->isName("SolIdle")) OnWaterSunFinished();
}

void CustomAnimationsWater::OnStateAnimatorExit(const rt::Message& message)
{
    const rt::StateInfo* state = stateOf(message);
    if (!state) return;
    if (state->isName("RajosSol")) OnWaterSunlightFinished();
    if (state->isName("snow")) {
        // The flag has to be set before the call, which reads it. With snow first, snowTouched_ is
        // true and rainTouched_ still false, so the call stops early; when "rain" is left later,
        // both are true and the river stage runs.
        snowTouched_ = true;
        OnWaterSnowRainFinished();
    }
    // Rain takes the longer way through OnWaterRainFinished, which sets off "WaterKids" before it
    // joins the path shared with snow.
    if (state->isName("rain")) {
        rainTouched_ = true;
        OnWaterRainFinished();
    }
    // The snow clouds' state is called plain "Show"; "ShowSnow" is just the word by which the next
    // method picks the snow container.
    if (state->isName("Show")) OnWaterCloudsShowFinished("ShowSnow");
    if (state->isName("ShowRain")) OnWaterCloudsShowFinished("ShowRain");
}

void CustomAnimationsWater::OnItemTouchedOnWorldSceneController(const rt::Message& message)
{
    // The payload is a reference to an object, so two things can be empty: the payload itself and
    // the object it refers to. Both end up as a null item.
    const auto* touched = message.dataAs<rt::Ref<rt::Object>>();
    const rt::Object* item = touched ? touched->get() : nullptr;
    // Only a touch on "UnderWater" matters. The hint is its sibling "touch", hence the need for a
    // parent.
    if (!item || item->name() != "UnderWater" || !item->parent()) return;
    rt::Object* hint = item->parent()->findChild("touch");
    if (hint && hint->activeInHierarchy()) hint->setActive(false);
}

// Hands the touch on from one part to the next: the sun's collider closes and the sunlight's
// opens. A missing circle collider is skipped silently, whereas a missing "Sunlight" is logged by
// both lookups.
void CustomAnimationsWater::OnWaterSunFinished()
{
    if (rt::Object* sun = part("Sun"))
        if (auto* collider = sun->getComponent<rt::CircleCollider2D>()) collider->setEnabled(false);
    rt::log::info("Sun Finish, activating all animations");
    setTrigger("Sunlight", "click");
    if (rt::Object* sunlight = part("Sunlight"))
        if (auto* collider = sunlight->getComponent<rt::CircleCollider2D>()) collider->setEnabled(true);
}

void CustomAnimationsWater::OnWaterSunlightFinished()
{
    rt::log::info("SunLight Finish,");
    setTrigger("Evaporacio", "click");
    if (rt::Object* vapour = part("Vapor")) vapour->setActive(true);
    ActiveLabel("water_2");
    CloudsCreation();
}

// Walks all direct children instead of using part(), so children that share a name are all
// reached. A cloud container gets the click on its own Animator, "Clouds" on every Animator the
// search below it returns.
void CustomAnimationsWater::CloudsCreation()
{
    rt::log::info("OnWater Evaporated Finished");
    const rt::Object& group = object();
    for (int i = 0; i < group.childCount(); ++i) {
        rt::Object& child = *group.child(i);
        if (isCloudContainer(child)) {
            if (auto* animator = child.getComponent<rt::Animator>()) animator->setTrigger("click");
        } else if (child.name() == "Clouds") {
            for (rt::Animator* animator : child.getComponentsInChildren<rt::Animator>()) animator->setTrigger("click");
        }
    }
}

void CustomAnimationsWater::OnWaterCloudsShowFinished(std::string_view sender)
{
    rt::log::info("OnWaterCloudsShowFinished");
    // Any sender other than "ShowSnow" selects the rain container.
    if (rt::Object* container = part(sender == "ShowSnow" ? kSnowContainer : kRainContainer)) {
        for (rt::BoxCollider2D* collider : container->getComponentsInChildren<rt::BoxCollider2D>()) {
            rt::log::info("Activating collider " + collider->object().name());
            collider->setEnabled(true);
        }
    }
    CloudsCreated();
}

// Runs after each of the two shows and treats both containers every time. If "Show" is left and
// then "ShowRain", the "touch" triggers are sent twice and labels water_3 to water_5 pop in again
// from nothing.
void CustomAnimationsWater::CloudsCreated()
{
    rt::log::info("OnClouds Created");
    const rt::Object& group = object();
    for (int i = 0; i < group.childCount(); ++i) {
        rt::Object& child = *group.child(i);
        if (isCloudContainer(child)) {
            for (rt::Animator* animator : child.getComponentsInChildren<rt::Animator>()) animator->setTrigger("touch");
            // This opens the first box collider found in each container; the caller has already
            // opened all those it found in the container that has just been shown.
            if (auto* collider = child.getComponentInChildren<rt::BoxCollider2D>()) collider->setEnabled(true);
        } else if (child.name() == "CloudsArrow") {
            child.setActive(true);
        }
    }
    ActiveLabel("water_3");
    ActiveLabel("water_4");
    ActiveLabel("water_5");
}

void CustomAnimationsWater::OnWaterRainFinished()
{
    setTrigger("WaterKids", "water");
    OnWaterSnowRainFinished();
}

void CustomAnimationsWater::OnWaterSnowRainFinished()
{
    rt::log::info("OnWater Snow and Rain Finished, activating the river and the box collider of UnderWater");
    // Sent before the check below, so "Depuradora" is clicked after the first of rain and snow as
    // well as after the second.
    setTrigger("Depuradora", "click");
    // Neither flag is cleared in this code, so once both are set, each later end of rain or snow
    // runs the rest again.
    if (!rainTouched_ || !snowTouched_) return;
    setCollider(part("River"), true);
    setTrigger("River", "touch");
    // The "touch" hint shown here has the name that OnItemTouchedOnWorldSceneController looks for
    // when it hides the hint again.
    if (rt::Object* container = part("UnderWaterContainer")) {
        if (rt::Object* hint = container->findChild("touch"))
            hint->setActive(true);
        else
            rt::log::error("CustomAnimationsWater on \"" + object().name() +
                           "\": no child \"touch\" in UnderWaterContainer");
        for (rt::BoxCollider2D* collider : container->getComponentsInChildren<rt::BoxCollider2D>())
            collider->setEnabled(true);
    }
    // Passed as optional, so a scene without "SnowArrow" logs no error.
    if (rt::Object* arrow = part("SnowArrow", true)) arrow->setActive(true);
    ActiveLabel("water_6");
    ActiveLabel("water_7");
}

// The container is switched on first, since its labels cannot show while it is inactive. The label
// is set to zero size before it is activated so that it does not flash up at full size, and a
// repeated call starts the pop again from zero.
void CustomAnimationsWater::ActiveLabel(const std::string& name)
{
    rt::Object* labels = delayedItems.get();
    if (!labels) return;
    labels->setActive(true);
    rt::Object* label = labels->findChild(name);
    if (!label) {
        rt::log::error("CustomAnimationsWater on \"" + object().name() + "\": no label \"" + name + "\" in \"" +
                       labels->name() + "\"");
        return;
    }
    label->setLocalScale({0, 0, 0});
    label->setActive(true);
    rt::runtime().tweens().scale(
        *label, {.from = rt::Vec3{0, 0, 0}, .to = rt::Vec3{1, 1, 1}, .duration = 0.8f, .ease = rt::Ease::OutElastic});
}

// Returns the first direct child with that name. `optional` changes the logging alone: the result
// is null either way, and callers must check it.
rt::Object* CustomAnimationsWater::part(std::string_view name, bool optional) const
{
    const rt::Object& group = object();
    for (int i = 0; i < group.childCount(); ++i)
        if (group.child(i)->name() == name) return group.child(i);
    if (!optional)
        rt::log::error("CustomAnimationsWater on \"" + group.name() + "\": no child \"" + std::string(name) + "\"");
    return nullptr;
}

// The trigger goes to the part's own Animator, not to those below it. A missing part is logged by
// part(), a missing Animator here, with both names: "River" has no Animator for the trigger
// "touch".
void CustomAnimationsWater::setTrigger(std::string_view partName, std::string_view trigger) const
{
    rt::Object* target = part(partName);
    if (!target) return;
    if (auto* animator = target->getComponent<rt::Animator>())
        animator->setTrigger(trigger);
    else
        rt::log::error("CustomAnimationsWater on \"" + object().name() + "\": \"" + std::string(partName) +
                       "\" has no Animator for the trigger \"" + std::string(trigger) + "\"");
}

// No methods are registered, because the stages are started by messages; delayedItems is the one
// thing to be set from outside by name.
void CustomAnimationsWater::registerType()
{
    rt::TypeBuilder<CustomAnimationsWater>("CustomAnimationsWater")
        .field("delayedItems", &CustomAnimationsWater::delayedItems);
}
