/*
 * Turns drags and normalised positions into vertical moves of the content's anchored position.
 * Each operation measures content and viewport afresh, and scrollTo clamps the target and applies
 * the difference. A drag is computed from its starting values and not from the previous frame, so
 * clamped movement leaves no drift.
 */
#include "runtime/ui/scroll_view.h"

#include <algorithm>

#include "runtime/objects/object.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

namespace {
// A point of `element`'s local space in the space of `frame` (the world when none).
float heightIn(const Object* frame, const RectTransform& element, float localY)
{
    const Vec3 world = element.object().transformPoint({0, localY, 0});
    return frame ? frame->inverseTransformPoint(world).y : world.y;
}
}  // namespace

float ScrollView::normalizedPosition() const
{
    Extent e;
    // Also keeps the division below from a zero range when the content fits.
    if (!measure(e) || e.range <= 0) return 1;
    return clamp01(1 - e.scrolled / e.range);
}

void ScrollView::setNormalizedPosition(float position)
{
    // Set before measuring, so that onStart does not replace a position asked for by code, even if
    // nothing could be measured yet.
    positionSet_ = true;
    Extent e;
    if (!measure(e)) return;
    scrollTo((1 - clamp01(position)) * e.range, e);
}

float ScrollView::scrollRange() const
{
    Extent e;
    return measure(e) ? e.range : 0;
}

void ScrollView::onStart()
{
    if (!positionSet_) setNormalizedPosition(startPosition_);
}

void ScrollView::onBeginDrag(const PointerEvent& event)
{
    Extent e;
    if (!measure(e)) return;
    dragging_ = true;
    dragStartScrolled_ = e.scrolled;
    // From where the pointer went down, so that the content keeps to the finger
    // through the drag threshold too.
    dragStartPointer_ = pointerHeight(event.pressPosition);
}

void ScrollView::onDrag(const PointerEvent& event)
{
    Extent e;
    // Disabling the component clears dragging_, so the rest of that drag is ignored until a new
    // one begins.
    if (!dragging_ || !measure(e)) return;
    // Scrolled 40 at the start, pressed at height 200 and now at 230, the target is 70.
    scrollTo(dragStartScrolled_ + pointerHeight(event.position) - dragStartPointer_, e);
}

void ScrollView::onEndDrag(const PointerEvent&) { dragging_ = false; }

// Measured in the content's parent, the space its anchored position moves in.
bool ScrollView::measure(Extent& out) const
{
    const RectTransform* c = content.get();
    const RectTransform* v = viewport ? viewport.get() : object().getComponent<RectTransform>();
    if (!c || !v) return false;
    const Object* frame = c->object().parent();
    const Rect cr = c->rect();
    const Rect vr = v->rect();
    const float contentTop = heightIn(frame, *c, cr.max.y);
    const float contentBottom = heightIn(frame, *c, cr.min.y);
    const float viewTop = heightIn(frame, *v, vr.max.y);
    const float viewBottom = heightIn(frame, *v, vr.min.y);
    out.scrolled = contentTop - viewTop;
    // Content 500 high in a viewport of 200 gives 300; shorter content gives 0, never a negative
    // range, which the clamp in scrollTo relies on.
    out.range = std::max(0.0f, (contentTop - contentBottom) - (viewTop - viewBottom));
    return true;
}

float ScrollView::pointerHeight(Vec2 screenPoint) const
{
    const Object* frame = content ? content->object().parent() : nullptr;
    const Vec3 p{screenPoint.x, screenPoint.y, 0};
    return frame ? frame->inverseTransformPoint(p).y : p.y;
}

void ScrollView::scrollTo(float scrolled, const Extent& now)
{
    const float clamped = std::clamp(scrolled, 0.0f, now.range);
    const Vec2 at = content->anchoredPosition();
    // Callers measure first, which ensures content is set. Adding only the difference works for
    // any anchors: from scrolled 40 to 70, y grows by 30.
    content->setAnchoredPosition({at.x, at.y + clamped - now.scrolled});
}

}  // namespace rt
