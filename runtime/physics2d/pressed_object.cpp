/*
 * Turns this frame's new press into a world object, giving none as soon as a step fails: find the
 * press, test the interface over it, then query physics at its world point.
 */
#include "runtime/physics2d/pressed_object.h"

#include <optional>

#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

namespace rt {

namespace {

struct Press {
    Vec2 screen;
    int pointer;  // finger id, or Input::kMouse
};

// A click wins over a touch: it is the one press a desktop has.
std::optional<Press> pressThisFrame(const Input& input)
{
    if (input.mouseButtonDown()) return Press{input.mousePosition(), Input::kMouse};
    if (input.touchCount() != 1) return std::nullopt;
    const Touch& touch = input.touch(0);
    if (touch.phase != TouchPhase::Began) return std::nullopt;
    return Press{touch.position, touch.fingerId};
}

}  // namespace

Object* pressedObject(const Input& input, const Camera& camera, LayerMask mask, InterfaceCover cover)
{
    const std::optional<Press> press = pressThisFrame(input);
    if (!press) return nullptr;
    // The pointer id travels with the position so that the interface test concerns the same finger
    // or mouse that gave the point.
    if (cover == InterfaceCover::Blocks && input.isPointerOverUi(press->pointer)) return nullptr;
    const Vec3 world = camera.screenToWorld(Vec3{press->screen.x, press->screen.y, 0});
    // The depth from the camera is dropped, as the query is flat.
    return runtime().physics().overlapPoint({world.x, world.y}, mask).object;
}

}  // namespace rt
