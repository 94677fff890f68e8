#include "worlds/common/shake_motion.h"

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

// The sway starts at a third of its size and is full after an eighth of the
// shake (half a second of a quake's 4); it dies away over the last nine
// sixteenths (2.25 s of a quake's), to nothing at the end.
constexpr float kStartShare = 0.35f;
constexpr float kRiseShare = 0.125f;
constexpr float kFadeShare = 0.5625f;
constexpr rt::fields::Range kPace{0, 10};

}  // namespace

void ShakeMotion::Shake()
{
    rt::Object* shaken = target.get();
    if (!shaken) {
        rt::log::error("ShakeMotion on \"" + object().name() + "\": no target to shake");
        return;
    }
    if (!shaking_) rest_ = shaken->localPosition();
    shaking_ = true;
    time_ = 0;
    amplitude_ = CalmMotion::amplitude();
    pace_ = CalmMotion::pace();
}

void ShakeMotion::onUpdate()
{
    if (!shaking_) return;
    time_ += rt::runtime().clock().deltaTime;
    if (time_ >= length) {
        stop();
        return;
    }
    if (rt::Object* shaken = target.get()) shaken->setLocalPosition(rest_ + offsetAt(time_));
}

rt::Vec3 ShakeMotion::offsetAt(float time) const
{
    const float rise = std::min(1.0f, kStartShare + (1 - kStartShare) * time / (kRiseShare * length));
    const float fade = std::clamp((length - time) / (kFadeShare * length), 0.0f, 1.0f);
    const float size = amplitude_ * std::min(rise, fade);
    // Across it turns every half sway; up and down at half that pace, so the
    // ground rolls rather than rattles.
    const float phase = 2 * std::numbers::pi_v<float> * swaysPerSecond * pace_ * time;
    return {size * sway.x * std::cos(phase), size * sway.y * std::cos(phase / 2 - std::numbers::pi_v<float> / 4), 0};
}

void ShakeMotion::stop()
{
    shaking_ = false;
    if (rt::Object* shaken = target.get()) shaken->setLocalPosition(rest_);
}

void ShakeMotion::onDisable()
{
    if (shaking_) stop();
}

void ShakeMotion::registerType()
{
    rt::TypeBuilder<ShakeMotion>("ShakeMotion")
        .field("target", &ShakeMotion::target)
        .field("sway", &ShakeMotion::sway)
        .field("swaysPerSecond", &ShakeMotion::swaysPerSecond, kPace)
        .field("length", &ShakeMotion::length, rt::fields::kClipLength)
        .method("Shake", &ShakeMotion::Shake);
}
