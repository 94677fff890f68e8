/*
 * Copies the target's world position in the late update; with no target the object stays where it
 * is.
 */
#include "transitions/follow_object.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

void followObject::onLateUpdate()
{
    if (const rt::Object* followed = target.get()) object().setPosition(followed->position());
}

void followObject::registerType()
{
    rt::TypeBuilder<followObject>("followObject").field("target", &followObject::target);
}
