/*
 * Keeps a queue of timed world positions and draws it as one polyline from the object back to the
 * oldest point. onLateUpdate() trims and extends the queue after the frame's updates, and
 * worldBounds() and draw() read it later in the frame. Enabling the component starts with an empty
 * queue.
 */
#include "runtime/rendering/trail_renderer.h"

#include <algorithm>

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/detail/polyline.h"
#include "runtime/rendering/renderer.h"
#include "runtime/runtime.h"

namespace rt {

void TrailRenderer::registerType()
{
    WorldDrawable::registerType();
    TypeBuilder<TrailRenderer>("TrailRenderer")
        .base<WorldDrawable>()
        .field("time", &TrailRenderer::time, fields::kSeconds)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::onEnable()
{
    WorldDrawable::onEnable();
    points_.clear();
}

// Points are stored in time order, so the expired ones are all at the front and the loop stops at
// the first one young enough.
void TrailRenderer::dropOld(double now)
{
    while (!points_.empty() && now - points_.front().time > double(time) + FrameClock::kTolerance) points_.pop_front();
}

void TrailRenderer::onLateUpdate()
{
    const double now = runtime().clock().time;
    dropOld(now);
    // Old points are dropped before this test, so a trail that no longer emits still fades out.
    if (!emitting) return;
    const Vec3 here = object().position();
    if (points_.empty() || (here - points_.back().position).length() >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds2D TrailRenderer::worldBounds() const
{
    Vec2 lo = object().position().xy(), hi = lo;
    for (const Point& p : points_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    const float margin = std::max(startWidth, endWidth) / 2;
    return {lo - Vec2{margin, margin}, hi + Vec2{margin, margin}};
}

void TrailRenderer::draw(Renderer& renderer, const WorldView& view)
{
    const double now = runtime().clock().time;
    if (points_.empty() || time <= 0) return;
    const float pixelsPerUnit = view.pixelsPerUnit().y;
    std::vector<detail::PolylinePoint> line;
    line.reserve(points_.size() + 1);
    auto add = [&](Vec3 position, double recorded) {
        // Age as a share of the lifetime: with time 2, a point recorded 0.5 seconds ago gets t
        // 0.25, and widths 0.2 to 0 give 0.15.
        const float t = clamp01(float((now - recorded) / double(time)));
        line.push_back({view.toScreen(position), lerp(startWidth, endWidth, t) * pixelsPerUnit,
                        detail::mixColor(startColor, endColor, t)});
    };
    // Joins the line to the object even when it has moved less than minVertexDistance since the
    // last recorded point.
    if (emitting) add(object().position(), now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->time);
    detail::drawPolyline(renderer, line, false);
}

}  // namespace rt
