/*
 * Turns a list of points into a polyline on the screen. worldPoints resolves them to world space
 * for both worldBounds and draw. draw then finds how far along the line each point lies, mixes
 * width and colour by that share, and hands screen positions and pixel widths to
 * detail::drawPolyline.
 */
#include "runtime/rendering/line_renderer.h"

#include <algorithm>

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/detail/polyline.h"
#include "runtime/rendering/renderer.h"

namespace rt {

void LineRenderer::registerType()
{
    WorldDrawable::registerType();
    TypeBuilder<LineRenderer>("LineRenderer")
        .base<WorldDrawable>()
        .field("points", &LineRenderer::points)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
}

std::vector<Vec3> LineRenderer::worldPoints() const
{
    if (useWorldSpace) return points;
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (Vec3 p : points) out.push_back(object().transformPoint(p));
    return out;
}

Bounds2D LineRenderer::worldBounds() const
{
    const std::vector<Vec3> world = worldPoints();
    if (world.empty()) return {};
    Bounds2D b{world.front().xy(), world.front().xy()};
    for (Vec3 p : world) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Half of the wider end goes on every side: widths 0.1 and 0.3 give a margin of 0.15.
    const float margin = std::max(startWidth, endWidth) / 2;
    return {b.min - Vec2{margin, margin}, b.max + Vec2{margin, margin}};
}

void LineRenderer::draw(Renderer& renderer, const WorldView& view)
{
    const std::vector<Vec3> world = worldPoints();
    if (world.size() < 2) return;
    // Running length up to each point: points at x = 0, 3 and 4 give 0, 3 and 4, so t below is 0,
    // 0.75 and 1. The closing segment of a loop is not part of the total.
    std::vector<float> along(world.size(), 0);
    for (std::size_t i = 1; i < world.size(); ++i) along[i] = along[i - 1] + (world[i] - world[i - 1]).length();
    const float total = along.back();
    const float pixelsPerUnit = view.pixelsPerUnit().y;
    std::vector<detail::PolylinePoint> line;
    line.reserve(world.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
        // When all points coincide the total is 0; t stays 0 then, which avoids dividing by it.
        const float t = total > 0 ? along[i] / total : 0;
        line.push_back({view.toScreen(world[i]), lerp(startWidth, endWidth, t) * pixelsPerUnit,
                        detail::mixColor(startColor, endColor, t)});
    }
    detail::drawPolyline(renderer, line, loop);
}

}  // namespace rt
