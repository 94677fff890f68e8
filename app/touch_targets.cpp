/*
 * Collects screen points worth touching in two passes over the live components, both appending to
 * one list. Colliders are filtered by the controllers' layer masks and projected through the main
 * camera; buttons already have screen corners and are confirmed by a raycast. Points off the
 * screen are dropped in both passes.
 */
#include "app/touch_targets.h"

#include "navigation/home_view_controller.h"
#include "navigation/world_scene_controller.h"
#include "runtime/camera/camera.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/runtime.h"
#include "runtime/ui/button.h"
#include "runtime/ui/pointer_hits.h"
#include "runtime/ui/rect_transform.h"

namespace {

bool onScreen(rt::Runtime& runtime, rt::Vec2 p)
{
    return p.x >= 0 && p.y >= 0 && p.x <= float(runtime.screenWidth()) && p.y <= float(runtime.screenHeight());
}

// The layers that a live controller hit-tests touches on.
rt::LayerMask touchableLayers(rt::Runtime& runtime)
{
    // The masks of the enabled controllers are joined; with none enabled the result stays 0 and
    // addColliders adds nothing.
    rt::LayerMask mask = 0;
    for (HomeViewController* home : runtime.findAllActive<HomeViewController>())
        if (home->isActiveAndEnabled()) mask |= home->mask;
    for (WorldSceneController* world : runtime.findAllActive<WorldSceneController>())
        if (world->isActiveAndEnabled()) mask |= world->mask;
    return mask;
}

// The object itself counts as within; a null object, as from a raycast that hit nothing, gives
// false.
bool isWithin(const rt::Object* object, const rt::Object& ancestor)
{
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

void addColliders(rt::Runtime& runtime, std::vector<TouchTarget>& out)
{
    const rt::LayerMask mask = touchableLayers(runtime);
    rt::Camera* camera = rt::Camera::main();
    if (!camera || mask == 0) return;
    for (rt::Collider2D* collider : runtime.findAllActive<rt::Collider2D>()) {
        // A mask has one bit per layer: layer 3 is tested with 1 << 3, which is 8.
        if (!collider->isActiveAndEnabled() || (mask & (rt::LayerMask(1) << collider->layer())) == 0) continue;
        const rt::Vec2 centre = collider->bounds().center();
        const rt::Vec3 p = camera->worldToScreen({centre.x, centre.y, 0});
        if (onScreen(runtime, {p.x, p.y}))
            out.push_back({TouchTarget::Kind::Collider, {p.x, p.y}, collider->object().name()});
    }
}

void addButtons(rt::Runtime& runtime, std::vector<TouchTarget>& out)
{
    for (rt::Button* button : runtime.findAllActive<rt::Button>()) {
        auto* rect = button->object().getComponent<rt::RectTransform>();
        if (!rect || !button->isActiveAndEnabled() || !button->isInteractable()) continue;
        const std::array<rt::Vec2, 4> c = rect->screenCorners();
        // The midpoint of two opposite corners: (100, 40) and (300, 100) give (200, 70).
        const rt::Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        // The topmost hit may be a child of the button, such as its label, so the hit's parents
        // are searched for the button.
        if (onScreen(runtime, centre) && isWithin(rt::ui::raycast(centre), button->object()))
            out.push_back({TouchTarget::Kind::Button, centre, button->object().name()});
    }
}

}  // namespace

std::vector<TouchTarget> touchTargets(rt::Runtime& runtime)
{
    std::vector<TouchTarget> targets;
    addColliders(runtime, targets);
    addButtons(runtime, targets);
    return targets;
}
