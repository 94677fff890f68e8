/*
 * Registers the component and its effect field, so scenes can set it.
 */
#include "transitions/touch_click.h"

#include "runtime/objects/type_builder.h"

void TouchClick::registerType() { rt::TypeBuilder<TouchClick>("TouchClick").field("effect", &TouchClick::effect); }
