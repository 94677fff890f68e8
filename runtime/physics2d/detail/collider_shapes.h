// Internal to physics2d: the world shape of each collider form, from its
// fields and its object's world transform. The point tests are inline, since
// a hit test runs one for every collider.
#pragma once

#include <algorithm>
#include <cmath>

#include "runtime/physics2d/detail/shape2d.h"
#include "runtime/physics2d/detail/world_transform2d.h"

namespace rt::detail {

// Tested in the box's local space, so turned, scaled and mirrored boxes are
// exact. A box scaled to nothing along an axis holds nothing.
inline bool boxHolds(Vec2 offset, Vec2 size, const WorldTransform2D& toWorld, Vec2 point)
{
    Vec2 local;
    if (!toWorld.inverseApply(point, local)) return false;
    const Vec2 d = local - offset;
    return std::fabs(d.x) * 2 <= std::fabs(size.x) && std::fabs(d.y) * 2 <= std::fabs(size.y);
}
Shape2D boxShape(Vec2 offset, Vec2 size, const WorldTransform2D& toWorld);

// A circle stays round: its world radius follows the larger world scale.
inline float circleWorldRadius(float radius, const WorldTransform2D& toWorld)
{
    return std::fabs(radius) * std::max(toWorld.scaleX, toWorld.scaleY);
}
inline bool circleHolds(Vec2 offset, float radius, const WorldTransform2D& toWorld, Vec2 point)
{
    const float r = circleWorldRadius(radius, toWorld);
    const Vec2 d = point - toWorld.apply(offset);
    return d.x * d.x + d.y * d.y <= r * r;
}
Shape2D circleShape(Vec2 offset, float radius, const WorldTransform2D& toWorld);

struct WorldCapsule {
    Vec2 center;
    Vec2 axis;  // unit, along the capsule's direction
    float halfSpine = 0;
    float radius = 0;
};
// The world sizes follow the object's scaled axes; under a skewing parent
// scale (axes no longer square) the capsule keeps its own axis and widths.
inline WorldCapsule worldCapsule(Vec2 offset, Vec2 size, bool vertical, const WorldTransform2D& toWorld)
{
    const float length = std::fabs(vertical ? size.y : size.x) * (vertical ? toWorld.scaleY : toWorld.scaleX);
    const float width = std::fabs(vertical ? size.x : size.y) * (vertical ? toWorld.scaleX : toWorld.scaleY);
    const float radius = width * 0.5f;
    return {toWorld.apply(offset), vertical ? toWorld.unitY : toWorld.unitX, std::max(0.0f, length * 0.5f - radius),
            radius};
}
inline bool capsuleHolds(const WorldCapsule& c, Vec2 point)
{
    const Vec2 d = point - c.center;
    const float along = std::clamp(d.x * c.axis.x + d.y * c.axis.y, -c.halfSpine, c.halfSpine);
    const Vec2 across = d - c.axis * along;
    return across.x * across.x + across.y * across.y <= c.radius * c.radius;
}
Shape2D capsuleShape(const WorldCapsule& capsule);

}  // namespace rt::detail
