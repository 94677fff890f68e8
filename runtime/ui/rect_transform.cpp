/*
 * Turns anchors, pivot, size and anchored position into the object's local position, and reads
 * moves made directly on the object back into the anchored position. The anchor and pivot setters
 * take in such a move, change the field, write the placement, then lay out the children. Each
 * write records the local position, reference point and parent, against which the next read
 * detects a move. An object driven by its own enabled root canvas is not written here, but its
 * children are.
 */
#include "runtime/ui/rect_transform.h"

#include "runtime/objects/object.h"
#include "runtime/ui/canvas.h"

namespace rt {

namespace {
Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Without a parent this gives the default id, so two placements at the top level count as under
// the same parent.
HandleId parentId(const Object& object) { return object.parent() ? object.parent()->handleId() : HandleId{}; }
}  // namespace

void RectTransform::setAnchorMin(Vec2 anchor) { setAnchors(anchor, anchorMax_); }

void RectTransform::setAnchorMax(Vec2 anchor) { setAnchors(anchorMin_, anchor); }

void RectTransform::setAnchors(Vec2 min, Vec2 max)
{
    const Rect parent = parentRect();
    // Must come before the anchors change: a move under a new parent is measured from the
    // reference point the old anchors give.
    anchoredPosition_ = currentAnchoredPosition(parent);
    anchorMin_ = min;
    anchorMax_ = max;
    if (!drivenByCanvas()) writePlacement(parent);
    placeChildren();
}

void RectTransform::setPivot(Vec2 pivot)
{
    const Rect parent = parentRect();
    anchoredPosition_ = currentAnchoredPosition(parent);
    pivot_ = pivot;
    if (!drivenByCanvas()) writePlacement(parent);
    // The pivot is the origin of local space, so the children's reference points shift with it: at
    // width 100, pivot x from 0.5 to 0 turns -50..50 into 0..100.
    placeChildren();
}

Vec2 RectTransform::anchoredPosition() const { return currentAnchoredPosition(parentRect()); }

void RectTransform::setAnchoredPosition(Vec2 position)
{
    // Replaces any move not yet taken in. Children need no new layout, since the rectangle
    // relative to the pivot stays the same.
    anchoredPosition_ = position;
    if (!drivenByCanvas()) writePlacement(parentRect());
}

void RectTransform::setSizeDelta(Vec2 sizeDelta)
{
    // The reference point does not depend on sizeDelta, so this object's own position stands and
    // only the children are placed again.
    sizeDelta_ = sizeDelta;
    placeChildren();
}

// The inverse of rectIn: in a parent 400 wide with anchors 0.25 to 0.75, a width of 300 gives a
// delta of 300 - 200 = 100.
void RectTransform::setSize(Vec2 size) { setSizeDelta(size - times(parentRect().size(), anchorMax_ - anchorMin_)); }

Rect RectTransform::rect() const { return rectIn(parentRect()); }

Rect RectTransform::parentRect() const
{
    // Only the direct parent counts; if it has no RectTransform, anchors span an empty rectangle
    // and the size is sizeDelta alone.
    const Object* parent = object().parent();
    const RectTransform* parentTransform = parent ? parent->getComponent<RectTransform>() : nullptr;
    return parentTransform ? parentTransform->rect() : Rect{};
}

std::array<Vec2, 4> RectTransform::screenCorners() const
{
    const Rect r = rect();
    const Object& o = object();
    return {o.transformPoint({r.min.x, r.min.y, 0}).xy(), o.transformPoint({r.min.x, r.max.y, 0}).xy(),
            o.transformPoint({r.max.x, r.max.y, 0}).xy(), o.transformPoint({r.max.x, r.min.y, 0}).xy()};
}

Rect RectTransform::screenRect() const
{
    const std::array<Vec2, 4> corners = screenCorners();
    // Starts from a real corner, so that the origin is not drawn into the box.
    Rect box{corners[0], corners[0]};
    for (Vec2 c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const
{
    // A collapsed element (scaled to zero, as a pop-in tween starts) maps every
    // screen point onto its pivot; it covers nothing.
    const Vec3 scale = object().lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return rect().contains(screenToLocal(screenPoint));
}

Vec2 RectTransform::screenToLocal(Vec2 screenPoint) const
{
    return object().inverseTransformPoint({screenPoint.x, screenPoint.y, 0}).xy();
}

void RectTransform::place(const Rect& parentRect)
{
    if (drivenByCanvas()) return;
    anchoredPosition_ = currentAnchoredPosition(parentRect);
    writePlacement(parentRect);
}

void RectTransform::onCreate() { place(parentRect()); }

Vec2 RectTransform::anchorReference(const Rect& parentRect) const
{
    // Anchors 0.25 to 0.75 with pivot 1 give 0.75; in a parent spanning -200..200 that is -200 +
    // 300 = 100.
    const Vec2 fraction = anchorMin_ + times(anchorMax_ - anchorMin_, pivot_);
    return parentRect.min + times(parentRect.size(), fraction);
}

Rect RectTransform::rectIn(const Rect& parentRect) const
{
    const Vec2 size = times(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    const Vec2 min = times(pivot_, size) * -1.0f;
    return {min, min + size};
}

// A local position that differs from the one last written was set by someone
// else. Under the same parent it is measured from the reference point of that
// placement, so a move made before a resize keeps its meaning; under a new
// parent (re-parented keeping the world position) from the new parent's.
// An unchanged local position under a new parent (re-parented keeping the
// local placement) keeps the anchored position.
Vec2 RectTransform::currentAnchoredPosition(const Rect& parentRect) const
{
    if (!placed_) return anchoredPosition_;
    const Vec2 local = object().localPosition().xy();
    // An exact comparison of x and y; z takes no part in the layout.
    if (local == placedLocal_) return anchoredPosition_;
    const bool sameParent = placedParent_ == parentId(object());
    // Placed at 60 from reference 50, then moved to 70, the offset is 20; if the parent's resize
    // puts the reference at 80, the next placement is at 100.
    return local - (sameParent ? placedReference_ : anchorReference(parentRect));
}

void RectTransform::writePlacement(const Rect& parentRect)
{
    const Vec2 reference = anchorReference(parentRect);
    const Vec2 local = reference + anchoredPosition_;
    object().setLocalPosition({local.x, local.y, object().localPosition().z});
    placed_ = true;
    placedLocal_ = local;
    placedReference_ = reference;
    placedParent_ = parentId(object());
}

void RectTransform::placeChildren()
{
    const Rect own = rect();
    const Object& o = object();
    for (int i = 0; i < o.childCount(); ++i) {
        if (auto* child = o.child(i)->getComponent<RectTransform>()) {
            // Parent before child, down the tree. An object without a RectTransform ends the
            // descent, so nothing below it is placed.
            child->place(own);
            child->placeChildren();
        }
    }
}

bool RectTransform::drivenByCanvas() const
{
    const Canvas* canvas = object().getComponent<Canvas>();
    return canvas && canvas->enabled() && canvas->isRoot();
}

}  // namespace rt
