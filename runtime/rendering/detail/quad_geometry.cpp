/*
 * Turns a textured parallelogram into triangles that stay within a clip box. The corners become a
 * polygon carrying position and texture coordinates together; if one lies outside, four cuts in
 * turn, one per box edge, each trim the previous result. What remains is appended to the caller's
 * shared vertex and index lists as a fan.
 */
#include "runtime/rendering/detail/quad_geometry.h"

#include <array>
#include <cmath>

namespace rt::detail {

namespace {

// A convex polygon of at most 4 + 4 corners: each cut by a box edge adds one.
struct Polygon {
    std::array<GeometryVertex, 8> corners;
    int count = 0;
};

// Texture coordinates vary linearly across a parallelogram, so blending them with the position
// keeps the picture in place at a cut.
GeometryVertex between(const GeometryVertex& a, const GeometryVertex& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Keeps the side of one box edge where inside(p) >= 0; `inside` is linear in
// the point, so the crossing is where it reaches zero.
template <class Inside>
Polygon cut(const Polygon& in, Inside inside)
{
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const GeometryVertex& a = in.corners[std::size_t(i)];
        const GeometryVertex& b = in.corners[std::size_t((i + 1) % in.count)];
        const float da = inside(a), db = inside(b);
        if (da >= 0) out.corners[std::size_t(out.count++)] = a;
        // The signs differ here, so da - db is not zero. With da = -2 and db = 6, t = -2 / -8 =
        // 0.25, a quarter of the way from a to b.
        if ((da >= 0) != (db >= 0) && out.count < 8)
            out.corners[std::size_t(out.count++)] = between(a, b, da / (da - db));
    }
    return out;
}

bool finite(const TexturedQuad& q)
{
    for (float f : {q.topLeft.x, q.topLeft.y, q.topRight.x, q.topRight.y, q.bottomLeft.x, q.bottomLeft.y, q.srcX,
                    q.srcY, q.srcW, q.srcH})
        if (!std::isfinite(f)) return false;
    return true;
}

}  // namespace

void appendClippedQuad(const TexturedQuad& q, float textureWidth, float textureHeight, const PixelBox& clip,
                       std::vector<GeometryVertex>& vertices, std::vector<int>& indices)
{
    // Written as !(size > 0), the test turns away a NaN size as well as zero and negative ones,
    // before the divisions below.
    if (!finite(q) || clip.empty() || !(textureWidth > 0) || !(textureHeight > 0)) return;
    const float u0 = q.srcX / textureWidth, u1 = (q.srcX + q.srcW) / textureWidth;
    const float v0 = q.srcY / textureHeight, v1 = (q.srcY + q.srcH) / textureHeight;
    const CanvasPoint bottomRight{q.topRight.x + q.bottomLeft.x - q.topLeft.x,
                                  q.topRight.y + q.bottomLeft.y - q.topLeft.y};
    Polygon p;
    p.corners[0] = {q.topLeft.x, q.topLeft.y, u0, v0};
    p.corners[1] = {q.topRight.x, q.topRight.y, u1, v0};
    p.corners[2] = {bottomRight.x, bottomRight.y, u1, v1};
    p.corners[3] = {q.bottomLeft.x, q.bottomLeft.y, u0, v1};
    p.count = 4;

    const float x0 = float(clip.x0), x1 = float(clip.x1), y0 = float(clip.y0), y1 = float(clip.y1);
    // The box is convex, so four corners inside mean the whole quad is inside and the cuts can be
    // skipped.
    bool inside = true;
    for (int i = 0; i < 4; ++i) {
        const GeometryVertex& c = p.corners[std::size_t(i)];
        inside = inside && c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1;
    }
    if (!inside) {
        p = cut(p, [x0](const GeometryVertex& c) { return c.x - x0; });
        p = cut(p, [x1](const GeometryVertex& c) { return x1 - c.x; });
        p = cut(p, [y0](const GeometryVertex& c) { return c.y - y0; });
        p = cut(p, [y1](const GeometryVertex& c) { return y1 - c.y; });
        if (p.count < 3) return;
    }
    const int first = int(vertices.size());
    for (int i = 0; i < p.count; ++i) vertices.push_back(p.corners[std::size_t(i)]);
    // Indices count from this quad's first vertex, so many quads can share the lists. Five corners
    // starting at 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14).
    for (int i = 1; i + 1 < p.count; ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
}

}  // namespace rt::detail
