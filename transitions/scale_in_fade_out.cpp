/*
 * Plays a scale-in or a fade-out on one object, both through the shared motion_. Enabling restores
 * opacity and position and then starts the scale-in; FadeOut can end by deactivating the object,
 * so that the next enabling starts afresh.
 */
#include "transitions/scale_in_fade_out.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/ui_image.h"

void ScaleInFadeOut::onEnable()
{
    // With transitionOnActive off, opacity and position are left alone too, not just the scale-in.
    if (!transitionOnActive) return;
    // An object without a UiImage skips this step and still scales in.
    if (rt::UiImage* image = object().getComponent<rt::UiImage>()) image->color.a = 1;
    object().setLocalPosition({0, 0, 0});
    scaleIn();
}

void ScaleInFadeOut::scaleIn() { scaleInFromNothing(motion_, object(), scaleTarget_, delay, duration, tweenType); }

void ScaleInFadeOut::FadeOut(bool setInactive)
{
    motion_.begin(TransitionDirection::Out);
    rt::TweenChain chain =
        rt::runtime().tweens().fade(object(), {.from = 1.0f, .to = 0.0f, .delay = delay, .duration = duration});
    // Attached only on request; a plain FadeOut(false) leaves the object active at opacity 0.
    if (setInactive) chain.onComplete(deactivating(object()));
    motion_.add(chain);
}

void ScaleInFadeOut::disable() { FadeOut(true); }

void ScaleInFadeOut::registerType()
{
    rt::TypeBuilder<ScaleInFadeOut>("ScaleInFadeOut")
        .field("delay", &ScaleInFadeOut::delay, rt::fields::kSeconds)
        .field("duration", &ScaleInFadeOut::duration, rt::fields::kSeconds)
        .field("transitionOnActive", &ScaleInFadeOut::transitionOnActive)
        .field("tweenType", &ScaleInFadeOut::tweenType)
        .method("scaleIn", &ScaleInFadeOut::scaleIn)
        .method("FadeOut", &ScaleInFadeOut::FadeOut)
        .method("disable", &ScaleInFadeOut::disable);
}
