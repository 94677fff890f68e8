// Internal to physics2d: collider shapes in world space, as a convex outline
// of one to four points grown by a radius. One point is a circle, two a
// capsule, four a box (a parallelogram under skewing parent scales).
#pragma once

#include <array>

#include "runtime/math/vec.h"
#include "runtime/physics2d/bounds2d.h"

namespace rt::detail {

struct Shape2D {
    std::array<Vec2, 4> points{};  // a box's corners in order around it, either way round
    int count = 1;
    float radius = 0;  // world units

    static Shape2D circle(Vec2 center, float radius) { return {{center}, 1, radius}; }
    static Shape2D capsule(Vec2 a, Vec2 b, float radius) { return {{a, b}, 2, radius}; }
    static Shape2D box(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return {{a, b, c, d}, 4, 0}; }
};

// Touching counts as overlapping.
bool overlap(const Shape2D& a, const Shape2D& b);
Bounds2D boundsOf(const Shape2D& shape);

}  // namespace rt::detail
