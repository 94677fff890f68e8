#include "transitions/animator_calm_mode.h"

#include "core/calm_motion.h"
#include "runtime/animation/animator.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

void AnimatorCalmMode::onCreate()
{
    animator_ = object().getComponent<rt::Animator>();
    if (!animator_)
        rt::log::error("AnimatorCalmMode on \"" + object().name() + "\": no Animator on the object; it tells nothing");
}

// Also when enabled: an object switched on starts its machine afresh, with "calm" at its initial value.
void AnimatorCalmMode::onEnable() { tell(); }

void AnimatorCalmMode::onUpdate() { tell(); }

void AnimatorCalmMode::tell()
{
    if (rt::Animator* animator = animator_.get()) animator->setBool("calm", CalmMotion::steady());
}

void AnimatorCalmMode::registerType() { rt::TypeBuilder<AnimatorCalmMode>("AnimatorCalmMode"); }
