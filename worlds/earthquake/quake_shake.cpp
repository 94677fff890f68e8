#include "worlds/earthquake/quake_shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/calm_motion.h"
#include "runtime/log/log.h"
#include "runtime/objects/number_ranges.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace {

// The sway starts at a third of its size and is full after half a second; it
// dies away over the last 2.25 seconds, to nothing at the end.
constexpr float kStartShare = 0.35f;
constexpr float kRiseTime = 0.5f;
constexpr float kFadeTime = 2.25f;
constexpr rt::fields::Range kPace{0, 10};

}  // namespace

void QuakeShake::Shake()
{
    rt::Object* shaken = target.get();
    if (!shaken) {
        rt::log::error("QuakeShake on \"" + object().name() + "\": no target to shake");
        return;
    }
    if (!shaking_) rest_ = shaken->localPosition();
    shaking_ = true;
    time_ = 0;
    amplitude_ = CalmMotion::amplitude();
    pace_ = CalmMotion::pace();
}

void QuakeShake::onUpdate()
{
    if (!shaking_) return;
    time_ += rt::runtime().clock().deltaTime;
    if (time_ >= length) {
        stop();
        return;
    }
    if (rt::Object* shaken = target.get()) shaken->setLocalPosition(rest_ + offsetAt(time_));
}

rt::Vec3 QuakeShake::offsetAt(float time) const
{
    const float rise = std::min(1.0f, kStartShare + (1 - kStartShare) * time / kRiseTime);
    const float fade = std::clamp((length - time) / kFadeTime, 0.0f, 1.0f);
    const float size = amplitude_ * std::min(rise, fade);
    // Across it turns every half sway; up and down at half that pace, so the
    // ground rolls rather than rattles.
    const float phase = 2 * std::numbers::pi_v<float> * swaysPerSecond * pace_ * time;
    return {size * sway.x * std::cos(phase), size * sway.y * std::cos(phase / 2 - std::numbers::pi_v<float> / 4), 0};
}

void QuakeShake::stop()
{
    shaking_ = false;
    if (rt::Object* shaken = target.get()) shaken->setLocalPosition(rest_);
}

void QuakeShake::onDisable()
{
    if (shaking_) stop();
}

void QuakeShake::registerType()
{
    rt::TypeBuilder<QuakeShake>("QuakeShake")
        .field("target", &QuakeShake::target)
        .field("sway", &QuakeShake::sway)
        .field("swaysPerSecond", &QuakeShake::swaysPerSecond, kPace)
        .field("length", &QuakeShake::length, rt::fields::kClipLength)
        .method("Shake", &QuakeShake::Shake);
}
