// Internal to the scene file reader: how an <instance> element becomes objects.
// The copy is built with the ordinary object calls while its scene is not live
// yet (or in a template), so nothing of the lifecycle runs.
#pragma once

namespace rt {
class Object;
}

namespace rt::scenefiles::detail {

// Gives `copy` (already created and named where the instance goes) the state,
// components and descendants of `original`. References held by the copied
// components that pointed into `original` point into the copy; a component
// type that cannot be copied is logged and left out.
void copyTemplate(const Object& original, Object& copy);

}  // namespace rt::scenefiles::detail
