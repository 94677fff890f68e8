/*
 * Builds world-space outlines, points plus a radius, from collider fields; overlap and boundsOf
 * work on this form.
 */
#include "runtime/physics2d/detail/collider_shapes.h"

namespace rt::detail {

Shape2D boxShape(Vec2 offset, Vec2 size, const WorldTransform2D& toWorld)
{
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // Corners go in order around the box, since overlap joins neighbours into edges; a diagonal
    // order would give edges that cross.
    return Shape2D::box(toWorld.apply(offset + Vec2{-half.x, -half.y}), toWorld.apply(offset + Vec2{half.x, -half.y}),
                        toWorld.apply(offset + Vec2{half.x, half.y}), toWorld.apply(offset + Vec2{-half.x, half.y}));
}

Shape2D circleShape(Vec2 offset, float radius, const WorldTransform2D& toWorld)
{
    return Shape2D::circle(toWorld.apply(offset), circleWorldRadius(radius, toWorld));
}

Shape2D capsuleShape(const WorldCapsule& c)
{
    const Vec2 spine = c.axis * c.halfSpine;
    return Shape2D::capsule(c.center - spine, c.center + spine, c.radius);
}

}  // namespace rt::detail
