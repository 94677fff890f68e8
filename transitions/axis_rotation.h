// The turning components name their axis by number: x = 1, y = 2, z = 3.
#pragma once

#include <optional>

#include "runtime/math/vec.h"

// Euler angles with `degrees` on that axis and 0 on the other two; none for
// a number that names no axis (such a component turns nothing).
std::optional<rt::Vec3> eulerOnAxis(int axis, float degrees);
