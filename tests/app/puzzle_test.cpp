/*
 * Plays drag-and-drop puzzles inside a simulated app and checks what the player would see, with
 * time counted in frames rather than read from a wall clock. A test opens a game by name, gets its
 * offered piece, drops it on or away from its home, then steps the runtime to the moment a change
 * is due. The two fixtures share these moves: the first covers opening and dropping, the second
 * adds picking out a piece by name. Waits have to follow the game's own order, since a new piece
 * is offered only after the last one has been dealt with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_controller.h"
#include "games/puzzles/corvane_puzzle_anim.h"
#include "games/puzzles/puzzle_anim.h"
#include "games/puzzles/puzzle_basic.h"
#include "games/puzzles/puzzle_item.h"
#include "games/puzzles/puzzle_text.h"
#include "games_fixture.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/ui/text_label.h"

namespace {

class Puzzles : public GamesWorld {
protected:
    // Opens the game and lets it reach its first piece, the instructions closed.
    DraggableGame& open(const char* name)
    {
        // The steps depend on this order: the instructions must be closed before play, and the
        // loop then runs up to 4 s of frames until a piece is offered. If none comes, the method
        // still returns, and the caller meets a null offeredPiece().
        go();
        controller->OpenGame(name);
        if (config()->showPopUp) {
            seconds(2);
            hud()->CloseInstructions();
        }
        steps(1);
        auto* game = controller->activeGame->getComponent<DraggableGame>();
        for (int i = 0; i < 4 * kFramesPerSecond && !game->offeredPiece(); ++i) runtime().step();
        seconds(0.7);  // the piece has come in
        return *game;
    }
    // Dereferences the component unchecked, so a game must be open and must carry a PuzzleBasic.
    PuzzleBasic& basic() { return *controller->activeGame->getComponent<PuzzleBasic>(); }

    // Drags the offered piece by finger to its place, moved by `offset` (world units).
    void place(DraggableGame& game, rt::Vec3 offset = {})
    {
        // The piece's position and its home are both world points, so the offset is too. A failed
        // ASSERT here leaves only this helper, and the calling test runs on.
        rt::Object* piece = game.offeredPiece();
        ASSERT_NE(piece, nullptr);
        drag(piece->position(), *game.offeredPieceHome() + offset);
    }
    // Plays every piece home, each taking the 0.2 s between pieces and the 0.6 s move in.
    void solveAll(DraggableGame& game)
    {
        // Ends when no piece is offered after a drop; the guard of 20 keeps a game that goes on
        // offering pieces from hanging the run. The 0.9 s wait covers the 0.2 s and 0.6 s with 0.1
        // s to spare.
        for (int guard = 0; guard < 20 && game.offeredPiece(); ++guard) {
            place(game);
            seconds(0.9);
        }
    }
};

}  // namespace

TEST_F(Puzzles, TheFirstPieceComesTwoSecondsAfterTheGameIsShownAndArrivesInASecondMore)
{
    // Opened by hand, because open() would step past the very frames counted here.
    go();
    controller->OpenGame("quick_puzzle");
    PuzzleBasic& puzzle = basic();
    // Stops one frame short of 2 s, so the next single step must be the one that brings the piece.
    // This pins the delay to an exact frame.
    steps(2 * kFramesPerSecond - 1);
    EXPECT_EQ(puzzle.draggable.get(), nullptr) << "not during the fade-in";
    steps(1);
    ASSERT_NE(puzzle.draggable.get(), nullptr);
    rt::Object& piece = *puzzle.draggable;
    EXPECT_TRUE(piece.activeInHierarchy());
    // The same one-frame bracket for the move in: at 60 frames a second this is 35 steps, still on
    // the way, and the 36th arrives.
    steps(int(0.6 * kFramesPerSecond) - 1);
    EXPECT_GT((piece.localPosition() - puzzle.showPiecePosition).length(), 1e-4f) << "still moving in";
    steps(1);
    EXPECT_LT((piece.localPosition() - puzzle.showPiecePosition).length(), 1e-4f) << "arrived after 0.6 s";
}

TEST_F(Puzzles, APieceSnapsInOnlyWhenReleasedCloserThanOneUnit)
{
    struct Case {
        float distance;
        bool correct;
    };
    // The limit itself counts as a miss: 0.99 snaps in and 1.0 does not, so the game's comparison
    // has to be strict.
    const Case cases[] = {{0, true}, {0.99f, true}, {1.0f, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        DraggableGame& game = open("tiny_puzzle");
        PuzzleBasic& puzzle = basic();
        rt::Object& piece = *game.offeredPiece();
        auto& item = *piece.getComponent<PuzzleItem>();
        // The offered piece is not in this pool, which is why a wrong drop must raise the count by
        // exactly one.
        const std::size_t waiting = puzzle.availableElements.size();
        // Drops what opening the game logged, so the messages checked below come from this one
        // release.
        log.clear();
        // Straight calls: the board sits at the world's origin, so a world point is the local one, exactly.
        const rt::Vec3 home = item.finalPosition;
        puzzle.touchBegan(piece);
        puzzle.touchMoved({home.x + c.distance, home.y});
        puzzle.touchEnd();
        puzzle.dragging = false;  // as the drag loop does after a release
        EXPECT_EQ(item.solved, c.correct);
        EXPECT_EQ(log.contains("is Correct! Yupi!"), c.correct);
        EXPECT_EQ(log.contains("is Wrong!"), !c.correct);
        EXPECT_EQ(piece.getComponent<rt::Collider2D>()->enabled(), !c.correct) << "a placed piece takes no touch";
        if (c.correct) {
            EXPECT_EQ(piece.localPosition(), home) << "snapped";
            EXPECT_EQ(piece.getComponent<rt::SpriteRenderer>()->sortingLayer, "GameItems");
        } else {
            EXPECT_EQ(puzzle.availableElements.size(), waiting + 1) << "back in the pool";
            seconds(0.2);
            EXPECT_NEAR((piece.position() - puzzle.outOfBoundsPosition).length(), 0, 1e-3) << "flown out of view";
        }
        seconds(0.25);
        EXPECT_NE(game.offeredPiece(), nullptr) << "the next piece is offered";
        // Builds a new world for the next case. The references taken above must not be used after
        // this, and the closing SetUp pairs with the TearDown that the test framework runs at the
        // end.
        TearDown();
        SetUp();
    }
}

TEST_F(Puzzles, ADraggedPieceFollowsItsFingerFastAndFarAndASecondFingerTakesNothing)
{
    DraggableGame& game = open("tiny_puzzle");
    rt::Object& piece = *game.offeredPiece();
    const rt::Vec3 start = piece.position();
    // Queued input is handled by the next step, so queueing and stepping once makes one frame of
    // touch.
    runtime().input().queue(rt::InputEvent::touchDown(0, screenOf(start)));
    runtime().step();
    // One frame, far beyond the piece's collider.
    const rt::Vec3 far = start + rt::Vec3{-9, -5, 0};
    runtime().input().queue(rt::InputEvent::touchMove(0, screenOf(far)));
    runtime().step();
    EXPECT_NEAR(piece.position().x, far.x, 1e-3);
    EXPECT_NEAR(piece.position().y, far.y, 1e-3);

    // A second finger comes down on the piece and moves: the first keeps it.
    runtime().input().queue(rt::InputEvent::touchDown(1, screenOf(piece.position())));
    runtime().step();
    runtime().input().queue(rt::InputEvent::touchMove(1, screenOf({0, 4, 0})));
    runtime().step();
    EXPECT_NEAR(piece.position().x, far.x, 1e-3) << "the second finger moves nothing";
    EXPECT_TRUE(game.dragging) << "and drops nothing";
    // Read while the piece is still on offer, since the drop below ends that.
    const rt::Vec3 home = *game.offeredPieceHome();
    runtime().input().queue(rt::InputEvent::touchMove(0, screenOf(home)));
    runtime().step();
    runtime().input().queue(rt::InputEvent::touchUp(0, screenOf(home)));
    runtime().step();
    EXPECT_TRUE(piece.getComponent<PuzzleItem>()->solved) << "the first finger places it";
    // Lifted last, after the piece is placed, so the second finger stays down through the whole of
    // the first one's drag.
    runtime().input().queue(rt::InputEvent::touchUp(1, screenOf({0, 4, 0})));
    runtime().step();
}

TEST_F(Puzzles, AWrongDropSendsThePieceAwayAndOffersAnotherWithoutLosingOne)
{
    DraggableGame& game = open("tiny_puzzle");
    PuzzleBasic& puzzle = basic();
    // Five misses with only three pieces means that at least one must come back from the pool and
    // be offered again.
    for (int i = 0; i < 5; ++i) {
        place(game, {3, 3, 0});
        seconds(0.9);
    }
    EXPECT_EQ(log.count("is Wrong!"), 5);
    // The offered piece is outside the pool, hence the one added: with three pieces, two wait and
    // one is on offer.
    EXPECT_EQ(puzzle.availableElements.size() + 1, std::size_t(puzzle.totalElements)) << "all still to play";
    solveAll(game);
    EXPECT_EQ(log.count("is Correct! Yupi!"), 3);
}

TEST_F(Puzzles, TheHintShowsAfterFourSecondsOfPlayNotCountingThePause)
{
    go();
    // open() would close the instructions early, while this test needs them to run out by
    // themselves. The waits add up to 2, 4.1 and 8 s from the start, then 3.9 and 4.1 s of play.
    controller->OpenGame("tiny_puzzle");
    seconds(2);  // shown; the instructions stay 8 s from the start
    PuzzleBasic& puzzle = basic();
    rt::Object& hint = *puzzle.hint;
    seconds(2.1);
    ASSERT_NE(puzzle.draggable.get(), nullptr) << "offered while the instructions are still up";
    seconds(3.9);  // 8 s from the start: the instructions close now
    EXPECT_FALSE(hint.activeSelf()) << "paused time does not count";
    ASSERT_FALSE(AppManager::gameInPause);
    // The piece has been on offer for at least 7.8 s by now, 3.9 of them paused. A timer that ran
    // on through the pause would already have shown the hint.
    seconds(3.9);
    EXPECT_FALSE(hint.activeSelf()) << "3.9 s of play";
    seconds(0.2);
    EXPECT_TRUE(hint.activeSelf()) << "4.1 s of play";
    const auto& item = *puzzle.draggable->getComponent<PuzzleItem>();
    EXPECT_LT((hint.position() - puzzle.itemsContainer->transformPoint(item.finalPosition)).length(), 1e-4f)
        << "at the piece's place";
    EXPECT_EQ(hint.getComponent<rt::SpriteRenderer>()->picture,
              puzzle.draggable->getComponent<rt::SpriteRenderer>()->picture);

    // A miss by about 7 units, so another piece follows 0.2 s later. The checks below then fall at
    // about 0.05, 3.55 and 4.05 s of that piece's own time.
    place(puzzle, {5, 5, 0});
    seconds(0.25);
    EXPECT_FALSE(hint.activeSelf()) << "each new piece starts from 0";
    seconds(3.5);
    EXPECT_FALSE(hint.activeSelf());
    seconds(0.5);
    EXPECT_TRUE(hint.activeSelf());
}

TEST_F(Puzzles, TheGameOverScreenComesTwoSecondsAndAFifthAfterTheLastPiece)
{
    DraggableGame& game = open("quick_puzzle");
    place(game);
    seconds(0.9);
    place(game);
    EXPECT_EQ(log.count("is Correct! Yupi!"), 2);
    rt::Object& tray = *basic().tray;
    // Counting starts at the last drop, with no wait in between. At 60 frames a second the tray is
    // still there after 11 steps and gone after the 12th.
    steps(int(0.2 * kFramesPerSecond) - 1);
    EXPECT_TRUE(tray.activeSelf());
    steps(1);
    EXPECT_FALSE(tray.activeSelf()) << "no piece left: the tray goes with the last one";
    steps(int(2.0 * kFramesPerSecond) - 1);
    EXPECT_EQ(controller->gameOver.get(), nullptr);
    // Two steps rather than one leave a frame of slack: the screen may come on frame 132 or 133
    // after the drop, where 2.2 s is 132 frames.
    steps(2);
    EXPECT_NE(controller->gameOver.get(), nullptr);
    EXPECT_TRUE(log.contains("gameOver in GAMES"));
}

// The board of quick_puzzle sits off the origin, scaled and turned: a finger
// on a place's screen point is on that place, and a piece goes back to where
// it was parked.
TEST_F(Puzzles, PiecesOfABoardAwayFromTheOriginLandWhereTheyAreSeen)
{
    DraggableGame& game = open("quick_puzzle");
    PuzzleBasic& puzzle = basic();
    rt::Object& board = *puzzle.itemsContainer->parent();
    // With the board at the origin, local and world points could agree by chance and the checks
    // below would prove little.
    ASSERT_GT(board.position().x, 1) << "the fixture's board is off the origin";
    rt::Object& piece = *game.offeredPiece();
    const rt::Vec3 home = *game.offeredPieceHome();
    EXPECT_LT((home - puzzle.itemsContainer->transformPoint(piece.getComponent<PuzzleItem>()->finalPosition)).length(),
              1e-4f);

    place(game, {2, 0, 0});
    // Measured right after the drop, as the length of the flight. At a steady speed 1/12 of it is
    // left after 11 of 12 frames, which is under the 1/8 allowed.
    const float away = (piece.position() - puzzle.outOfBoundsPosition).length();
    steps(11);  // a frame before the 0.2 s flight ends, and the next piece with it
    EXPECT_LT((piece.position() - puzzle.outOfBoundsPosition).length(), away / 8)
        << "flying back to where it was parked";
    steps(1);
    EXPECT_NEAR((piece.position() - puzzle.outOfBoundsPosition).length(), 0, 1e-3) << "parked where it was";

    seconds(0.7);
    rt::Object& next = *game.offeredPiece();
    // Taken before the drop, because once placed the piece is no longer the offered one.
    const rt::Vec3 nextHome = *game.offeredPieceHome();
    place(game);
    EXPECT_TRUE(next.getComponent<PuzzleItem>()->solved);
    EXPECT_LT((next.position() - nextHome).length(), 1e-3f) << "shown at the place the finger left it";
}

TEST_F(Puzzles, ANamedPieceIsTheHudTitle)
{
    DraggableGame& game = open("quick_puzzle");
    const std::string name = game.offeredPiece()->name();
    // Either piece may come first, so the expected title follows from the one on offer.
    EXPECT_EQ(hud()->title->text(), name == "left" ? "The left piece" : "The right piece");

    auto& named = *controller->activeGame->getComponent<PuzzleText>();
    // With no controller to pass the title to, updateText has to come back and leave an error in
    // the log.
    named.gamesController = nullptr;
    world->setActive(false);
    named.updateText("left");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Games Controller is null on PuzzleText"));
}

// The first piece comes while the instructions are spoken, and one voice-over
// plays at a time: its name is spoken once they close.
TEST_F(Puzzles, TheFirstPiecesNameIsSpokenOnceTheInstructionsClose)
{
    rt::Object& audio = runtime().createObject("Audio");
    auto& sound = audio.addComponent<AudioController>();
    rt::AudioPlayer& voice = audio.createChild("VoiceOver").addComponent<rt::AudioPlayer>();
    // The player is wired up by hand and before go(), so the controller has a voice to use when
    // the game opens.
    sound.voiceOverPlayer = &voice;
    // Gives the path of the clip the player holds, or an empty string when it has none. It tells
    // which clip was set last, not whether sound is still running.
    auto speaking = [&voice] { return voice.clip() ? voice.clip()->path() : std::string(); };
    go();
    controller->OpenGame("named_puzzle");
    seconds(1.1);
    EXPECT_EQ(speaking(), "VoiceOver/en/named_puzzle") << "the instructions, after 1 s";
    // The waits add up to 1.1, 4.6, 8.1 and 8.7 s from opening, which puts the first piece's
    // arrival inside the instructions.
    seconds(3.5);
    rt::Object* first = basic().draggable.get();
    ASSERT_NE(first, nullptr) << "offered while the instructions are up";
    EXPECT_EQ(speaking(), "VoiceOver/en/named_puzzle") << "the name waits";
    seconds(3.5);  // 8 s: the instructions close
    ASSERT_FALSE(AppManager::gameInPause);
    seconds(0.6);
    // The order of pieces is not fixed, so the expected path ends in the name of whichever came
    // first.
    EXPECT_EQ(speaking(), "VoiceOver/en/fixture_names/" + first->name());
}

namespace {
class AnimatedPuzzles : public Puzzles {
protected:
    // Finds the global PuzzleAnim, not the Corvane one, which the last test fetches itself.
    PuzzleAnim& anim() { return *controller->activeGame->getComponent<PuzzleAnim>(); }
    // Reads the group's own active flag; a group name that is not under animations would
    // dereference null.
    bool alive(const char* group) { return anim().animations->findChild(group)->activeSelf(); }
    // Places the piece named `name` when it is offered; others go wrong until it comes.
    void placeNamed(const std::string& name)
    {
        PuzzleAnim& puzzle = anim();
        // A piece dropped wrong returns to the pool and can be offered again, so the wanted one
        // may take many turns; 40 bounds the search. Returning straight after the wanted drop
        // matters for the last piece, as no other follows it.
        for (int guard = 0; guard < 40; ++guard) {
            rt::Object* piece = puzzle.offeredPiece();
            ASSERT_NE(piece, nullptr);
            const bool wanted = piece->name() == name;
            place(puzzle, wanted ? rt::Vec3{} : rt::Vec3{4, 4, 0});
            seconds(0.9);
            if (wanted) return;
        }
        FAIL() << name << " never came";
    }
};
}  // namespace

TEST_F(AnimatedPuzzles, AGroupComesAliveWhenItsLastPieceSnapsInWhateverTheOrder)
{
    // Each of the three river pieces comes last in one of these orders, so completion cannot hang
    // on one particular piece.
    const std::vector<std::vector<std::string>> orders = {{"r1", "r2", "r3"}, {"r3", "r1", "r2"}, {"r2", "r3", "r1"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0] + order[1] + order[2]);
        open("anim_puzzle");
        rt::Object& riverbed = *anim().backgroundHintContanier->findChild("riverbed");
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(alive("river")) << "before piece " << i + 1;
            placeNamed(order[i]);
        }
        EXPECT_TRUE(alive("river"));
        // The sky group needs s1, which none of these orders places on its home.
        EXPECT_FALSE(alive("sky"));
        EXPECT_TRUE(log.contains("animation completed!!!: river"));
        EXPECT_FALSE(anim().itemsContainer->findChild("r1")->activeSelf()) << "hideOnAnimation";
        EXPECT_TRUE(anim().itemsContainer->findChild("r2")->activeSelf());
        EXPECT_FALSE(riverbed.activeSelf()) << "the background picture of the group goes";
        EXPECT_TRUE(anim().backgroundHintContanier->findChild("cloud")->activeSelf());
        TearDown();
        SetUp();
    }
}

TEST_F(AnimatedPuzzles, StarsBurstOnlyForACompletedGroup)
{
    open("anim_puzzle");
    placeNamed("plain");
    EXPECT_FALSE(anim().okStars->activeSelf()) << "a piece of no group brings no stars";
    // This piece alone completes the sky group, so its drop brings both the stars and the
    // animation.
    placeNamed("s1");
    EXPECT_TRUE(anim().okStars->activeSelf());
    EXPECT_TRUE(alive("sky"));
    EXPECT_LT((anim().okStars->position() - anim().itemsContainer->findChild("s1")->position()).length(), 1e-4f);
}

TEST_F(AnimatedPuzzles, TheFinalAnimationReplacesTheOthersAndTheEndComesSixSecondsAndAFifthLater)
{
    open("anim_puzzle");
    // Leaves r3 as the only piece, so one drop completes the river group and the whole puzzle
    // together. That is the case where the final animation has to win over the group's.
    for (const char* name : {"r1", "r2", "s1", "plain"}) placeNamed(name);
    rt::Object* last = anim().offeredPiece();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name(), "r3");
    place(anim());
    const std::uint64_t snapped = runtime().clock().frame;
    steps(int(0.2 * kFramesPerSecond) + 1);
    EXPECT_TRUE(alive("final"));
    EXPECT_FALSE(alive("river")) << "only the final animation plays";
    EXPECT_FALSE(alive("sky"));
    EXPECT_FALSE(anim().backgroundHintContanier->findChild("cloud")->activeSelf()) << "hideOnCompleteAnimation";
    EXPECT_FALSE(anim().itemsContainer->findChild("s1")->activeSelf());
    // Steps until the screen appears but gives up 10 s after the snap, so a missing screen fails
    // the check below instead of looping forever. The 0.05 s allowed is three frames.
    while (!controller->gameOver && runtime().clock().frame < snapped + std::uint64_t(10) * kFramesPerSecond)
        runtime().step();
    EXPECT_NEAR(double(runtime().clock().frame - snapped) / kFramesPerSecond, 6.2, 0.05);
}

TEST_F(AnimatedPuzzles, TheSecondVariantKeepsTheAnimationNameItsTemplateGivesAPiece)
{
    DraggableGame& game = open("glow_puzzle");
    auto& puzzle = *controller->activeGame->getComponent<Corvane::PuzzleAnim>();
    EXPECT_EQ(puzzle.itemsContainer->findChild("glow")->getComponent<PuzzleItem>()->animationName, "glow");
    for (int guard = 0; guard < 4 && game.offeredPiece(); ++guard) {
        rt::Object& piece = *game.offeredPiece();
        place(game);
        // Checked before any further wait, so the stars must come with the drop itself.
        EXPECT_TRUE(puzzle.okStars->activeSelf());
        EXPECT_LT((puzzle.okStars->position() - piece.position()).length(), 1e-4f) << "stars at the piece";
        seconds(0.9);
    }
    EXPECT_TRUE(puzzle.finalAnimation->activeSelf());
    EXPECT_FALSE(puzzle.backgroundHintContanier->activeSelf());
    EXPECT_TRUE(AppManager::gameInPause);
    // With the 0.9 s waited after the last drop, 1.4 s have passed, enough for the fade to be
    // over.
    seconds(0.5);
    EXPECT_NEAR(puzzle.itemsContainer->findChild("glow")->getComponent<rt::SpriteRenderer>()->opacity(), 0, 1e-3)
        << "the pieces fade away in 0.5 s";
    seconds(2.5);  // the template's 1 s, then the 2 s before the screen
    EXPECT_NE(controller->gameOver.get(), nullptr);
}
