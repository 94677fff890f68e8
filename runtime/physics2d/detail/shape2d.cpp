#include "runtime/physics2d/detail/shape2d.h"

#include <algorithm>

namespace rt::detail {

namespace {
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float distanceSq(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const float lengthSq = dot(ab, ab);
    const float t = lengthSq > 0 ? std::clamp(dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = p - (a + ab * t);
    return dot(d, d);
}

bool properlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    const float c1 = cross(b - a, c - a), c2 = cross(b - a, d - a);
    const float c3 = cross(d - c, a - c), c4 = cross(d - c, b - c);
    return ((c1 > 0 && c2 < 0) || (c1 < 0 && c2 > 0)) && ((c3 > 0 && c4 < 0) || (c3 < 0 && c4 > 0));
}

// Touching segments (collinear, or an end on the other) come out at distance 0
// from the end-point distances.
float distanceSq(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    if (properlyCross(a, b, c, d)) return 0;
    return std::min({distanceSq(a, c, d), distanceSq(b, c, d), distanceSq(c, a, b), distanceSq(d, a, b)});
}

// Either winding; mirrored boxes (a negative scale) run the other way round.
// A box flattened to a line or a point holds nothing.
bool insideOutline(const Shape2D& box, Vec2 p)
{
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float side = cross(box.points[(i + 1) % 4] - box.points[i], p - box.points[i]);
        anyPositive |= side > 0;
        anyNegative |= side < 0;
    }
    return anyPositive != anyNegative;
}

int edgeCount(const Shape2D& s) { return s.count == 4 ? 4 : 1; }
Vec2 edgeStart(const Shape2D& s, int i) { return s.points[i]; }
Vec2 edgeEnd(const Shape2D& s, int i) { return s.points[s.count == 1 ? 0 : (i + 1) % s.count]; }
}  // namespace

// Convex outlines overlap when one holds a point of the other or their edges
// come within the sum of the radii; the edge distances cover every other case.
bool overlap(const Shape2D& a, const Shape2D& b)
{
    if (a.count == 4 && insideOutline(a, b.points[0])) return true;
    if (b.count == 4 && insideOutline(b, a.points[0])) return true;
    const float reach = a.radius + b.radius;
    for (int i = 0; i < edgeCount(a); ++i)
        for (int j = 0; j < edgeCount(b); ++j)
            if (distanceSq(edgeStart(a, i), edgeEnd(a, i), edgeStart(b, j), edgeEnd(b, j)) <= reach * reach)
                return true;
    return false;
}

Bounds2D boundsOf(const Shape2D& shape)
{
    Bounds2D b{shape.points[0], shape.points[0]};
    for (int i = 1; i < shape.count; ++i) {
        b.min = {std::min(b.min.x, shape.points[i].x), std::min(b.min.y, shape.points[i].y)};
        b.max = {std::max(b.max.x, shape.points[i].x), std::max(b.max.y, shape.points[i].y)};
    }
    const Vec2 grow{shape.radius, shape.radius};
    return {b.min - grow, b.max + grow};
}

}  // namespace rt::detail
