#include "transitions/smooth_scale_beating.h"

#include "core/app_preferences.h"
#include "core/calm_motion.h"
#include "core/send_message_object.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"

namespace {
// Flat at both ends, so a half-beat never jerks where it turns.
float smootherStep(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// Shorter half-beats would make the size flicker rather than beat.
constexpr rt::fields::Range kHalfBeatTime{0.2f, 3600};
}  // namespace

void SmoothScaleBeating::onEnable()
{
    initialScale_ = object().localScale();
    elapsedTime_ = 0;
    increasing_ = true;
    startScale_ = initialScale_ * minScale;
    endScale_ = initialScale_ * maxScale;
    if (minInitialRandomDelay != 0 && maxInitialRandomDelay != 0) {
        initialRandomDelay_ = rt::Random::shared().range(minInitialRandomDelay, maxInitialRandomDelay);
        elapsedRandomTime_ = 0;
    }
    countIterations_ = 0;
    completed = false;
}

void SmoothScaleBeating::onUpdate()
{
    if (completed || (numIterations > 0 && countIterations_ >= numIterations)) return;
    const float dt = rt::runtime().clock().deltaTime;
    if (elapsedRandomTime_ < initialRandomDelay_) {
        elapsedRandomTime_ += dt;
        return;
    }
    // The half-beat's clock runs at the calm pace, so a calm half-beat lasts longer.
    elapsedTime_ += dt * CalmMotion::pace();
    if (elapsedTime_ > iterationTime) finishHalfBeat();

    // Code may set what content cannot: a time of 0 or less jumps from end to end.
    const float t = iterationTime > 0 ? elapsedTime_ / iterationTime : 1;
    const rt::Vec3 full = rt::lerp(startScale_, endScale_, rt::clamp01(smootherStep(t)));
    // The calm swing is measured from the beat's rest size, minScale times the authored one.
    const rt::Vec3 rest = initialScale_ * minScale;
    const rt::Vec3 scale = rest + (full - rest) * CalmMotion::amplitude();
    object().setLocalScale({lockedX ? initialScale_.x : scale.x, lockedY ? initialScale_.y : scale.y,
                            lockedZ ? initialScale_.z : scale.z});
}

void SmoothScaleBeating::finishHalfBeat()
{
    const float from = increasing_ ? maxScale : minScale;
    const float to = increasing_ ? minScale : maxScale;
    startScale_ = initialScale_ * from;
    endScale_ = initialScale_ * to;
    increasing_ = !increasing_;
    elapsedTime_ = 0;
    ++countIterations_;
    if (numIterations > 0 && countIterations_ >= numIterations) {
        completed = true;
        if (!sendMessageOnIterationsCompleted.empty())
            SendMessageObject(sendMessageOnIterationsCompleted, AppPreferences::defaultListener, nullptr).SendMe(0);
    }
}

void SmoothScaleBeating::onDisable() { object().setLocalScale(initialScale_); }

void SmoothScaleBeating::registerType()
{
    rt::TypeBuilder<SmoothScaleBeating>("SmoothScaleBeating")
        .field("maxScale", &SmoothScaleBeating::maxScale)
        .field("minScale", &SmoothScaleBeating::minScale)
        .field("iterationTime", &SmoothScaleBeating::iterationTime, kHalfBeatTime)
        .field("minInitialRandomDelay", &SmoothScaleBeating::minInitialRandomDelay, rt::fields::kSeconds)
        .field("maxInitialRandomDelay", &SmoothScaleBeating::maxInitialRandomDelay, rt::fields::kSeconds)
        .field("lockedX", &SmoothScaleBeating::lockedX)
        .field("lockedY", &SmoothScaleBeating::lockedY)
        .field("lockedZ", &SmoothScaleBeating::lockedZ)
        .field("numIterations", &SmoothScaleBeating::numIterations)
        .field("completed", &SmoothScaleBeating::completed)
        .field("sendMessageOnIterationsCompleted", &SmoothScaleBeating::sendMessageOnIterationsCompleted);
}
