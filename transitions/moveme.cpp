#include "transitions/moveme.h"

#include <sstream>

#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

void moveme::onEnable()
{
    // Read once: the names are looked up here, not every frame.
    mask_ = 0;
    std::istringstream names(hitLayers);
    for (std::string name; names >> name;) mask_ |= rt::layers::mask(name);
}

void moveme::onUpdate()
{
    const rt::Camera* camera = rt::Camera::main();
    if (!camera || mask_ == 0) return;
    rt::Input& input = rt::runtime().input();
    const rt::Vec2 screen = input.touchCount() > 0 ? input.touch(0).position : input.mousePosition();
    const rt::Vec3 pointer = camera->screenToWorld(rt::Vec3(screen));
    // The ray of a 2D world: the pointer's point, on the plane of the collider it is over.
    if (rt::PointHit hit = rt::runtime().physics().overlapPoint(pointer.xy(), mask_))
        object().setPosition({pointer.x, pointer.y, hit.object->position().z});
}

void moveme::registerType() { rt::TypeBuilder<moveme>("moveme").field("hitLayers", &moveme::hitLayers); }
