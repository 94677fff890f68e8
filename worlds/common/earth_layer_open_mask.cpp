/*
 * Opens two masks, the left one first, as one finger drags sideways from this object. Enabling
 * hides the parts and works out each mask's share of the drag; onUpdate follows the touch and adds
 * its movement to progress; showProgress turns progress into two widths. Dragging keeps progress
 * between 0 and 1, and it outlasts the drag, so the next one goes on from there. EnableView and
 * DisableView only gate the touches and leave the picture as it is.
 */
#include "worlds/common/earth_layer_open_mask.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

void earthLayerOpenMask::registerType()
{
    rt::TypeBuilder<earthLayerOpenMask>("earthLayerOpenMask")
        .field("leftSprite", &earthLayerOpenMask::leftSprite)
        .field("leftMask", &earthLayerOpenMask::leftMask)
        .field("rightSprite", &earthLayerOpenMask::rightSprite)
        .field("rightMask", &earthLayerOpenMask::rightMask)
        .field("initialLeftScale", &earthLayerOpenMask::initialLeftScale)
        .field("finalLeftScale", &earthLayerOpenMask::finalLeftScale)
        .field("initialRightScale", &earthLayerOpenMask::initialRightScale)
        .field("finalRightScale", &earthLayerOpenMask::finalRightScale)
        .field("progress", &earthLayerOpenMask::progress, rt::fields::kUnit)
        .field("speedRate", &earthLayerOpenMask::speedRate, rt::fields::kSpeed)
        .field("arrow", &earthLayerOpenMask::arrow)
        .method("EnableView", &earthLayerOpenMask::EnableView)
        .method("DisableView", &earthLayerOpenMask::DisableView);
}

void earthLayerOpenMask::EnableView()
{
    rt::log::info("Enabling view touches " + object().name());
    touchesEnabled = true;
}

void earthLayerOpenMask::DisableView()
{
    rt::log::info("Diabling view touches " + object().name());
    touchesEnabled = false;
}

// Parts that are unset or destroyed are passed over, so the others still follow.
void earthLayerOpenMask::setActiveAll(bool active)
{
    for (const rt::Ref<rt::Object>& part : {leftMask, rightMask, leftSprite, rightSprite})
        if (rt::Object* o = part.get()) o->setActive(active);
}

void earthLayerOpenMask::onEnable()
{
    std::string missing;
    const std::pair<const char*, const rt::Ref<rt::Object>*> parts[] = {
        {"leftSprite", &leftSprite}, {"leftMask", &leftMask}, {"rightSprite", &rightSprite}, {"rightMask", &rightMask}};
    for (const auto& [name, part] : parts)
        if (!*part) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty())
        rt::log::warning("earthLayerOpenMask on " + object().name() + " has no " + missing +
                         "; that part stays closed");
    // The parts stay hidden until the first drag movement, when showProgress switches them on.
    setActiveAll(false);
    progress = 0;
    // Absolute values let a mask open by growing or by shrinking. Scales from 0 to 3 on the left
    // and 0 to 1 on the right give spans of 3 and 1, so shares of 0.75 and 0.25; both masks then
    // change equally fast for the same drag.
    leftTotalScale_ = std::fabs(initialLeftScale - finalLeftScale);
    rightTotalScale_ = std::fabs(initialRightScale - finalRightScale);
    totalScale_ = leftTotalScale_ + rightTotalScale_;
    // Two spans of zero leave no shares: the whole range opens the left part.
    if (totalScale_ > 0) {
        percentLeft_ = leftTotalScale_ / totalScale_;
        percentRight_ = rightTotalScale_ / totalScale_;
    } else {
        rt::log::warning("earthLayerOpenMask on " + object().name() + ": both masks have a span of 0");
        percentLeft_ = 1;
        percentRight_ = 0;
    }
    touchesEnabled = true;
}

void earthLayerOpenMask::showProgress(float p)
{
    // With shares of 0.75 and 0.25, p = 0.375 gives a = 0.5 and b = 0, the left half open; p =
    // 0.875 gives a = 1 and b = 0.5. A share of 0 is never divided by: p is not below a left share
    // of 0, and the right share is tested first.
    float a = 1, b = 0;
    if (p < percentLeft_)
        a = p / percentLeft_;
    else if (percentRight_ > 0)
        b = (p - percentLeft_) / percentRight_;
    const auto scaleX = [](const rt::Ref<rt::Object>& mask, float value) {
        if (rt::Object* o = mask.get()) {
            const rt::Vec3 s = o->localScale();
            o->setLocalScale({value, s.y, s.z});
        }
    };
    // The clamp catches rounding: the two shares may not add up to exactly 1, which could take b
    // slightly past it.
    scaleX(leftMask, rt::lerp(initialLeftScale, finalLeftScale, rt::clamp01(a)));
    scaleX(rightMask, rt::lerp(initialRightScale, finalRightScale, rt::clamp01(b)));
    // Switched on after both widths are set, so that no part appears at an old width.
    setActiveAll(true);
}

void earthLayerOpenMask::onUpdate()
{
    if (!touchesEnabled) return;
    // The local rt does not get in the way of names such as rt::Input: the lookup of a name before
    // :: ignores variables.
    rt::Runtime& rt = rt::runtime();
    const rt::Input& input = rt.input();
    // A second finger ends the drag, and lifting it does not resume it: a new touch has to begin
    // on this object.
    if (input.touchCount() != 1) {
        touching_ = false;
        return;
    }
    const rt::Touch& touch = input.touch(0);
    if (touch.phase == rt::TouchPhase::Began) {
        rt::log::info("I'm in drag to containers Touch BEgan");
        if (rt::Camera* camera = rt::Camera::main()) {
            const rt::Vec2 at = camera->screenToWorld({touch.position.x, touch.position.y, 0}).xy();
            // The test is made in world space on the WorldMask layer, and the object hit must be
            // this one. A touch that begins elsewhere and slides over the object therefore starts
            // no drag.
            const rt::PointHit hit = rt.physics().overlapPoint(at, rt::layers::mask("WorldMask"));
            if (hit && hit.object == &object()) {
                rt::log::info("YOU are touching me!!");
                touching_ = true;
            }
        }
    }
    if (!touching_) return;
    if (touch.phase == rt::TouchPhase::Moved) {
        const float before = progress;
        const float width = float(rt.screenWidth());
        // Movement counts as a share of the screen width: 250 of 1000 pixels at a speedRate of 2
        // adds 0.5. With a positive rate, moving left closes the masks again, and the clamp stops
        // progress at both ends.
        progress = std::clamp(progress + speedRate * touch.deltaPosition.x / width, 0.0f, 1.0f);
        rt::log::info("Layer mask progress " + std::to_string(before) + " -> " + std::to_string(progress) + " (moved " +
                      std::to_string(touch.deltaPosition.x) + " of " + std::to_string(width) + " pixels)");
        showProgress(progress);
        if (rt::Object* hint = arrow.get()) hint->setActive(false);
    }
    if (touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Cancelled) {
        rt::log::info("touching Ending");
        touching_ = false;
    }
}
