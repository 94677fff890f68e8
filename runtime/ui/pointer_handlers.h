// What interface elements hear from the pointers (the mouse and each finger).
// A component takes part by deriving from Component and from the handler
// classes of the events it wants:
//
//   class Basket : public rt::Component, public rt::DropHandler {
//       void onDrop(const rt::PointerEvent& e) override { ... e.dragged ... }
//   };
//
// Who hears what. A press hit-tests the canvases (pointer_hits.h); an event
// then goes to the nearest object, from the element hit upwards through its
// ancestors, that has an active, enabled component handling that kind, and to
// every such component on that object.
//   onPointerDown   when the pointer goes down
//   onPointerUp     when it goes up (or its touch is cancelled), wherever it
//                   is then, to the nearest PointerUpHandler from the element
//                   pressed
//   onPointerClick  when it goes up over the same click handler that was
//                   found at the press, without a drag in between
//   onBeginDrag     once the pointer is kDragThresholdPixels from where it
//                   went down, to the dragged element: the nearest object
//                   with a DragHandler from the element pressed (an element
//                   without one is not dragged); no click follows
//   onDrag          each frame the pointer moves while dragging, to it
//                   (also on the frame the drag begins)
//   onDrop          when a drag ends, to the nearest DropHandler from the
//                   element under the pointer then (the dragged element
//                   included if pointer hits still see it: a dragged copy is
//                   usually made transparent to them)
//   onEndDrag       when a drag ends, to the dragged element
// On a release the order is up, click, drop, end of drag. A cancelled touch
// ends its drag without a click or a drop.
//
// Events are dispatched once per frame, right after the input phase, before
// starts and any onUpdate (Phase::Input). Handlers may change or destroy
// anything: handlers gone or switched off by their turn are skipped.
#pragma once

#include "runtime/input/input.h"
#include "runtime/math/vec.h"

namespace rt {

class Object;

// How far a pressed pointer moves, in screen pixels, before a drag begins.
inline constexpr float kDragThresholdPixels = 10;

struct PointerEvent {
    int pointerId = Input::kMouse;  // the finger id of a touch, or Input::kMouse
    Vec2 position;                  // screen pixels, origin bottom-left, y up
    Vec2 delta;                     // moved since the previous frame's event of this pointer
    Vec2 pressPosition;             // where it went down
    // Valid during the call only.
    Object* hovered = nullptr;  // the front-most element hit under the pointer now; none over nothing
    Object* pressed = nullptr;  // the element hit when it went down
    Object* dragged = nullptr;  // the element being dragged; none without a drag
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEvent& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& event) = 0;
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(const PointerEvent& event) = 0;
};

}  // namespace rt
