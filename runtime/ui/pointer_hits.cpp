#include "runtime/ui/pointer_hits.h"

#include "runtime/objects/object.h"
#include "runtime/runtime.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/detail/enabled_components.h"
#include "runtime/ui/detail/raycast.h"
#include "runtime/ui/detail/ui_state.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"

namespace rt::ui {

namespace detail {

namespace {
// What an object's components say about hits on it and below it.
struct HitTraits {
    const RectTransform* rect = nullptr;
    bool passesThrough = false;  // a canvas group that does not block
    bool masks = false;
    bool target = false;  // a raycast-target image
};

HitTraits traitsOf(const Object& object)
{
    HitTraits t;
    t.rect = object.getComponent<RectTransform>();
    forEachEnabled<CanvasGroup>(object, [&](const CanvasGroup& g) { t.passesThrough |= !g.blocksRaycasts; });
    forEachEnabled<RectMask>(object, [&](const RectMask&) { t.masks = true; });
    forEachEnabled<UiImage>(object, [&](const UiImage& image) { t.target |= image.raycastTarget; });
    return t;
}

// Front to back: children from the last, each before its parent. The point
// comes down the tree in each object's local space, as
// Object::inverseTransformPoint would give it.
Object* hitTree(Object& object, Vec3 inParent, const Rect& parentRect, Vec2 screenPoint)
{
    if (!object.activeInHierarchy()) return nullptr;
    const HitTraits t = traitsOf(object);
    if (!t.rect || t.passesThrough) return nullptr;
    const Vec3 scale = object.localScale();
    // Scaled to nothing (as a pop-in tween starts), it and all below it cover nothing.
    if (scale.x == 0 || scale.y == 0) return nullptr;
    const Vec3 turned = object.localRotation().inverse().rotate(inParent - object.localPosition());
    const Vec3 local{turned.x / scale.x, turned.y / scale.y, scale.z != 0 ? turned.z / scale.z : 0};
    if (t.masks && !t.rect->screenRect().contains(screenPoint)) return nullptr;
    const Rect own = t.rect->rectIn(parentRect);
    for (int i = object.childCount() - 1; i >= 0; --i)
        if (Object* hit = hitTree(*object.child(i), local, own, screenPoint)) return hit;
    return t.target && own.contains(local.xy()) ? &object : nullptr;
}
}  // namespace

Object* raycast(const UiState& ui, Vec2 screenPoint)
{
    const std::vector<Canvas*> canvases = ui.canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Object& root = (*it)->object();
        const RectTransform* rect = root.getComponent<RectTransform>();
        if (!rect) continue;
        const Vec3 point{screenPoint.x, screenPoint.y, 0};
        const Vec3 inParent = root.parent() ? root.parent()->inverseTransformPoint(point) : point;
        if (Object* hit = hitTree(root, inParent, rect->parentRect(), screenPoint)) return hit;
    }
    return nullptr;
}

}  // namespace detail

Object* raycast(Vec2 screenPoint)
{
    if (!Runtime::exists()) return nullptr;
    const detail::UiState* ui = detail::UiState::find(Runtime::current());
    return ui ? detail::raycast(*ui, screenPoint) : nullptr;
}

}  // namespace rt::ui
