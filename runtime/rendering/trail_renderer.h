// A fading trail behind a moving object. Every frame (at onLateUpdate) the
// object's world position is recorded when it has moved at least
// minVertexDistance from the last recorded point; points older than `time`
// seconds of the frame clock are dropped. The trail runs from the object's
// current position (age 0: startWidth, startColor) back through the recorded
// points to the oldest (age `time`: endWidth, endColor), interpolated by age.
#pragma once

#include <deque>

#include "runtime/math/vec.h"
#include "runtime/rendering/world_drawable.h"

namespace rt {

class TrailRenderer : public WorldDrawable {
public:
    // The type "TrailRenderer" with its content fields "time",
    // "minVertexDistance", "startWidth", "endWidth", "startColor",
    // "endColor", "emitting", and WorldDrawable's "sortingLayer" and
    // "sortingOrder".
    static void registerType();

    float time = 1;                  // seconds a point stays
    float minVertexDistance = 0.1f;  // world units between recorded points
    float startWidth = 0.2f;         // world units, at the object
    float endWidth = 0;              // at the oldest end
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool emitting = true;  // false: no new points; the trail fades out

    struct Point {
        Vec3 position;  // world units
        double time;    // frame clock seconds when recorded
    };
    const std::deque<Point>& points() const { return points_; }
    // Forgets the recorded points (after a jump, so no streak crosses the screen).
    void clear() { points_.clear(); }

    void onEnable() override;
    void onLateUpdate() override;

    Bounds2D worldBounds() const override;
    void draw(Renderer& renderer, const WorldView& view) override;

private:
    void dropOld(double now);

    std::deque<Point> points_;  // oldest first
};

}  // namespace rt
