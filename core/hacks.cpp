/*
 * Registers the empty component type under the name content uses.
 */
#include "core/hacks.h"

#include "runtime/objects/type_builder.h"

void Hacks::registerType() { rt::TypeBuilder<Hacks>("Hacks"); }
