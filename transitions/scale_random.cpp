/*
 * Runs two things side by side in onUpdate: a timer that starts beats, and the beat itself, a
 * factor applied to the scale read in onEnable. done_ marks that no beat is playing.
 */
#include "transitions/scale_random.h"

#include "core/calm_motion.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"

void ScaleRandom::onCreate()
{
    randomdelay_ = rt::Random::shared().range(randomMinTime, randomMaxTime);
    delay_ = 0;
    // No beat is playing yet, so the first one waits for the random time.
    done_ = true;
}

void ScaleRandom::onEnable()
{
    initialScale_ = object().localScale();
    scale_ = 1;
}

void ScaleRandom::onUpdate()
{
    const float dt = rt::runtime().clock().deltaTime;
    // The timer also runs during a beat, so the random time is counted from start to start. If it
    // ends while the factor is shrinking, the beat swells again from its current size, since
    // scale_ is not reset.
    if (delay_ > randomdelay_) {
        done_ = false;
        delay_ = 0;
        randomdelay_ = rt::Random::shared().range(randomMinTime, randomMaxTime);
        increasing_ = true;
    } else {
        delay_ += dt;
    }
    if (done_) return;

    const float step = CalmMotion::rate(scaleIncrement) * dt;
    if (increasing_) {
        scale_ += step;
        if (scale_ >= CalmMotion::peak(1, maxScale)) increasing_ = false;
    } else {
        scale_ -= step;
        if (scale_ <= 1) done_ = true;
    }
    object().setLocalScale(initialScale_ * scale_);
}

void ScaleRandom::onDisable()
{
    // A re-enabled object beats at once, from unit scale.
    object().setLocalScale({1, 1, 1});
    increasing_ = true;
    done_ = false;
    scale_ = 1;
}

void ScaleRandom::registerType()
{
    rt::TypeBuilder<ScaleRandom>("ScaleRandom")
        .field("maxScale", &ScaleRandom::maxScale)
        .field("scaleIncrement", &ScaleRandom::scaleIncrement)
        .field("randomMinTime", &ScaleRandom::randomMinTime, rt::fields::kSeconds)
        .field("randomMaxTime", &ScaleRandom::randomMaxTime, rt::fields::kSeconds);
}
