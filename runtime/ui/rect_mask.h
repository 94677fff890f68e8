// Clips everything below its object to the object's rectangle (its screen
// bounding box when turned), for drawing and for pointer hits alike: the
// viewport of a scroll view carries one so that its rows end at its edges.
#pragma once

#include "runtime/objects/component.h"

namespace rt {

class RectMask : public Component {};

}  // namespace rt
