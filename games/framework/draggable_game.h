// A game whose items follow the finger: a touch that begins on an item tagged
// "Draggable" picks it up, the item follows that finger wherever it goes, and
// the release is judged by the concrete game (or sends the item back).
#pragma once

#include <optional>

#include "games/framework/games.h"
#include "runtime/math/vec.h"
#include "runtime/time/sequence.h"

class DraggableGameItem;

class DraggableGame : public Games {
public:
    bool dragging = false;
    rt::Ref<rt::Object> toDrag;

    virtual void touchBegan(rt::Object& touchedItem);
    // `position` is a world point.
    virtual void touchMoved(rt::Vec2 position);
    virtual void touchEnd();
    virtual void isWrong();
    virtual void callWrongTransition();

    // The piece the game offers now and the world point of its place, for
    // scripts that play the game without screen coordinates; none between turns.
    virtual rt::Object* offeredPiece() const { return nullptr; }
    virtual std::optional<rt::Vec3> offeredPieceHome() const { return std::nullopt; }

    void onUpdate() override;
    static void registerType();

protected:
    virtual rt::Sequence isCorrect();
    DraggableGameItem* draggedItem() const;

private:
    // The finger that picked the item up: only it moves and releases it, so a
    // second finger neither steals nor drops the drag.
    int dragFinger_ = 0;
};
