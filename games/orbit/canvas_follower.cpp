/*
 * Moves its own object to the target's screen point, as the main camera sees it; with no target or
 * no camera the element stays where it was.
 */
#include "games/orbit/canvas_follower.h"

#include "runtime/camera/camera.h"
#include "runtime/objects/type_builder.h"

void CanvasFollower::onLateUpdate()
{
    const rt::Object* followed = target.get();
    const rt::Camera* camera = rt::Camera::main();
    if (!followed || !camera) return;
    // Below a canvas, world positions are screen pixels.
    const rt::Vec3 screen = camera->worldToScreen(followed->position());
    object().setPosition({screen.x, screen.y, 0});
}

void CanvasFollower::registerType()
{
    rt::TypeBuilder<CanvasFollower>("CanvasFollower").field("target", &CanvasFollower::target);
}
