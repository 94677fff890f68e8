// A wide polyline as coloured triangles: each point carries its own width and
// colour. Neighbouring segments meet in a mitred joint while the mitre reaches
// at most twice the half-width from the point (turns of up to 120 degrees);
// a sharper turn is rounded, so a line that turns back on itself (a
// seismograph's spike) keeps its full width to a round tip.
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
