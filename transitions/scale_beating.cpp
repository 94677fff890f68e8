/*
 * Moves one scale factor up and down at a steady rate, with CalmMotion adjusting both the rate and
 * the peak.
 */
#include "transitions/scale_beating.h"

#include "core/calm_motion.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void ScaleBeating::onUpdate()
{
    if (onlyOnce && done_) return;
    const float step = CalmMotion::rate(scaleIncrement) * rt::runtime().clock().deltaTime;
    if (increasing_) {
        scale_ += step;
        // The factor is not clamped: it turns on the frame that reaches the peak, so it may pass
        // it by up to one step.
        if (scale_ >= CalmMotion::peak(1, maxScale)) increasing_ = false;
    } else {
        scale_ -= step;
        if (scale_ <= 1) {
            if (onlyOnce)
                done_ = true;
            else
                increasing_ = true;
        }
    }
    object().setLocalScale({scale_, scale_, scale_});
}

void ScaleBeating::onDisable()
{
    // Clears done_ as well, so a onlyOnce beat plays again after re-enabling.
    object().setLocalScale({1, 1, 1});
    increasing_ = true;
    done_ = false;
    scale_ = 1;
}

void ScaleBeating::registerType()
{
    rt::TypeBuilder<ScaleBeating>("ScaleBeating")
        .field("maxScale", &ScaleBeating::maxScale)
        .field("scaleIncrement", &ScaleBeating::scaleIncrement)
        .field("onlyOnce", &ScaleBeating::onlyOnce);
}
