// One item of a sorting game (drag-to-containers, fill-the-gaps), attached by
// the game. A drag leaves the item hidden in its place and moves a copy of it,
// "DraggingElement", one to one with the pointer; the copy is transparent to
// pointer hits, so the drop reaches the target under it. A drop on the item's
// own target places it (the game's own way, OkTransition); any other drop, or
// a release over no target, sends the copy back to the item in 0.2 s, and the
// item shows again.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/pointer_handlers.h"

class SortingGame;

class SortingElement : public rt::Component,
                       public rt::BeginDragHandler,
                       public rt::DragHandler,
                       public rt::EndDragHandler {
public:
    rt::Vec2 oldPointerPostion;  // screen pixels, where the drag began
    rt::TweenChain transitionMove;
    float newX = 0;
    float newY = 0;
    rt::Vec3 originalPosition;  // the item's world position when the drag began
    rt::Ref<rt::Object> clone;
    rt::Ref<rt::Object> container;  // the item's target; none: every drop is wrong
    bool dropped = false;           // a drop has been handled for the current drag
    rt::Ref<SortingGame> game;

    void onBeginDrag(const rt::PointerEvent& event) override;
    void onDrag(const rt::PointerEvent& event) override;
    void onEndDrag(const rt::PointerEvent& event) override;
    void Dropped(rt::Object& target);
    void ReturnToOrginalPosition();
    void TransitionCompleted();
    void HideMe();
    void ShowMe();
    // The copy's way into the item's target, ending in TransitionOKCompleted.
    virtual void OkTransition() = 0;
    virtual void TransitionOKCompleted() = 0;

    static void registerType();

protected:
    // The game, looked up among the loaded scenes when the one given is gone.
    SortingGame* sortingGame();
    virtual SortingGame* findGame() const = 0;
};
