// An axis-aligned rectangle by its corners: an element's rectangle in its own
// local units, or a box in screen pixels.
#pragma once

#include <algorithm>

#include "runtime/math/vec.h"

namespace rt {

struct Rect {
    Vec2 min, max;  // bottom-left and top-right corners

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }

    // Half-open, [min, max), so that two rectangles sharing an edge never both hold a point on it.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }

    // Empty (max not above min) when they do not overlap.
    Rect intersection(const Rect& o) const
    {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace rt
