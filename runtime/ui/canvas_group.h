// Settings over a whole subtree of the interface: an opacity that multiplies
// into every graphic below it (nested groups multiply), whether the buttons
// below it react, and whether pointer hits see anything below it. Fading a
// panel fades its group (a fade step sets the group's alpha, fadeable.h).
#pragma once

#include "runtime/objects/component.h"
#include "runtime/tweens/fadeable.h"

namespace rt {

class Object;

class CanvasGroup : public Component, public Fadeable {
public:
    float alpha = 1;             // 0..1
    bool interactable = true;    // off: buttons below do nothing
    bool blocksRaycasts = true;  // off: pointers pass through everything below

    float opacity() const override { return alpha; }
    void setOpacity(float opacity) override { alpha = opacity; }

    // The product of the alphas of the enabled groups on `object` and its ancestors.
    static float alphaAt(const Object& object);
    // No enabled group on `object` or its ancestors switches interaction off.
    static bool interactableAt(const Object& object);
};

}  // namespace rt
