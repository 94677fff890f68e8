/*
 * Finds an object's screen point by averaging two opposite corners of its interface rectangle, or
 * else by projecting its position through the main camera, with no answer when there is none.
 */
#include "app/screen_point.h"

#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/ui/rect_transform.h"

std::optional<rt::Vec2> screenPointOf(rt::Object& object)
{
    if (auto* rect = object.getComponent<rt::RectTransform>()) {
        std::array<rt::Vec2, 4> c = rect->screenCorners();
        return rt::Vec2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    rt::Camera* camera = rt::Camera::main();
    if (!camera) return std::nullopt;
    rt::Vec3 p = camera->worldToScreen(object.position());
    return rt::Vec2{p.x, p.y};
}
