/*
 * Tells the type system and the animation system what they can work with. One function registers
 * component types for content, the other ties property names to getter and setter pairs through
 * which clips can read and write values.
 */
#include "runtime/animation/animation_types.h"

#include "runtime/animation/animatable_property.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_callback.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/ui/text_label.h"

namespace rt {

void registerAnimationTypes()
{
    // Animator registers itself because its field setters reach private members.
    Animator::registerType();
    TypeBuilder<StateCallback>("StateCallback");
}

void registerBuiltInProperties()
{
    using animation::registerProperty;
    using animation::ValueType;
    registerProperty<Object, Vec3>("", "localPosition", &Object::localPosition, &Object::setLocalPosition);
    // Vec3 alone does not tell angles from plain vectors, so the value type is stated here.
    registerProperty<Object, Vec3>("", "localEulerAngles", &Object::localEulerAngles, &Object::setLocalEulerAngles,
                                   ValueType::Angles);
    registerProperty<Object, Vec3>("", "localScale", &Object::localScale, &Object::setLocalScale);
    // Reads the object's own flag, not whether its parents are active too.
    registerProperty<Object, bool>("", "active", &Object::activeSelf, &Object::setActive);
    registerProperty<TextLabel, Color>("TextLabel", "color", &TextLabel::color, &TextLabel::setColor);
    registerProperty<TextLabel, float>("TextLabel", "opacity", &TextLabel::opacity, &TextLabel::setOpacity);
    registerProperty<Fadeable, float>("Fadeable", "opacity", &Fadeable::opacity, &Fadeable::setOpacity);
}

}  // namespace rt
