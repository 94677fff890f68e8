/*
 * Registers the mask's content fields and computes the axis-aligned world box around its rectangle
 * from the four transformed corners.
 */
#include "runtime/rendering/sprite_mask.h"

#include <algorithm>

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

namespace rt {

void SpriteMask::registerType()
{
    TypeBuilder<SpriteMask>("SpriteMask").field("size", &SpriteMask::size).field("pivot", &SpriteMask::pivot);
}

Bounds2D SpriteMask::worldBounds() const
{
    // The pivot sits at the local origin: size 4 by 2 with pivot (0, 0.5) spans x 0..4 and y
    // -1..1.
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    const Vec2 corners[] = {
        {left, bottom}, {left + size.x, bottom}, {left, bottom + size.y}, {left + size.x, bottom + size.y}};
    // Starting from a real corner keeps the world origin out of the box.
    const Vec2 first = object().transformPoint({corners[0].x, corners[0].y, 0}).xy();
    Bounds2D b{first, first};
    for (Vec2 c : corners) {
        const Vec2 p = object().transformPoint({c.x, c.y, 0}).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

}  // namespace rt
