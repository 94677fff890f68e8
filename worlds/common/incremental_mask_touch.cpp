/*
 * Turns taps into the height of a mask. Each frame onUpdate first shows a progress changed from
 * outside, then lets it decay if the touch count is not one, or else follows the single touch from
 * its start on this object to its end, which counts as a tap. The tap that would reach 1 goes to
 * complete instead, and onUpdate then does nothing until onEnable resets the state.
 */
#include "worlds/common/incremental_mask_touch.h"

#include <algorithm>

#include "runtime/animation/animator.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

void IncrementalMaskTouch::registerType()
{
    rt::TypeBuilder<IncrementalMaskTouch>("IncrementalMaskTouch")
        .field("incrementalMask", &IncrementalMaskTouch::incrementalMask)
        .field("initialScale", &IncrementalMaskTouch::initialScale)
        .field("finalScale", &IncrementalMaskTouch::finalScale)
        .field("progress", &IncrementalMaskTouch::progress, rt::fields::kUnit)
        .field("incrementPerTouch", &IncrementalMaskTouch::incrementPerTouch, rt::fields::kUnit)
        .field("decrementSpeed", &IncrementalMaskTouch::decrementSpeed, rt::fields::kUnit)
        .field("decrementDelay", &IncrementalMaskTouch::decrementDelay, rt::fields::kSeconds)
        .field("firstStepIncrement", &IncrementalMaskTouch::firstStepIncrement, rt::fields::kUnit)
        .method("EnableView", &IncrementalMaskTouch::EnableView)
        .method("DisableView", &IncrementalMaskTouch::DisableView);
}

void IncrementalMaskTouch::EnableView()
{
    rt::log::info("Enabling view touches " + object().name());
    touchesEnabled_ = true;
}

// Decay and the showing of outside changes to progress stop as well, since onUpdate returns before
// both. onEnable switches touches on again, so a call made before it has no lasting effect.
void IncrementalMaskTouch::DisableView()
{
    rt::log::info("Diabling view touches " + object().name());
    touchesEnabled_ = false;
}

void IncrementalMaskTouch::onEnable()
{
    if (!incrementalMask)
        rt::log::warning("IncrementalMaskTouch on " + object().name() +
                         " has no incrementalMask; its progress shows nowhere");
    setVerticalScale(initialScale);
    progress = 0;
    completed = false;
    touchesEnabled_ = true;
}

void IncrementalMaskTouch::setVerticalScale(float value)
{
    rt::Object* mask = incrementalMask.get();
    if (!mask) return;
    const rt::Vec3 s = mask->localScale();
    mask->setLocalScale({s.x, value, s.z});
}

// Progress is clamped before the scale is worked out: with initialScale 0 and finalScale 4, a
// progress of 0.25 gives 1 and 1.5 gives 4.
void IncrementalMaskTouch::showProgress(float p)
{
    setVerticalScale(rt::lerp(initialScale, finalScale, rt::clamp01(p)));
}

void IncrementalMaskTouch::onUpdate()
{
    if (!touchesEnabled_ || completed) return;
    if (progress != lateProgress_) {
        showProgress(progress);
        lateProgress_ = progress;
    }
    rt::Runtime& rt = rt::runtime();
    const rt::Input& input = rt.input();
    // A second finger drops the tap in hand just as lifting off does, and the decay runs in both
    // cases.
    if (input.touchCount() != 1) {
        touching_ = false;
        if (progress > 0) {
            // With the defaults, 0.25 drops to 0.2 once delay_ has passed 0.1 s, and the next step
            // needs a new wait. A touch that begins also restarts the wait.
            if (delay_ > decrementDelay) {
                progress = std::clamp(progress - decrementSpeed, 0.0f, 1.0f);
                showProgress(progress);
                rt::log::info("Decrementing");
                delay_ = 0;
            } else {
                delay_ += rt.clock().deltaTime;
            }
        }
        return;
    }
    const rt::Touch& touch = input.touch(0);
    if (touch.phase == rt::TouchPhase::Began) {
        delay_ = 0;
        rt::log::info("touching in IncrementalMask");
        if (rt::Camera* camera = rt::Camera::main()) {
            const rt::Vec2 at = camera->screenToWorld({touch.position.x, touch.position.y, 0}).xy();
            const rt::PointHit hit = rt.physics().overlapPoint(at, rt::layers::mask("World"));
            // If the query returns another object at this point, the tap does not count for this
            // mask.
            if (hit && hit.object == &object()) {
                rt::log::info("YOU are touching me!!");
                touching_ = true;
            }
        }
    }
    if (touching_ && (touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Cancelled)) {
        rt::log::info("touching Ending");
        touching_ = false;
        // Tested before adding: with the defaults and no decay in between, taps give 0.25, 0.35
        // and so on up to 0.95, and the ninth completes.
        if (progress + incrementPerTouch >= 1) {
            complete();
            return;
        }
        progress = progress == 0 ? firstStepIncrement : std::clamp(progress + incrementPerTouch, 0.0f, 1.0f);
        showProgress(progress);
    }
}

void IncrementalMaskTouch::complete()
{
    completed = true;
    // Enabled before its trigger is set, so that an Animator kept switched off until now can react
    // to the click.
    rt::Animator* own = object().getComponent<rt::Animator>();
    if (own) own->setEnabled(true);
    for (rt::Animator* animator : object().getComponentsInChildren<rt::Animator>()) animator->setTrigger("click");
    if (own) own->setTrigger("click");
}
