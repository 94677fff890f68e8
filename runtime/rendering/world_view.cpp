/*
 * Turns world points into screen pixels by moving them into the camera's frame, shifting the
 * origin to the view's corner and scaling.
 */
#include "runtime/rendering/world_view.h"

#include <algorithm>

#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"

namespace rt {

WorldView::WorldView(const Camera& camera, int width, int height)
    : eye_(camera.object().position()),
      toView_(camera.object().rotation().inverse()),
      halfExtent_{camera.orthographicSize * camera.aspect(), camera.orthographicSize},
      width_(width),
      height_(height)
{
    // A view without extent keeps the default scale of 1 instead of dividing by zero. A half
    // height of 5 on 1080 pixels gives 108 pixels per unit.
    if (halfExtent_.x > 0 && halfExtent_.y > 0)
        pixelsPerUnit_ = {float(width) / (2 * halfExtent_.x), float(height) / (2 * halfExtent_.y)};
}

Vec2 WorldView::toScreen(Vec3 world) const
{
    const Vec3 view = toView_.rotate(world - eye_);
    return {(view.x + halfExtent_.x) * pixelsPerUnit_.x, (view.y + halfExtent_.y) * pixelsPerUnit_.y};
}

ScreenRect WorldView::toScreen(const Bounds2D& world) const
{
    // A turned camera can make any corner the outermost one, so all four are converted before the
    // box is taken.
    const Vec2 corners[4] = {toScreen(Vec3{world.min.x, world.min.y, 0}), toScreen(Vec3{world.max.x, world.min.y, 0}),
                             toScreen(Vec3{world.min.x, world.max.y, 0}), toScreen(Vec3{world.max.x, world.max.y, 0})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace rt
