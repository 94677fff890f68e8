/*
 * Combines the enabled groups from an object up to the top of its tree: alphas multiply, and a
 * single group with interaction off is enough to end the walk.
 */
#include "runtime/ui/canvas_group.h"

#include "runtime/objects/object.h"
#include "runtime/ui/detail/enabled_components.h"

namespace rt {

float CanvasGroup::alphaAt(const Object& object)
{
    // Groups of 0.5 and 1.7 give 0.5, as 1.7 is clamped to 1.
    float alpha = 1;
    for (const Object* o = &object; o; o = o->parent())
        ui::detail::forEachEnabled<CanvasGroup>(*o, [&](const CanvasGroup& g) { alpha *= clamp01(g.alpha); });
    return alpha;
}

bool CanvasGroup::interactableAt(const Object& object)
{
    bool interactable = true;
    for (const Object* o = &object; o && interactable; o = o->parent())
        ui::detail::forEachEnabled<CanvasGroup>(*o, [&](const CanvasGroup& g) { interactable &= g.interactable; });
    return interactable;
}

}  // namespace rt
