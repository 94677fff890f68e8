// A wide polyline as coloured triangles: each point carries its own width and
// colour, and neighbouring segments meet in mitred joints (a sharp turn is
// cut off at twice the width).
#pragma once

#include <vector>

#include "runtime/math/vec.h"
#include "runtime/rendering/renderer.h"

namespace rt::detail {

struct PolylinePoint {
    Vec2 position;    // screen pixels
    float width = 1;  // pixels
    Color color;
};

inline Color mixColor(Color a, Color b, float t)
{
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

void drawPolyline(Renderer& renderer, const std::vector<PolylinePoint>& points, bool closed);

}  // namespace rt::detail
