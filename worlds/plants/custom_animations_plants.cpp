/*
 * Moves the plant scene on from stage to stage. The listeners made in onStart hand each reported
 * state to the enter or exit handler, which compares its name and then sets triggers, colliders or
 * the active flag of children found by name. Some steps are also registered as methods, so the
 * same step can be started from a state or by name from outside. Apart from the listener ids, two
 * things last between calls: delayedItems, which ActiveLabel can fill in itself, and firstTime_,
 * which ResetPlant reads.
 */
#include "worlds/plants/custom_animations_plants.h"

#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"
#include "transitions/scale_beating.h"
#include "worlds/common/personalized_animation.h"

namespace {
constexpr float kLabelPopInSeconds = 0.8f;

// Takes null so that callers can pass a lookup result straight in; a missing object or collider is
// skipped without a log line.
void setColliderEnabled(rt::Object* object, bool enabled)
{
    if (!object) return;
    if (auto* collider = object->getComponent<rt::BoxCollider2D>()) collider->setEnabled(enabled);
}
}  // namespace

void CustomAnimationsPlants::onStart()
{
    auto& messages = rt::runtime().messages();
    enterListener_ = messages.addListener(Messages::OnStateEnter, *this, [this](const rt::Message& message) {
        if (const auto* state = message.dataAs<rt::StateInfo>()) OnStateAnimatorEnter(*state);
    });
    exitListener_ = messages.addListener(Messages::OnStateExit, *this, [this](const rt::Message& message) {
        if (const auto* state = message.dataAs<rt::StateInfo>()) OnStateAnimatorExit(*state);
    });
    // Hidden until plantHasGrown or ActiveLabel shows them. An unset reference is accepted here,
    // since ActiveLabel searches for the object later.
    if (rt::Object* items = delayedItems.get()) items->setActive(false);
}

// Listening ends here for good: enabling the component again does not bring it back.
void CustomAnimationsPlants::onDisable()
{
    auto& messages = rt::runtime().messages();
    messages.removeListener(enterListener_);
    messages.removeListener(exitListener_);
    enterListener_ = {};
    exitListener_ = {};
}

void CustomAnimationsPlants::OnStateAnimatorEnter(const rt::StateInfo& state)
{
    // RootWater gets this click on entry and again when the same state is left, so its state
    // machines must cope with two clicks for one pass.
    if (state.isName("RegadoraAction")) triggerUnder("RootWater", "click");
    // This "Sunlight" is looked up on the object itself; the one under "WateringSunParent" is a
    // different object, handled in OnPlantsWaiting. Here the Animator is switched on rather than
    // triggered, and the collider is opened until plantHasGrown closes it.
    if (state.isName("Creixement_FlorsTancades")) {
        rt::Object* sunlight = object().findChild("Sunlight");
        if (auto* animator = sunlight ? sunlight->getComponent<rt::Animator>() : nullptr) animator->setEnabled(true);
        setColliderEnabled(sunlight, true);
    }
    // Entering "Watering1" closes the watering spot, and entering "Waiting" opens it again through
    // OnPlantsWaiting.
    if (state.isName("Watering1")) SetWateringEnabled(false);
    if (state.isName("Waiting")) OnPlantsWaiting();
}

void CustomAnimationsPlants::OnStateAnimatorExit(const rt::StateInfo& state)
{
    // Sets the value on the Animator of "Plant" itself; triggerUnder would reach the animators
    // below it as well.
    if (state.isName("SunlightAction")) {
        rt::Object* plant = object().findChild("Plant");
        if (auto* animator = plant ? plant->getComponent<rt::Animator>() : nullptr) animator->setBool("sun", true);
    }
    if (state.isName("RegadoraAction")) triggerUnder("RootWater", "click");
    if (state.isName("rootWater")) {
        triggerUnder("Seed", "click");
        triggerUnder("Plant", "click");
    }
    // Either state ends the growth. If both are left one after the other, plantHasGrown runs
    // twice, and the ladybird's sound is asked for twice.
    if (state.isName("Growing") || state.isName("Flors_Obertes")) plantHasGrown();
}

void CustomAnimationsPlants::plantHasGrown()
{
    if (rt::Object* items = delayedItems.get()) items->setActive(true);
    if (rt::Object* ladybird = object().findChild("Marieta")) {
        ladybird->setActive(true);
        if (auto* animation = ladybird->getComponent<PersonalizedAnimation>()) animation->PlayAudio();
    }
    setColliderEnabled(object().findChild("Sunlight"), false);
}

// A child that is not found goes on as null, and ActiveAnimationsInChildren answers that with a
// warning that does not name the child.
void CustomAnimationsPlants::triggerUnder(std::string_view childName, std::string_view triggerName)
{
    ActiveAnimationsInChildren(object().findChild(childName), triggerName);
}

void CustomAnimationsPlants::ActiveAnimationsInChildren(const rt::Object* parent, std::string_view triggerName)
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

