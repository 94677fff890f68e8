/*
 * Runs a one-finger drag as a small state machine driven by onUpdate. A new touch on a "Draggable"
 * object goes to touchBegan, which decides whether the drag starts; later frames pass that
 * finger's moves to touchMoved and its release to touchEnd. The outcome depends on the item's
 * `solved` and `onContainer` flags, which other code must set before the release is handled.
 */
#include "games/framework/draggable_game.h"

#include "core/app_manager.h"
#include "games/framework/draggable_game_item.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

namespace {
// Looks the finger up by id because its index may change as other touches come and go; null means
// that it is no longer reported.
const rt::Touch* touchOfFinger(const rt::Input& input, int fingerId)
{
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).fingerId == fingerId) return &input.touch(i);
    return nullptr;
}
}  // namespace

void DraggableGame::onUpdate()
{
    if (AppManager::gameInPause || !playing) return;
    const rt::Input& input = rt::runtime().input();
    if (!dragging) {
        // A drag starts only when a lone touch has just begun, so a finger sliding onto an item
        // does not pick it up.
        if (input.touchCount() != 1 || input.touch(0).phase != rt::TouchPhase::Began) return;
        const rt::Touch& touch = input.touch(0);
        rt::log::info("Touch began. Layer Mask: " + std::to_string(layerMask));
        const rt::PointHit hit = rt::runtime().physics().overlapPoint(worldPointOf(touch.position), layerMask);
        if (hit && hit.object->tag() == "Draggable") touchBegan(*hit.object);
        // touchBegan may refuse the item, for example a solved one; the finger is remembered only
        // for an accepted drag.
        if (!dragging) return;
        dragFinger_ = touch.fingerId;
    }
    const rt::Touch* touch = touchOfFinger(input, dragFinger_);
    if (!touch) {
        // The finger went without a release this frame could see: let go where the item is.
        touchEnd();
        dragging = false;
        return;
    }
    const bool released = touch->phase == rt::TouchPhase::Ended || touch->phase == rt::TouchPhase::Cancelled;
    // Ended also moves the item, so the release is judged at the last finger position; Cancelled
    // leaves the item where it was.
    if (touch->phase == rt::TouchPhase::Moved || touch->phase == rt::TouchPhase::Ended)
        touchMoved(worldPointOf(touch->position));
    // `dragging` is read again because an override of touchMoved may already have ended the drag.
    if (dragging && released) {
        touchEnd();
        dragging = false;
    }
}

DraggableGameItem* DraggableGame::draggedItem() const
{
    rt::Object* item = toDrag.get();
    return item ? item->getComponent<DraggableGameItem>() : nullptr;
}

void DraggableGame::touchBegan(rt::Object& touchedItem)
{
    auto* item = touchedItem.getComponent<DraggableGameItem>();
    if (!item) {
        rt::log::error("The object " + touchedItem.name() + " is tagged Draggable but has no DraggableGameItem");
        return;
    }
    if (item->solved) return;
    toDrag = &touchedItem;
    dragging = true;
    item->dragging = true;
}

void DraggableGame::touchMoved(rt::Vec2 position)
{
    if (rt::Object* item = toDrag.get()) item->setPosition({position.x, position.y, 0});
}

// `solved` is tested before `onContainer`, so a solved item counts as correct whatever the other
// flag says. In this base class both remaining branches send the item back; isWrong is a separate
// step for games to override.
void DraggableGame::touchEnd()
{
    DraggableGameItem* item = draggedItem();
    if (!item) return;
    item->dragging = false;
    if (item->solved)
        startSequence("isCorrect", isCorrect());
    else if (item->onContainer)
        isWrong();
    else
        callWrongTransition();
}

rt::Sequence DraggableGame::isCorrect()
{
    rt::log::info("is Correct!");
    co_await rt::nextFrame();
}

void DraggableGame::isWrong()
{
    rt::log::info("is Wrong! In DraggableGame!");
    callWrongTransition();
}

void DraggableGame::callWrongTransition()
{
    if (DraggableGameItem* item = draggedItem()) item->wrongTransition();
}

void DraggableGame::registerType() { rt::TypeBuilder<DraggableGame>("DraggableGame").base<Games>(); }
