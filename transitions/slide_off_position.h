// Where the slide transitions (MoveInMoveOut, ScaleInMoveOut) put an object
// while it is off: its rest position P (world space) pushed by the size of its
// user-interface rectangle. NOTE: the rectangle's size, in its own local
// units, is added to world coordinates as it is.
#pragma once

#include <cstdint>

#include "runtime/math/vec.h"

namespace rt {
class Object;
}

enum class SlideOff : std::int32_t {
    nowhere,         // the world origin (0, 0, 0)
    right,           // P + (W, 0, 0), W and H the object's own rectangle
    left,            // P - (W, 0, 0)
    above,           // P + (0, H, 0)
    below,           // P - (0, H, 0)
    topRightCorner,  // P + 2 (W, H, 0) of the first rectangle on the object or its ancestors
};

// A missing rectangle counts as size 0.
rt::Vec3 slideOffPosition(const rt::Object& object, rt::Vec3 rest, SlideOff where);
