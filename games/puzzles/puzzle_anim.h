// An animated piece puzzle whose picture comes alive: pieces belong to named
// animation groups, and when the last piece of a group snaps in that group's
// animation (a child of `animations` of the same name) starts, the pieces and
// background pictures it replaces vanish and stars burst. The child "final"
// plays when the whole picture is done. The pieces carry their own PuzzleItem.
#pragma once

#include <string>

#include "games/framework/draggable_game.h"
#include "runtime/math/vec.h"

class PuzzleItem;

class PuzzleAnim : public DraggableGame {
public:
    rt::Ref<rt::Object> itemsContainer;
    rt::Ref<rt::Object> backgroundHintContanier;  // optional
    rt::Vec3 showPiecePosition;                   // local
    rt::Vec3 outOfBoundsPosition;                 // world
    rt::Ref<rt::Object> animations;               // one child per group, and optionally "final"
    float correctDistangeRange = 1;
    float magnitude = 0;
    rt::Ref<rt::Object> draggable;
    rt::Ref<rt::Object> hint;
    // Optional: what the offered piece lies on (a tray beside the board); it goes
    // when no piece is left, so that a finished picture has no empty place beside it.
    rt::Ref<rt::Object> tray;
    int currentValue = -1;
    float hintTime = 3;
    float currentTime = 0;
    float delayBeforeGameOver = 4;

    void updatePiecesFinalPosition();
    void createNewFindable();
    void createHint();
    bool checkAnimationCompleted(const std::string& name);
    void enableAnimation(const std::string& animname);
    void hideAnimationPiece(const std::string& animmame);
    void disableNoFinalAnimations();
    void showStars(rt::Object* target);
    void gameOver() override;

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

private:
    rt::Sequence waitAndCreateNew();
    rt::Sequence waitAndGameOver();
    PuzzleItem* currentItem() const;
};
