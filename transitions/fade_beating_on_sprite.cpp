/*
 * Steps an opacity between two bounds and writes it to the sprite as the alpha of white or black.
 * Enabling picks the direction and the starting value, each update moves, turns and clamps it, and
 * disabling leaves the sprite at minFade.
 */
#include "transitions/fade_beating_on_sprite.h"

#include "core/calm_motion.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"

void FadeBeatingOnSprite::onCreate()
{
    sprite_ = object().getComponent<rt::SpriteRenderer>();
    if (!sprite_)
        rt::log::error("FadeBeatingOnSprite on \"" + object().name() +
                       "\": no SpriteRenderer on the object; it fades nothing");
    fade_ = maxFade;
    apply();
}

void FadeBeatingOnSprite::onEnable()
{
    increasing_ = startIncrementing;
    // Starting downwards from maxFade turns round on the first update: 0.6 less a step is already
    // below the bound, so the sprite then rises. The value set here reaches the sprite with that
    // update.
    fade_ = startIncrementing ? maxFade : minFade;
}

void FadeBeatingOnSprite::onUpdate()
{
    const float step = CalmMotion::rate(fadeIncrement) * rt::runtime().clock().deltaTime;
    if (increasing_) {
        fade_ -= step;
        // The calm swing is measured from minFade, the opacity it rests at.
        if (fade_ <= CalmMotion::peak(minFade, maxFade) && !lastIteration) increasing_ = false;
    } else {
        fade_ += step;
        if (fade_ >= minFade && !lastIteration) increasing_ = true;
    }
    // After lastIteration it keeps going one way: fully out or fully shown is as far as it gets.
    fade_ = rt::clamp01(fade_);
    apply();
}

void FadeBeatingOnSprite::onDisable()
{
    // Written at once, as no update follows while the component is disabled. The direction is
    // chosen afresh by onEnable().
    fade_ = minFade;
    apply();
    increasing_ = true;
}

void FadeBeatingOnSprite::apply()
{
    const float c = showSpriteInBlack ? 0.0f : 1.0f;
    // The whole colour is replaced every frame, so a tint set elsewhere does not last, and a
    // change of showSpriteInBlack shows on the next update.
    if (rt::SpriteRenderer* sprite = sprite_.get()) sprite->color = {c, c, c, fade_};
}

void FadeBeatingOnSprite::registerType()
{
    rt::TypeBuilder<FadeBeatingOnSprite>("FadeBeatingOnSprite")
        .field("maxFade", &FadeBeatingOnSprite::maxFade, rt::fields::kUnit)
        .field("minFade", &FadeBeatingOnSprite::minFade, rt::fields::kUnit)
        .field("fadeIncrement", &FadeBeatingOnSprite::fadeIncrement)
        .field("showSpriteInBlack", &FadeBeatingOnSprite::showSpriteInBlack)
        .field("startIncrementing", &FadeBeatingOnSprite::startIncrementing)
        .field("lastIteration", &FadeBeatingOnSprite::lastIteration);
}
