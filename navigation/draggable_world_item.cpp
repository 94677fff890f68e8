/*
 * Lets one finger drag the object and sends it back when released. Each frame onUpdate passes the
 * touch to touchBegan, touchMoved or touchEnd, or calls noTouch when there is not exactly one
 * touch. Three flags carry the state between frames: `dragging` lets moves and releases through,
 * `moving` protects the return tween from noTouch, and `touchesEnabled` switches the whole
 * handling on or off.
 */
#include "navigation/draggable_world_item.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "runtime/animation/animator.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/pressed_object.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"
#include "worlds/common/personalized_animation.h"

namespace {

void setWater(const rt::Ref<rt::Animator>& animator, bool pouring)
{
    // An animator that is not set is skipped, so the item works with any of the three missing.
    if (rt::Animator* a = animator.get()) a->setBool("water", pouring);
}

// Either corner may be the larger one: the value stays between the two.
float between(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

}  // namespace

void DraggableWorldItem::onCreate()
{
    initialPosition = object().localPosition();
    // Taken from the item's own object, which is why this field is not among those in
    // registerType.
    wateringCanAnimator = object().getComponent<rt::Animator>();
    touchesEnabled = true;
}

// Taken again: content may place the can between its creation and its first frame.
void DraggableWorldItem::onStart() { initialPosition = object().localPosition(); }

void DraggableWorldItem::onUpdate()
{
    // While disabled, the item neither reacts to touches nor follows the animated can, because
    // noTouch is not reached either.
    if (!touchesEnabled) return;
    const rt::Input& input = rt::runtime().input();
    // A second finger counts as no touch, so it stops a running drag instead of moving the item
    // between two points.
    if (input.touchCount() != 1) {
        noTouch();
        return;
    }
    const rt::Touch& touch = input.touch(0);
    if (touch.phase == rt::TouchPhase::Began) touchBegan();
    // A press that began elsewhere never becomes a drag by sliding onto the item; only touchBegan
    // sets this flag.
    if (!dragging) return;
    if (touch.phase == rt::TouchPhase::Moved) touchMoved(touch.position);
    // A touch cancelled by the system is handled like a release, so the item still returns home.
    if (touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Cancelled) touchEnd();
}

rt::Vec2 DraggableWorldItem::toWorld(rt::Vec2 screenPosition) const
{
    const rt::Camera* camera = rt::Camera::main();
    if (!camera) return {};
    const rt::Vec3 world = camera->screenToWorld({screenPosition.x, screenPosition.y, 0});
    return {world.x, world.y};
}

void DraggableWorldItem::touchBegan()
{
    const rt::Camera* camera = rt::Camera::main();
    // The pressed object must be this very object: a hit on a child, or on something else in the
    // "World" layer, starts no drag.
    if (!camera || rt::pressedObject(rt::runtime().input(), *camera, rt::layers::mask("World")) != &object()) return;
    dragging = true;
    setWater(wateringCanAnimator, true);
    setWater(plantAnimator, true);
    setWater(KidAnimator, true);
    if (auto* animation = object().getComponent<PersonalizedAnimation>()) animation->PlayAudio();
}

void DraggableWorldItem::touchMoved(rt::Vec2 screenPosition)
{
    const rt::Vec2 world = toWorld(screenPosition);
    // The item's origin goes to the finger without keeping the offset of the grab, and z becomes
    // 0. With corners at x = -3 and x = 5, a finger at x = 7 holds the item at 5.
    object().setPosition({between(world.x, moveAreaTopLeftCorner.x, moveAreaRightBottomCorner.x),
                          between(world.y, moveAreaRightBottomCorner.y, moveAreaTopLeftCorner.y), 0});
    setWater(KidAnimator, true);
    setWater(wateringCanAnimator, true);
}

void DraggableWorldItem::touchEnd()
{
    // Set before the tween starts, so that noTouch on the following frames does not snap the item
    // onto the animated can during the bounce.
    moving = true;
    // The tween may finish after this component is gone, so the callback holds a handle and tests
    // it instead of capturing `this`.
    rt::Ref<DraggableWorldItem> self(this);
    // The local positions are applied as world positions: the can is
    // authored as a root object (or under an unmoved parent).
    rt::runtime().tweens().move(object(), {.from = object().localPosition(),
                                           .to = initialPosition,
                                           .duration = returnDuration,
                                           .ease = rt::Ease::OutBounce,
                                           .space = rt::Space::World,
                                           .onComplete = [self] {
                                               if (DraggableWorldItem* item = self.get()) item->moving = false;
                                           }});
    setWater(plantAnimator, false);
    setWater(KidAnimator, false);
    setWater(wateringCanAnimator, false);
    if (auto* animation = object().getComponent<PersonalizedAnimation>()) animation->StopAudio();
    // Half of the bounce's duration goes along with the sound: 0.4 for the default returnDuration
    // of 0.8.
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose, false, returnDuration * 0.5f);
    dragging = false;
}

void DraggableWorldItem::noTouch()
{
    if (dragging) {
        setWater(KidAnimator, false);
        setWater(wateringCanAnimator, false);
    }
    // At rest the item copies the animated can's world position every frame; without such a can it
    // stays where it is.
    if (!moving)
        if (rt::Object* can = animatedWateringCan.get()) object().setPosition(can->position());
    dragging = false;
}

void DraggableWorldItem::EnableView()
{
    touchesEnabled = true;
    rt::log::info("Enabling view touches " + object().name());
}

void DraggableWorldItem::DisableView()
{
    touchesEnabled = false;
    rt::log::info("Diabling view touches " + object().name());
}

void DraggableWorldItem::registerType()
{
    rt::TypeBuilder<DraggableWorldItem>("DraggableWorldItem")
        .field("moveAreaTopLeftCorner", &DraggableWorldItem::moveAreaTopLeftCorner)
        .field("moveAreaRightBottomCorner", &DraggableWorldItem::moveAreaRightBottomCorner)
        .field("returnDuration", &DraggableWorldItem::returnDuration, rt::fields::kSeconds)
        .field("plantAnimator", &DraggableWorldItem::plantAnimator)
        .field("KidAnimator", &DraggableWorldItem::KidAnimator)
        .field("animatedWateringCan", &DraggableWorldItem::animatedWateringCan)
        .method("EnableView", &DraggableWorldItem::EnableView)
        .method("DisableView", &DraggableWorldItem::DisableView);
}
