// A clickable element. onClick runs when a pointer clicks it (a press and a
// release over it without a drag, pointer_handlers.h) while it is
// interactable and no canvas group above it switches interaction off. A
// button that does not react still takes the pointer (pointer_hits.h).
//
// It tints its target graphic (the Image on its own object unless
// targetGraphic names another) through the image's tint, leaving the image's
// colour to fades: pressedColor while a pointer holds it down, disabledColor
// while it cannot be used, normalColor otherwise. The tint follows at the late
// update of each frame.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/event.h"
#include "runtime/objects/handle.h"
#include "runtime/ui/pointer_handlers.h"

namespace rt {

class UiImage;

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    Event onClick;
    bool interactable = true;
    Ref<UiImage> targetGraphic;  // none: the Image on this object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, and so is every canvas group above it.
    bool isInteractable() const;
    // Some pointer went down on it and has not come up.
    bool isPressed() const { return presses_ > 0; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;

    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    UiImage* target() const;

    int presses_ = 0;  // pointers holding it down
};

}  // namespace rt
