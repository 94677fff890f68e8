// The piece puzzle with stars for its animated pieces and one final animation
// at the end: the pieces fade away and `finalAnimation` plays before the
// game-over screen. A piece's animation group comes from the PuzzleItem that
// the template authors on it (PuzzleBasic keeps an authored one).
#pragma once

#include "games/puzzles/puzzle_basic.h"

namespace Corvane {

class PuzzleAnim : public PuzzleBasic {
public:
    rt::Ref<rt::Object> finalAnimation;  // optional
    float extraWaitTimeGameover = 0;     // seconds from the final animation to the end-of-game call

    void correctActions(PuzzleItem& itemData) override;
    void showStars(rt::Object* target);
    void gameOver() override;

    static void registerType();

private:
    rt::Sequence waitAndGameOver();
};

}  // namespace Corvane
