// Pans a camera over a map larger than the screen with one finger (or the
// mouse), with a flick that slows to a stop, and keeps the view inside the map.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Camera;
}

class swipeMove : public rt::Component {
public:
    float moveSensitivityX = 1, moveSensitivityY = 1;
    float maxZoom = 20;  // recomputed on the first frame
    bool invertMoveX = false, invertMoveY = false;
    float mapWidth = 60, mapHeight = 40;  // world units, centred on the origin
    float inertiaDuration = 1;            // seconds for a flick to die out
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float horizontalExtent = 0, verticalExtent = 0;
    float scrollVelocity = 0;  // pixels per second
    float timeTouchPhaseEnded = 0;
    rt::Vec2 scrollDirection;
    float moveSpeed = 5;
    rt::Vec3 newPosition;
    rt::Vec2 lastPosition;

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    static void registerType();

private:
    void moveBy(rt::Vec3 offset);
    rt::Ref<rt::Camera> camera_;
};
