/*
 * Starts one tween fade per target, the targets being the object and, if asked, two levels of
 * objects below it. FadeIn and FadeOut each begin a new motion and add every chain they start to
 * it. Enabling can set off the fade in, and Disable is a fade out that ends in deactivation.
 */
#include "transitions/fade_in_fade_out.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"

void FadeInFadeOut::onEnable()
{
    if (transitionOnActive) FadeIn();
}

void FadeInFadeOut::FadeIn()
{
    motion_.begin(TransitionDirection::In);
    for (rt::Object* target : targets()) {
        // The first step hides the target during the delay instead of showing it
        // at whatever opacity it had.
        motion_.add(rt::runtime()
                        .tweens()
                        .chain(*target)
                        .fade({.from = 0.0f, .to = 0.0f})
                        .fade({.from = 0.0f, .to = 1.0f, .delay = delay, .duration = duration}));
    }
}

void FadeInFadeOut::FadeOut(bool setInactive, float fadeDuration)
{
    // Comes before the loop, so that the chains added there belong to the new direction.
    motion_.begin(TransitionDirection::Out);
    const std::vector<rt::Object*> all = targets();
    for (rt::Object* target : all) {
        rt::TweenChain chain =
            rt::runtime().tweens().fade(*target, {.from = 1.0f, .to = 0.0f, .delay = delay, .duration = fadeDuration});
        // front() is the object itself, so just one chain carries the deactivation. The children
        // fade over the same time and are not deactivated one by one.
        if (setInactive && target == all.front()) chain.onComplete(deactivating(*target));
        motion_.add(chain);
    }
}

// Uses the duration field, where other callers of FadeOut pass a length of their own; the delay
// field applies to both.
void FadeInFadeOut::Disable() { FadeOut(true, duration); }

std::vector<rt::Object*> FadeInFadeOut::targets() const
{
    // The object must stay first, because FadeOut finds it by that place. Anything deeper than
    // grandchildren is not faded: two children with three children each give 1 + 2 + 6 = 9
    // targets.
    std::vector<rt::Object*> out{&object()};
    if (!applyOnChildren) return out;
    for (int i = 0; i < object().childCount(); ++i) {
        rt::Object* child = object().child(i);
        out.push_back(child);
        for (int j = 0; j < child->childCount(); ++j) out.push_back(child->child(j));
    }
    return out;
}

void FadeInFadeOut::registerType()
{
    rt::TypeBuilder<FadeInFadeOut>("FadeInFadeOut")
        .field("delay", &FadeInFadeOut::delay, rt::fields::kSeconds)
        .field("duration", &FadeInFadeOut::duration, rt::fields::kSeconds)
        .field("transitionOnActive", &FadeInFadeOut::transitionOnActive)
        .field("applyOnChildren", &FadeInFadeOut::applyOnChildren)
        .method("FadeIn", &FadeInFadeOut::FadeIn)
        // Content writes both arguments in one text: arg="false 0.5".
        .method("FadeOut", &FadeInFadeOut::FadeOut)
        .method("Disable", &FadeInFadeOut::Disable);
}
