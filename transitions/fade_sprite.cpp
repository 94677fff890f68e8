/*
 * Plays one requested fade at a time on the sprite's alpha. FadeIn and FadeOut only store the
 * range and the times; onUpdate then starts the clock, waits out the delay and writes the eased
 * alpha. A new request replaces a running one.
 */
#include "transitions/fade_sprite.h"

#include <algorithm>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"

namespace {

double now() { return rt::runtime().clock().time; }

float smoothStep(float from, float to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Slow at both ends and fastest in the middle: 0.25 becomes about 0.16, and 0.5 stays 0.5.
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}

}  // namespace

void FadeSprite::onCreate()
{
    sr_ = object().getComponent<rt::SpriteRenderer>();
    // Fades change the alpha only; red, green and blue come from this copy, so a later tint is
    // overwritten.
    if (rt::SpriteRenderer* sprite = sr_.get()) initialColor_ = sprite->color;
}

void FadeSprite::FadeIn(float durationTime, float delayTime)
{
    rt::log::info("I'm in Fade In in FadeSprite name:" + object().name());
    request(0, 1, durationTime, delayTime);
}

void FadeSprite::FadeOut(float durationTime, float delayTime)
{
    rt::log::info("I'm in Fade Out in FadeSprite name:" + object().name());
    request(1, 0, durationTime, delayTime);
}

void FadeSprite::request(float from, float to, float durationTime, float delayTime)
{
    duration_ = durationTime;
    delay_ = delayTime;
    // Makes the next update restart the clock, even in the middle of an earlier fade.
    isFading_ = false;
    activeFade_ = true;
    minimum_ = from;
    maximum_ = to;
}

void FadeSprite::onUpdate()
{
    if (activeFade_ && !isFading_) {
        startTime_ = now();
        elapsedTime_ = 0;
        isFading_ = true;
    }
    elapsedTime_ = now() - startTime_;
    // Nothing is written while a delay is pending: the sprite keeps the opacity it had, then goes
    // to the start of the range.
    if (delay_ == 0) {
        rt::SpriteRenderer* sprite = sr_.get();
        // A zero duration ends the fade at once.
        const float t = duration_ > 0 ? float(elapsedTime_ / duration_) : 1.0f;
        if (sprite) {
            rt::Color c = initialColor_;
            c.a = smoothStep(minimum_, maximum_, t);
            sprite->color = c;
        }
        if (t >= 1) {
            isFading_ = false;
            activeFade_ = false;
        }
    } else if (elapsedTime_ >= delay_ - rt::FrameClock::kTolerance) {
        // The fade proper starts on the next frame, from this moment.
        delay_ = 0;
        // Restarting the clock keeps the delay out of the fade's progress: a 2 s fade after 1 s
        // ends about 3 s after it began waiting.
        startTime_ = now();
    }
}

// Content writes both arguments in one text: arg="2 1" is a 2 s fade after 1 s.
void FadeSprite::registerType()
{
    rt::TypeBuilder<FadeSprite>("FadeSprite")
        .method("FadeIn", &FadeSprite::FadeIn)
        .method("FadeOut", &FadeSprite::FadeOut);
}
