/*
 * Composes an object's local-to-world map in 3D and flattens it to the xy plane for 2D physics.
 * compose adds one level to the parent's columns, so a caller can keep those columns, as the
 * transform cache does, or recurse to the root, as worldTransform2D does. Depth is dropped only in
 * the WorldTransform2D constructor, so a parent's tilt still reaches its children.
 */
#include "runtime/physics2d/detail/world_transform2d.h"

#include <cmath>

#include "runtime/objects/object.h"

namespace rt::detail {

namespace {
// The columns of the map Quat::rotate applies (q v q*).
struct Rotation {
    Vec3 x, y, z;
    explicit Rotation(Quat q)
    {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, ww = q.w * q.w;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        x = {ww + xx - yy - zz, 2 * (xy + wz), 2 * (xz - wy)};
        y = {2 * (xy - wz), ww - xx + yy - zz, 2 * (yz + wx)};
        z = {2 * (xz + wy), 2 * (yz - wx), ww - xx - yy + zz};
    }
};

Vec3 apply(const WorldColumns& m, Vec3 v) { return m.axisX * v.x + m.axisY * v.y + m.axisZ * v.z; }
}  // namespace

WorldColumns compose(const WorldColumns& parent, const Object& object)
{
    const Rotation r(object.localRotation());
    const Vec3 s = object.localScale();
    // Scale goes on before rotation; the local position passes through the parent's map only, not
    // the object's own scale or rotation.
    return {apply(parent, r.x * s.x), apply(parent, r.y * s.y), apply(parent, r.z * s.z),
            apply(parent, object.localPosition()) + parent.origin};
}

WorldTransform2D::WorldTransform2D(const WorldColumns& world)
    : axisX(world.axisX.xy()),
      axisY(world.axisY.xy()),
      origin(world.origin.xy()),
      z(world.origin.z),
      scaleX(axisX.length()),
      scaleY(axisY.length())
{
    unitX = scaleX > 0 ? axisX * (1 / scaleX) : Vec2{};
    unitY = scaleY > 0 ? axisY * (1 / scaleY) : Vec2{};
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    // Signed area factor: scales 2 and 3 give 6, or -6 with one axis mirrored. Scales of 1e-7 on
    // both axes give 1e-14, which counts as no area, so inverseApply returns false.
    invertible_ = std::fabs(det) >= 1e-12f;
    if (invertible_) {
        const float inv = 1 / det;
        inverseX_ = Vec2{axisY.y, -axisY.x} * inv;
        inverseY_ = Vec2{-axisX.y, axisX.x} * inv;
    }
}

namespace {
WorldColumns worldColumns(const Object& object)
{
    return compose(object.parent() ? worldColumns(*object.parent()) : WorldColumns{}, object);
}
}  // namespace

WorldTransform2D worldTransform2D(const Object& object) { return WorldTransform2D(worldColumns(object)); }

}  // namespace rt::detail
