// One piece of a piece puzzle: where it belongs, how it comes in and how it
// flies away after a wrong release, and the animation group it belongs to.
#pragma once

#include <string>

#include "games/framework/draggable_game_item.h"
#include "runtime/tweens/tweens.h"

class PuzzleItem : public DraggableGameItem {
public:
    bool isBorder = false;  // a misplaced piece comes back as a priority element
    std::string animationName;
    bool hideOnCompleteAnimation = false;
    bool hideOnAnimation = false;

    // Activates the piece and moves it to `position` (local) in 0.6 s, from its
    // parked place even when it is still on its way back there.
    void ShowPiece(rt::Vec3 position);
    // Back to its parked place in 0.2 s.
    void wrongTransition() override;
    // Ends the move in: the finger has taken the piece.
    void stopShowing();

    static void registerType();

private:
    rt::TweenChain showing_;
    rt::TweenChain returning_;
};