// Looks up in two steps, first the parent and then the part in it. The result is null if either is
// missing, and nothing is logged, so callers have to check it.
rt::Object* CustomAnimationsPlants::wateringSpotPart(std::string_view partName) const
{
    const rt::Object* parent = object().findChild("WateringSunParent");
    return parent ? parent->findChild(partName) : nullptr;
}

// The collider and the beating are switched together, so that the spot draws the eye while it can
// be touched. Without a "Watering" object the call does nothing.
void CustomAnimationsPlants::SetWateringEnabled(bool value)
{
    rt::Object* watering = wateringSpotPart("Watering");
    if (!watering) return;
    setColliderEnabled(watering, value);
    if (auto* beating = watering->getComponentInChildren<ScaleBeating>(true)) beating->setEnabled(value);
}

// Reached both from the "Waiting" state and as a registered method. A missing "Sunlight" is passed
// over here, before ActiveAnimationsInChildren could warn about it.
void CustomAnimationsPlants::OnPlantsWaiting()
{
    rt::log::warning("OnPlantsWaiting CALLED.");
    SetWateringEnabled(true);
    if (rt::Object* sunlight = wateringSpotPart("Sunlight")) ActiveAnimationsInChildren(sunlight, "return");
}

void CustomAnimationsPlants::OnWatering1ActionFinished()
{
    rt::log::info("OnWatering1 finished...");
    triggerUnder("RootWater", "click");
}

// firstTime_ starts true and nothing here sets it back: call one clears it, and calls two, three
// and so on each send the three "return" triggers. Only those state machines are addressed; the
// delayed items, the ladybird and the colliders are left as they are by this method.
void CustomAnimationsPlants::ResetPlant()
{
    rt::log::warning("reseting plant from world click");
    if (!firstTime_) {
        rt::log::info("Not first time!! Reset!!");
        TriggerSiblingsAnimations("Seed", "return");
        TriggerSiblingsAnimations("RootWater", "return");
        TriggerSiblingsAnimations("Plant", "return");
    }
    firstTime_ = false;
}

void CustomAnimationsPlants::TriggerSiblingsAnimations(std::string_view siblingName, std::string_view triggerName)
{
    const rt::Object* sibling = object().findChild(siblingName);
    rt::Animator* animator = sibling ? sibling->getComponent<rt::Animator>() : nullptr;
    // A missing child and a child without an Animator both end here, with the same log line.
    if (!animator) {
        rt::log::info("No animator found");
        return;
    }
    rt::log::info("triggering " + std::string(triggerName) + " in " + std::string(siblingName));
    animator->setTrigger(triggerName);
}

void CustomAnimationsPlants::ActiveLabel(const std::string& name)
{
    // With no reference set, "DelayedItems" is looked for next to this object, under the shared
    // parent. Its children are then all hidden, because switching the container on below would
    // otherwise show every label at once instead of the one asked for. Once found, the reference
    // is kept, so later calls skip this block and labels already shown stay visible.
    if (!delayedItems.get()) {
        rt::Object* parent = object().parent();
        delayedItems = parent ? parent->findChild("DelayedItems") : nullptr;
        if (rt::Object* items = delayedItems.get())
            for (int i = 0; i < items->childCount(); ++i) items->child(i)->setActive(false);
    }
    rt::Object* items = delayedItems.get();
    if (!items) {
        rt::log::warning("ActiveLabel on \"" + object().name() + "\": no DelayedItems to show \"" + name + "\" from");
        return;
    }
    // The container comes first: a label inside an inactive object would not appear even when
    // active itself.
    items->setActive(true);
    rt::Object* label = items->findChild(name);
    if (!label) {
        rt::log::warning("ActiveLabel on \"" + object().name() + "\": no item \"" + name + "\" in DelayedItems");
        return;
    }
    // Shrunk to nothing before it is switched on, so that it cannot be seen at its old size before
    // the tween takes over. The elastic ease carries it a little past full size before it settles
    // at 1.
    label->setLocalScale({0, 0, 0});
    label->setActive(true);
    rt::runtime().tweens().chain(*label).scale({.from = rt::Vec3{0, 0, 0},
                                                .to = rt::Vec3{1, 1, 1},
                                                .duration = kLabelPopInSeconds,
                                                .ease = rt::Ease::OutElastic});
}

// The scene reaches these members by the strings given here, so a renamed method needs its string
// kept or the scene changed with it. ActiveAnimationsInChildren and TriggerSiblingsAnimations are
// public but not registered.
void CustomAnimationsPlants::registerType()
{
    rt::TypeBuilder<CustomAnimationsPlants>("CustomAnimationsPlants")
        .field("delayedItems", &CustomAnimationsPlants::delayedItems)
        .method("OnWatering1ActionFinished", &CustomAnimationsPlants::OnWatering1ActionFinished)
        .method("ResetPlant", &CustomAnimationsPlants::ResetPlant)
        .method("ActiveLabel", &CustomAnimationsPlants::ActiveLabel)
        .method("OnPlantsWaiting", &CustomAnimationsPlants::OnPlantsWaiting)
        .method("SetWateringEnabled", &CustomAnimationsPlants::SetWateringEnabled);
}
