/*
 * Grows an object from zero to its own scale when it is enabled, and fades it out on request. Both
 * transitions go through motion_: begin stops what still runs and sets the direction, then add
 * hands over the new chain, so a scale-in and a fade-out do not overlap. The methods are also
 * registered by name, next to the fields that set the timing.
 */
#include "animation/scale_in_fade_out.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/ui_image.h"

void ScaleInFadeOut::onEnable()
{
    if (!transitionOnActive) return;
    // An earlier fade-out leaves the alpha at 0, and without this the scale-in would grow an
    // invisible image.
    if (rt::UiImage* image = object().getComponent<rt::UiImage>()) image->color.a = 1;
    object().setLocalPosition({0, 0, 0});
    scaleIn();
}

void ScaleInFadeOut::scaleIn()
{
    // Enabled again halfway through a scale-in, the object still grows to the
    // scale it was meant to have, not to the one it had reached.
    if (!motion_.isPlaying(TransitionDirection::In)) scaleTarget_ = object().localScale();
    // begin drops the running chains, so the isPlaying test has to come before it; the other way
    // round, a half-grown scale of 0.4 would become the new target.
    motion_.begin(TransitionDirection::In);
    const rt::Vec3 zero{0, 0, 0};
    motion_.add(rt::runtime()
                    .tweens()
                    .chain(object())
                    .scale({.from = zero, .to = zero})
                    .scale({.from = zero,
                            .to = scaleTarget_,
                            .delay = delay,
                            .duration = duration,
                            .ease = tweenType}));
}

void ScaleInFadeOut::FadeOut(bool setInactive)
{
    motion_.begin(TransitionDirection::Out);
    rt::TweenChain chain =
        rt::runtime().tweens().fade(object(), {.from = 1.0f, .to = 0.0f, .delay = delay, .duration = duration});
    if (setInactive)
        chain.onComplete(deactivating(object()));
    motion_.add(chain);
}

void ScaleInFadeOut::disable() { FadeOut(true); }

void ScaleInFadeOut::registerType()
{
    rt::TypeBuilder<ScaleInFadeOut>("ScaleInFadeOut")
        .field("delay", &ScaleInFadeOut::delay)
        .field("duration", &ScaleInFadeOut::duration)
        .field("transitionOnActive", &ScaleInFadeOut::transitionOnActive)
        .field("tweenType", &ScaleInFadeOut::tweenType)
        .method("scaleIn", &ScaleInFadeOut::scaleIn)
        .method("FadeOut", &ScaleInFadeOut::FadeOut)
        .method("disable", &ScaleInFadeOut::disable);
}
