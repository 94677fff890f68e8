// Where an object is on the screen, in pixels from the bottom-left corner: the
// centre of its interface rectangle, or its position seen by the main camera.
#pragma once

#include <optional>

#include "runtime/math/vec.h"

namespace rt {
class Object;
}

std::optional<rt::Vec2> screenPointOf(rt::Object& object);
