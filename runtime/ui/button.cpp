/*
 * Counts the pointers holding the button, fires onClick, and at each late update picks one of
 * three tints for the target image. Presses are counted only while the button is interactable.
 */
#include "runtime/ui/button.h"

#include "runtime/objects/object.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/ui_image.h"

namespace rt {

bool Button::isInteractable() const { return interactable && CanvasGroup::interactableAt(object()); }

void Button::onPointerDown(const PointerEvent&)
{
    if (isInteractable()) ++presses_;
}

void Button::onPointerUp(const PointerEvent&)
{
    // A release can come without a counted press, as when the button was not interactable at the
    // press or was disabled since.
    if (presses_ > 0) --presses_;
}

void Button::onPointerClick(const PointerEvent&)
{
    if (isInteractable()) onClick.invoke();
}

// A copy made while the original was held starts unpressed.
void Button::onEnable() { presses_ = 0; }

void Button::onLateUpdate()
{
    // Not being interactable wins over being held.
    if (UiImage* image = target())
        image->setTint(!isInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

void Button::onDisable()
{
    presses_ = 0;
    if (UiImage* image = target()) image->setTint({1, 1, 1, 1});
}

UiImage* Button::target() const
{
    if (UiImage* named = targetGraphic.get()) return named;
    return object().getComponent<UiImage>();
}

}  // namespace rt
