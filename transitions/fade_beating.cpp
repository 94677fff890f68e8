/*
 * Moves an opacity down and up by frame time and writes it to the image as the alpha of plain
 * white. One flag holds the direction and flips when a bound is reached. Disabling resets both, so
 * the next showing starts opaque and going down.
 */
#include "transitions/fade_beating.h"

#include "core/calm_motion.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_image.h"

void FadeBeating::onCreate()
{
    image_ = object().getComponent<rt::UiImage>();
    if (!image_) rt::log::error("FadeBeating on \"" + object().name() + "\": no Image on the object; it fades nothing");
}

void FadeBeating::onUpdate()
{
    const float step = CalmMotion::rate(fadeIncrement) * rt::runtime().clock().deltaTime;
    if (increasing_) {
        fade_ -= step;
        // Tested after the step and not clamped, so the opacity may pass the bound by up to one
        // step before it turns.
        if (fade_ <= CalmMotion::peak(1, maxFade)) increasing_ = false;
    } else {
        fade_ += step;
        if (fade_ >= 1) increasing_ = true;
    }
    apply();
}

void FadeBeating::onDisable()
{
    fade_ = 1;
    increasing_ = true;
    apply();
}

void FadeBeating::apply()
{
    if (rt::UiImage* image = image_.get()) image->color = {1, 1, 1, fade_};
}

void FadeBeating::registerType()
{
    rt::TypeBuilder<FadeBeating>("FadeBeating")
        .field("maxFade", &FadeBeating::maxFade, rt::fields::kUnit)
        .field("fadeIncrement", &FadeBeating::fadeIncrement);
}
