#include "runtime/rendering/detail/polyline.h"

#include <algorithm>

namespace rt::detail {

namespace {

Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Half-width offset at point i, along the bisector of its two segments.
Vec2 jointOffset(Vec2 previousDir, Vec2 nextDir, float halfWidth)
{
    const Vec2 n0 = perpendicular(previousDir), n1 = perpendicular(nextDir);
    Vec2 miter = (n0 + n1).normalized();
    if (miter == Vec2{}) miter = n1;
    const float cosine = std::max(dot(miter, n1), 0.5f);  // a sharper turn is cut off at twice the width
    return miter * (halfWidth / cosine);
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

    std::vector<ColorVertex> vertices;
    vertices.reserve(2 * std::size_t(n) + 2);
    auto direction = [&](int from, int to) {
        return (points[std::size_t(to)].position - points[std::size_t(from)].position).normalized();
    };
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
        const PolylinePoint& p = points[std::size_t(i)];
        const Vec2 offset = jointOffset(before, after, p.width / 2);
        vertices.push_back({p.position + offset, p.color});
        vertices.push_back({p.position - offset, p.color});
    }
    if (closed) {
        vertices.push_back(vertices[0]);
        vertices.push_back(vertices[1]);
    }
    std::vector<int> indices;
    const int segments = closed ? n : n - 1;
    indices.reserve(std::size_t(segments) * 6);
    for (int s = 0; s < segments; ++s) {
        const int a = 2 * s, b = 2 * s + 1, c = 2 * s + 2, d = 2 * s + 3;
        indices.insert(indices.end(), {a, b, c, b, d, c});
    }
    renderer.drawTriangles(vertices, indices);
}

}  // namespace rt::detail
