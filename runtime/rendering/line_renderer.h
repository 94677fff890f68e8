// A line through points, in world units: width and colour run from the first
// point to the last (interpolated along the length), joints are mitred.
#pragma once

#include <vector>

#include "runtime/math/vec.h"
#include "runtime/rendering/world_drawable.h"

namespace rt {

class LineRenderer : public WorldDrawable {
public:
    // The type "LineRenderer" with its content fields "points" (items "x y" or
    // "x y z"), "useWorldSpace", "loop", "startWidth", "endWidth",
    // "startColor", "endColor", and WorldDrawable's "sortingLayer" and
    // "sortingOrder".
    static void registerType();

    std::vector<Vec3> points;
    bool useWorldSpace = true;  // false: points are in the object's space, moving and turning with it
    bool loop = false;          // joins the last point back to the first
    float startWidth = 0.1f;    // world units
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    // The points in world space.
    std::vector<Vec3> worldPoints() const;

    Bounds2D worldBounds() const override;
    void draw(Renderer& renderer, const WorldView& view) override;
};

}  // namespace rt
