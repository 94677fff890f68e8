/*
 * Registers the component and its label reference, so scenes can fill it in.
 */
#include "worlds/common/animation_show_label.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

void AnimationShowLabel::registerType()
{
    rt::TypeBuilder<AnimationShowLabel>("AnimationShowLabel").field("label", &AnimationShowLabel::label);
}
