// How the world maps onto the frame this frame: the main camera's view
// (camera.h) stretched over the renderer's output, in screen pixels with the
// origin at the bottom-left corner and y up.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/physics2d/bounds2d.h"

namespace rt {

class Camera;

struct ScreenRect {
    float x = 0, y = 0;           // bottom-left corner, pixels
    float width = 0, height = 0;  // pixels

    bool overlaps(const ScreenRect& o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

class WorldView {
public:
    WorldView() = default;
    // The camera's view over an output of `width` x `height` pixels.
    WorldView(const Camera& camera, int width, int height);

    // The screen point of a world point (z, the distance from the camera, is dropped).
    Vec2 toScreen(Vec3 world) const;
    // Screen pixels per world unit, across and up; equal unless the camera's
    // aspect differs from the output's.
    Vec2 pixelsPerUnit() const { return pixelsPerUnit_; }
    // The screen box holding a world box, turned as the camera sees it.
    ScreenRect toScreen(const Bounds2D& world) const;
    // The whole output.
    ScreenRect screen() const { return {0, 0, float(width_), float(height_)}; }

private:
    Vec3 eye_;
    Quat toView_;            // world directions into the camera's frame
    Vec2 halfExtent_{1, 1};  // world units from the view's centre to its right and top edges
    Vec2 pixelsPerUnit_{1, 1};
    int width_ = 0, height_ = 0;
};

}  // namespace rt
