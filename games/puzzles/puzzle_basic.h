// A picture cut into pieces: the template authors every piece at its place;
// the pieces are parked out of view and offered one at a time, in random
// order, at a presentation point. Released near its place a piece snaps in;
// elsewhere it flies away and another piece is offered. A ghost of the piece
// shows its place after a while.
#pragma once

#include "games/framework/draggable_game.h"
#include "runtime/math/vec.h"

class PuzzleItem;

class PuzzleBasic : public DraggableGame {
public:
    rt::Ref<rt::Object> itemsContainer;           // every child is a piece, at its solved local position
    rt::Ref<rt::Object> backgroundHintContanier;  // the animated variant's background pictures
    rt::Vec3 showPiecePosition{5.52f, 4.14f, 0};  // local, where a new piece is presented
    rt::Vec3 outOfBoundsPosition{25, 0, 0};       // world, where waiting pieces are parked
    float correctDistangeRange = 1;               // local units
    float magnitude = 0;
    rt::Ref<rt::Object> draggable;  // the piece offered now
    rt::Ref<rt::Object> hint;       // the ghost at the current piece's place
    // Optional: what the offered piece lies on (a tray beside the board); it goes
    // when no piece is left, so that a finished picture has no empty place beside it.
    rt::Ref<rt::Object> tray;
    int currentValue = -1;
    float currentTime = 0;  // seconds the current piece has been playable
    bool hintEnabled = true;

    void UpdatePiecesFinalPosition();
    virtual void createNewFindable();
    void createHint();
    virtual void correctActions(PuzzleItem& itemData);
    void ShowStarsAfterPieceCorrect(rt::Object* target);

    void touchBegan(rt::Object& touchedItem) override;
    void touchMoved(rt::Vec2 position) override;
    void touchEnd() override;
    void isWrong() override;
    rt::Object* offeredPiece() const override;
    std::optional<rt::Vec3> offeredPieceHome() const override;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    static void registerType();

protected:
    rt::Sequence isCorrect() override;
    rt::Sequence waitAndCreateNew();
    PuzzleItem* currentItem() const;
};
