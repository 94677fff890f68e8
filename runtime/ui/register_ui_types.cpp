/*
 * Binds the type and field names used in content to the interface components and their members,
 * one builder chain for each type, with the text labels registering themselves at the end.
 */
#include "runtime/ui/register_ui_types.h"

#include "runtime/objects/event.h"
#include "runtime/objects/type_builder.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_view.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/vertical_layout_group.h"

namespace rt {

// RectTransform and ScrollView name this function as a friend because the chains take pointers to
// their private members.
void registerUiTypes()
{
    // These fields bind to the members and not to the setters, which would place the object at
    // once; onCreate does the first placement. The record of the last placement is left out, being
    // run-time state.
    TypeBuilder<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
    TypeBuilder<Canvas>("Canvas")
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortingOrder", &Canvas::sortingOrder);
    // The content name is Image, while the class is UiImage. Hit testing reads raycastTarget on
    // enabled images only.
    TypeBuilder<UiImage>("Image")
        .field("picture", &UiImage::picturePath_)
        .field("color", &UiImage::color)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillClockwise", &UiImage::fillClockwise)
        .field("fillAmount", &UiImage::fillAmount)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("raycastTarget", &UiImage::raycastTarget);
    TypeBuilder<Button>("Button")
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
    // With blocksRaycasts off, an enabled group takes its object and everything below it out of
    // hit testing.
    TypeBuilder<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // normalizedPosition binds to startPosition_, which leaves positionSet_ false, so that onStart
    // still applies the value.
    TypeBuilder<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("normalizedPosition", &ScrollView::startPosition_);
    // No fields: hit testing asks only whether an enabled mask is present.
    TypeBuilder<RectMask>("RectMask");
    TypeBuilder<VerticalLayoutGroup>("VerticalLayoutGroup")
        .field("spacing", &VerticalLayoutGroup::spacing)
        .field("paddingTop", &VerticalLayoutGroup::paddingTop)
        .field("paddingBottom", &VerticalLayoutGroup::paddingBottom)
        .field("fitHeight", &VerticalLayoutGroup::fitHeight);
    // Registers TextLabel as well, as the base of RichTextLabel.
    RichTextLabel::registerType();
}

}  // namespace rt
