// Internal to physics2d: an object's transform as seen by 2D physics, the map
// from its local (x, y, 0) to world (x, y).
#pragma once

#include "runtime/math/vec.h"

namespace rt {
class Object;
}

namespace rt::detail {

// An object's full local-to-world map in 3D, as columns; parents pass theirs
// down to compose a child's.
struct WorldColumns {
    Vec3 axisX{1, 0, 0};
    Vec3 axisY{0, 1, 0};
    Vec3 axisZ{0, 0, 1};
    Vec3 origin;
};

// `object`'s columns, given its parent's (the identity for a root). The same
// map as Object::transformPoint, composed rather than applied.
WorldColumns compose(const WorldColumns& parent, const Object& object);

struct WorldTransform2D {
    WorldTransform2D() = default;
    explicit WorldTransform2D(const WorldColumns& world);

    Vec2 axisX{1, 0};  // world image of the local x axis (carries scale)
    Vec2 axisY{0, 1};
    Vec2 origin;
    float z = 0;  // world z of the object's origin
    // Derived once, since queries ask for them over and over.
    float scaleX = 1;  // lengths of the axes
    float scaleY = 1;
    Vec2 unitX{1, 0};  // the axes at length 1; zero for an axis scaled to nothing
    Vec2 unitY{0, 1};

    Vec2 apply(Vec2 local) const { return axisX * local.x + axisY * local.y + origin; }
    // The local point that maps to `world`; false when the transform has no
    // area (a scale of zero, or turned edge-on).
    bool inverseApply(Vec2 world, Vec2& local) const
    {
        if (!invertible_) return false;
        const Vec2 d = world - origin;
        local = {inverseX_.x * d.x + inverseX_.y * d.y, inverseY_.x * d.x + inverseY_.y * d.y};
        return true;
    }

private:
    Vec2 inverseX_{1, 0};  // rows of the inverse of (axisX axisY)
    Vec2 inverseY_{0, 1};
    bool invertible_ = true;
};

// Worked out from the root down on every call. Agrees with
// Object::transformPoint for points with local z = 0, also under rotations
// about x or y (the shape is then seen projected onto the xy plane).
WorldTransform2D worldTransform2D(const Object& object);

}  // namespace rt::detail
