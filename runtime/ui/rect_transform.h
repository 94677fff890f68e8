// The rectangle of a user-interface element, laid out in its parent's
// rectangle. Every object of a canvas carries one; objects without one are not
// part of the interface (neither drawn nor hit), nor is anything below them.
//
// Layout, in the parent's local units (canvas units, see canvas.h):
//   anchors    anchorMin and anchorMax are fractions (0..1) of the parent's
//              rectangle; equal anchors pin a point, different ones stretch
//   size       parent size x (anchorMax - anchorMin) + sizeDelta
//   pivot      the point of the element, as a fraction of its own rectangle
//              from the bottom-left corner, that the position places and that
//              rotation and scale turn about
//   anchoredPosition   the pivot's offset from the anchor reference point,
//              the point within the anchors at the pivot's fractions
// With anchors (1, 1), pivot (1, 1) and anchoredPosition (-20, -20) an element
// keeps its top-right corner 20 units from the parent's, whatever the screen.
//
// The object's transform carries the result: its local position is the
// pivot's place relative to the parent's pivot, so the world position of any
// element is its pivot in screen pixels (origin at the bottom-left corner, y
// up, the space of rt::Input). Moving the object (a tween, setPosition,
// re-parenting that keeps the world position) moves the anchored position with
// it; a change of the parent's rectangle (a new screen size) keeps the
// anchored position and moves the object. Object rotation and scale apply
// about the pivot, to drawing and to pointer hits alike.
#pragma once

#include <array>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/ui/rect.h"

namespace rt {

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 sizeDelta);
    // Sets sizeDelta so that the element is `size` units large in its current parent.
    void setSize(Vec2 size);

    // The element's rectangle in its own local units, relative to its pivot
    // (the pivot is at (0, 0)).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The rectangle of the parent element; empty at the origin when there is none.
    Rect parentRect() const;
    // The rectangle it has within a parent of rectangle `parentRect`.
    Rect rectIn(const Rect& parentRect) const;
    // The point of `parentRect` that the anchored position is measured from.
    Vec2 anchorReference(const Rect& parentRect) const;

    // Screen pixels: the corners (bottom-left, top-left, top-right,
    // bottom-right) through the object's world transform, their bounding box,
    // and whether a screen point falls inside the turned, scaled rectangle.
    std::array<Vec2, 4> screenCorners() const;
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 screenPoint) const;
    // A screen point in the element's local units, relative to its pivot.
    Vec2 screenToLocal(Vec2 screenPoint) const;

    // Writes the layout into the object's transform for `parentRect` (the
    // parent's current rectangle). The interface system does this every frame;
    // the setters above do it at once.
    void place(const Rect& parentRect);

    void onCreate() override;

private:
    friend void registerUiTypes();

    // anchoredPosition, taking in moves of the object made since the last placement.
    Vec2 currentAnchoredPosition(const Rect& parentRect) const;
    void writePlacement(const Rect& parentRect);
    void placeChildren();
    bool drivenByCanvas() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};

    // The last placement written into the transform: the local position, the
    // anchor reference point it was measured from, and under which parent.
    bool placed_ = false;
    Vec2 placedLocal_;
    Vec2 placedReference_;
    HandleId placedParent_;
};

}  // namespace rt
