/*
 * Gives the piece puzzle its star bursts and its ending. gameOver sets the global pause, replaces
 * the pieces with finalAnimation when there is one, and starts a sequence that waits before it
 * calls the base game's ending. Without a finalAnimation the pieces and hints stay in view and
 * just the wait remains.
 */
#include "games/puzzles/corvane_puzzle_anim.h"

#include "core/app_manager.h"
#include "games/framework/game_fades.h"
#include "games/puzzles/piece_places.h"
#include "games/puzzles/puzzle_item.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace Corvane {

void PuzzleAnim::correctActions(PuzzleItem& itemData)
{
    // Pieces without an animation group get no stars.
    if (!itemData.animationName.empty()) showStars(&itemData.object());
}

void PuzzleAnim::showStars(rt::Object* target)
{
    rt::Object* stars = okStars.get();
    if (!stars) return;
    stars->setActive(false);
    // With no target, as at the end of the game, the burst goes to the container's origin.
    stars->setPosition(target ? target->position() : piecePlaces::worldOf(itemsContainer.get(), {}));
    stars->setActive(true);
}

void PuzzleAnim::gameOver()
{
    rt::log::info("gameOver in PUZZLEANim");
    AppManager::gameInPause = true;
    if (rt::Object* final = finalAnimation.get()) {
        if (rt::Object* hints = backgroundHintContanier.get()) hints->setActive(false);
        if (rt::Object* items = itemsContainer.get()) {
            gameFades::fade(*items, 1, 0, 0.5f);
            gameFades::fadeChildren(*items, 1, 0, 0.5f);
        }
        final->setActive(true);
        showStars(nullptr);
    }
    startSequence("waitAndGameOver", waitAndGameOver());
}

rt::Sequence PuzzleAnim::waitAndGameOver()
{
    co_await rt::seconds(extraWaitTimeGameover);
    // Named through Games, since a plain gameOver() would enter this override again and restart
    // the wait.
    Games::gameOver();
}

void PuzzleAnim::registerType()
{
    rt::TypeBuilder<PuzzleAnim>("Corvane::PuzzleAnim")
        .base<PuzzleBasic>()
        .field("finalAnimation", &PuzzleAnim::finalAnimation)
        .field("extraWaitTimeGameover", &PuzzleAnim::extraWaitTimeGameover);
}

}  // namespace Corvane
