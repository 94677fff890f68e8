/*
 * Turns finger and mouse drags into moves of its own object and limits where that object may go.
 * onStart derives the limits from the map size and the camera's view; onUpdate applies drags and
 * the flick that follows, both through moveBy; onLateUpdate then clamps the position, so onUpdate
 * may overshoot within a frame. The flick is carried between frames by scrollVelocity,
 * scrollDirection and timeTouchPhaseEnded.
 */
#include "navigation/swipe_move.h"

#include <algorithm>
#include <cmath>

#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void swipeMove::onStart()
{
    camera_ = rt::Camera::main();
    rt::Camera* camera = camera_.get();
    if (!camera) return;
    maxZoom = mapWidth / camera->aspect() * 0.5f;
    if (mapWidth > mapHeight) maxZoom = mapHeight * 0.5f;
    if (camera->orthographicSize > maxZoom) camera->orthographicSize = maxZoom;
    newPosition = {};
    rt::Runtime& rt = rt::runtime();
    // Read after the orthographic size has been capped, since the limits below depend on the final
    // size.
    verticalExtent = camera->orthographicSize;
    horizontalExtent = camera->orthographicSize * float(rt.screenWidth()) / float(rt.screenHeight());
    // Half a view is kept clear of each map edge. With mapWidth 60 and horizontalExtent 10, x runs
    // from -20 to 20, and the view's edges then reach -30 and 30.
    minX = horizontalExtent - mapWidth / 2;
    maxX = mapWidth / 2 - horizontalExtent;
    minY = verticalExtent - mapHeight / 2;
    maxY = mapHeight / 2 - verticalExtent;
}

// Along the object's own axes; z stays where it is.
void swipeMove::moveBy(rt::Vec3 offset)
{
    // A move worked out from a touch of no time or size must not carry the view off the map.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        rt::log::error("swipeMove: a move of the view is not a number; the view stays");
        return;
    }
    rt::Vec3 along = object().rotation().rotate({offset.x, offset.y, 0});
    object().setPosition(object().position() + rt::Vec3{along.x, along.y, 0});
}

void swipeMove::onUpdate()
{
    rt::Runtime& rt = rt::runtime();
    const rt::Input& input = rt.input();
    const float dt = rt.clock().deltaTime;
    const float now = float(rt.clock().time);

    if (input.mouseButtonDown()) lastPosition = input.mousePosition();
    if (input.mouseButtonHeld()) {
        rt::Vec2 delta = input.mousePosition() - lastPosition;
        moveBy({-0.2f * delta.x, -0.2f * delta.y, 0});
        lastPosition = input.mousePosition();
    }

    if (input.touchCount() == 0) {
        // The flick goes on by itself and slows to a stop over inertiaDuration.
        if (scrollVelocity != 0) {
            // A duration of 0 gives t = 1, which avoids the division and ends the flick at once.
            // With a velocity of 400 and a duration of 1, the speed 0.25 seconds after release is
            // 300.
            const float t = inertiaDuration > 0 ? (now - timeTouchPhaseEnded) / inertiaDuration : 1;
            const float speed = rt::lerp(scrollVelocity, 0, rt::clamp01(t));
            newPosition = rt::Vec3(scrollDirection * (-speed * 0.05f * dt));
            moveBy(newPosition);
            if (t >= 1) scrollVelocity = 0;
        }
        return;
    }
    if (input.touchCount() == 1) {
        const rt::Touch& touch = input.touch(0);
        switch (touch.phase) {
        case rt::TouchPhase::Began:
            scrollVelocity = 0;
            newPosition = {};
            break;
        case rt::TouchPhase::Moved: {
            const rt::Vec2 d = touch.deltaPosition;
            newPosition = {d.x * moveSensitivityX * dt * (invertMoveX ? 1.0f : -1.0f),
                           d.y * moveSensitivityY * dt * (invertMoveY ? 1.0f : -1.0f), 0};
            scrollDirection = d.normalized();
            // A jump of 10 pixels in 0.02 seconds gives 500 and is kept; 3 pixels in 0.05 seconds
            // gives 60 and is dropped below.
            scrollVelocity = touch.deltaTime > 0 ? d.length() / touch.deltaTime : 0;
            if (scrollVelocity <= 100) scrollVelocity = 0;  // a slow drag leaves no flick
            break;
        }
        case rt::TouchPhase::Ended:
        case rt::TouchPhase::Cancelled:
            // The velocity of the last Moved phase is kept on purpose: the decay above counts from
            // this moment.
            timeTouchPhaseEnded = now;
            newPosition = {};
            break;
        default: newPosition = {}; break;
        }
    }
    // The finger's offset in both axes, reached at once with the default speed.
    moveBy(newPosition * std::min(1.0f, moveSpeed));
}

void swipeMove::onLateUpdate()
{
    // A view wider than the map makes minX larger than maxX. std::clamp needs its bounds in order,
    // hence the min and max around them.
    rt::Vec3 p = object().position();
    object().setPosition({std::clamp(p.x, std::min(minX, maxX), std::max(minX, maxX)),
                          std::clamp(p.y, std::min(minY, maxY), std::max(minY, maxY)), p.z});
}

void swipeMove::registerType()
{
    rt::TypeBuilder<swipeMove>("swipeMove")
        .field("moveSensitivityX", &swipeMove::moveSensitivityX)
        .field("moveSensitivityY", &swipeMove::moveSensitivityY)
        .field("invertMoveX", &swipeMove::invertMoveX)
        .field("invertMoveY", &swipeMove::invertMoveY)
        .field("mapWidth", &swipeMove::mapWidth, rt::fields::kSize)
        .field("mapHeight", &swipeMove::mapHeight, rt::fields::kSize)
        .field("inertiaDuration", &swipeMove::inertiaDuration, rt::fields::kSeconds)
        .field("moveSpeed", &swipeMove::moveSpeed);
}
