/*
 * Moves a piece in and out with two local-space tweens, kept so that each can be stopped.
 * ShowPiece starts the move in, stopShowing ends it, and wrongTransition replaces it with the
 * flight back to initialPosition, which must be set beforehand.
 */
#include "games/puzzles/puzzle_item.h"

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void PuzzleItem::ShowPiece(rt::Vec3 position)
{
    object().setActive(true);
    // A piece drawn again at once may still be flying back. That tween is ended first, or two
    // would write the same position.
    if (returning_.isRunning()) {
        returning_.stop();
        object().setLocalPosition(initialPosition);
    }
    showing_ = rt::runtime().tweens().chain(object()).move({.from = object().localPosition(),
                                                            .to = position,
                                                            .duration = 0.6f,
                                                            .ease = rt::Ease::InOutBack,
                                                            .space = rt::Space::Local});
}

void PuzzleItem::stopShowing()
{
    if (showing_.isRunning()) showing_.stop();
}

void PuzzleItem::wrongTransition()
{
    // A quick release can come before the move in has ended, and it must not pull against the
    // flight back.
    stopShowing();
    rt::log::info("Draggable Item wrong Transition");
    // Local at both ends: the piece goes back to its parked place in its own
    // container, wherever the container sits in the world.
    returning_ = rt::runtime().tweens().chain(object()).move(
        {.from = object().localPosition(), .to = initialPosition, .duration = 0.2f, .space = rt::Space::Local});
}

void PuzzleItem::registerType()
{
    rt::TypeBuilder<PuzzleItem>("PuzzleItem")
        .base<DraggableGameItem>()
        .field("isBorder", &PuzzleItem::isBorder)
        .field("animationName", &PuzzleItem::animationName)
        .field("hideOnCompleteAnimation", &PuzzleItem::hideOnCompleteAnimation)
        .field("hideOnAnimation", &PuzzleItem::hideOnAnimation);
}
