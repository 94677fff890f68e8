/*
 * Turns an axis number and an angle into Euler angles, or into nothing.
 */
#include "transitions/axis_rotation.h"

std::optional<rt::Vec3> eulerOnAxis(int axis, float degrees)
{
    switch (axis) {
    case 1: return rt::Vec3{degrees, 0, 0};
    case 2: return rt::Vec3{0, degrees, 0};
    case 3: return rt::Vec3{0, 0, degrees};
    default: return std::nullopt;
    }
}
