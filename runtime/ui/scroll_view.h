// A vertical scrolling area. Dragging anywhere on it (its background, a row, a
// button of a row: the drag reaches it from whatever is below it) moves the
// content up and down with the pointer, clamped so that the content's top
// never comes below the viewport's top and its bottom never above the
// viewport's bottom; content shorter than the viewport stays at the top.
// Nothing glides on after the pointer lifts.
//
// Normalised position: 1 with the content's top at the viewport's top, 0 with
// its bottom at the viewport's bottom, linear between; 1 while the content
// fits. The "normalizedPosition" of content is where it starts, applied at
// its first frame (once layout groups have fitted the content) unless code
// has set a position by then.
//
// The content is usually a child of the viewport, anchored and pivoted at its
// top, with a VerticalLayoutGroup that fits its height to its rows; the
// viewport (this object unless viewport names another) carries a RectMask.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/ui/pointer_handlers.h"

namespace rt {

class RectTransform;

class ScrollView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle

    float normalizedPosition() const;
    void setNormalizedPosition(float position);
    // How far the content can move: its height beyond the viewport's, in the
    // units of the content's parent; 0 when it fits or there is no content.
    float scrollRange() const;
    bool isDragging() const { return dragging_; }

    void onStart() override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void onDisable() override { dragging_ = false; }

private:
    friend void registerUiTypes();

    struct Extent {
        float scrolled = 0;  // content top above the viewport top
        float range = 0;     // scrollRange()
    };
    // False without content or viewport.
    bool measure(Extent& out) const;
    float pointerHeight(Vec2 screenPoint) const;  // in the content's parent units
    void scrollTo(float scrolled, const Extent& now);

    float startPosition_ = 1;
    bool positionSet_ = false;  // by code, before the first frame
    bool dragging_ = false;
    float dragStartScrolled_ = 0;
    float dragStartPointer_ = 0;
};

}  // namespace rt
