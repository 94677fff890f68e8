// An axis-aligned rectangle in world units: the world bounds of a collider.
#pragma once

#include "runtime/math/vec.h"

namespace rt {

struct Bounds2D {
    Vec2 min;
    Vec2 max;

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    // Touching counts.
    bool overlaps(const Bounds2D& o) const
    {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace rt
