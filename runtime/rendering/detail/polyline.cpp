#include "runtime/rendering/detail/polyline.h"

#include <algorithm>
#include <cmath>

namespace rt::detail {

namespace {

// A mitre whose cosine to the segments' normal is below this (a turn past 120
// degrees) would reach past twice the half-width: the joint is rounded instead.
constexpr float kMitreCosineLimit = 0.5f;
// The round part of a joint keeps within this many pixels of the true arc.
constexpr float kArcTolerance = 0.25f;
constexpr int kMaxArcSteps = 32;

Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 turned(Vec2 v, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

class PolylineMesh {
public:
    // The two corners (left of the way, right of it) where a segment begins or ends.
    struct Pair {
        int left = 0, right = 0;
    };

    int add(Vec2 at, Color color)
    {
        vertices_.push_back({at, color});
        return int(vertices_.size()) - 1;
    }
    Pair pair(Vec2 at, Vec2 offset, Color color) { return {add(at + offset, color), add(at - offset, color)}; }
    void triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    void quad(Pair from, Pair to)
    {
        triangle(from.left, from.right, to.left);
        triangle(from.right, to.right, to.left);
    }
    // The fan about `centre` from `from` (an offset of length `radius`) turning
    // by `radians`, counter-clockwise when positive.
    void arc(Vec2 centre, Vec2 from, float radians, float radius, Color color)
    {
        const float stepLimit = radius > kArcTolerance ? 2 * std::acos(1 - kArcTolerance / radius) : 3.2f;
        const int steps = std::clamp(int(std::ceil(std::fabs(radians) / stepLimit)), 1, kMaxArcSteps);
        const int middle = add(centre, color);
        int previous = add(centre + from, color);
        for (int k = 1; k <= steps; ++k) {
            const int next = add(centre + turned(from, radians * float(k) / float(steps)), color);
            triangle(middle, previous, next);
            previous = next;
        }
    }
    void draw(Renderer& renderer) const { renderer.drawTriangles(vertices_, indices_); }

private:
    std::vector<ColorVertex> vertices_;
    std::vector<int> indices_;
};

// Where the segments before and after a point end and begin. A mitred joint
// shares its corners; a rounded one ends the segment before across its own
// direction, begins the next across its own, and fills the outside of the
// turn with an arc.
struct Joint {
    PolylineMesh::Pair end, begin;
};

Joint joint(PolylineMesh& mesh, const PolylinePoint& p, Vec2 before, Vec2 after)
{
    const float halfWidth = p.width / 2;
    const Vec2 n0 = perpendicular(before), n1 = perpendicular(after);
    const Vec2 miter = (n0 + n1).normalized();
    const float cosine = dot(miter, n1);
    if (miter != Vec2{} && cosine >= kMitreCosineLimit) {
        const PolylineMesh::Pair shared = mesh.pair(p.position, miter * (halfWidth / cosine), p.color);
        return {shared, shared};
    }
    const Joint split{mesh.pair(p.position, n0 * halfWidth, p.color), mesh.pair(p.position, n1 * halfWidth, p.color)};
    // The outside of a left turn is on the right of the way, of a right turn on its left.
    const float turn = std::atan2(cross(before, after), dot(before, after));
    mesh.arc(p.position, (turn > 0 ? n0 * -1 : n0) * halfWidth, turn, halfWidth, p.color);
    return split;
}

}  // namespace

void drawPolyline(Renderer& renderer, const std::vector<PolylinePoint>& input, bool closed)
{
    // Coincident points give no direction.
    std::vector<PolylinePoint> points;
    for (const PolylinePoint& p : input)
        if (points.empty() || (p.position - points.back().position).length() > 1e-3f) points.push_back(p);
    if (closed && points.size() > 2 && (points.front().position - points.back().position).length() <= 1e-3f)
        points.pop_back();
    const int n = int(points.size());
    if (n < 2) return;
    if (n == 2) closed = false;  // there and back again is one segment

    auto direction = [&](int from, int to) {
        return (points[std::size_t(to)].position - points[std::size_t(from)].position).normalized();
    };
    PolylineMesh mesh;
    std::vector<Joint> joints;
    joints.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const bool first = i == 0, last = i == n - 1;
        Vec2 before, after;
        if (closed) {
            before = direction((i + n - 1) % n, i);
            after = direction(i, (i + 1) % n);
        } else {
            before = first ? direction(0, 1) : direction(i - 1, i);
            after = last ? direction(n - 2, n - 1) : direction(i, i + 1);
        }
        joints.push_back(joint(mesh, points[std::size_t(i)], before, after));
    }
    const int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) mesh.quad(joints[std::size_t(s)].begin, joints[std::size_t((s + 1) % n)].end);
    mesh.draw(renderer);
}

}  // namespace rt::detail
