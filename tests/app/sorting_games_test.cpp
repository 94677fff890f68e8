/*
 * Plays two sorting games with queued touches and checks where the dragged copy, the item and the
 * target end up. The fixture opens a game, finds items and targets by name and turns a drag into
 * one input event per frame, so the timing can be counted in frames. Tests with a parameter run on
 * both games; the others name the game they open. A drag hides the item and moves a copy, which is
 * either placed or goes back and disappears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/sorting/drag_to_containers.h"
#include "games/sorting/fill_the_gaps.h"
#include "games/sorting/sorting_element.h"
#include "games/sorting/sorting_game.h"
#include "games/sorting/sorting_target.h"
#include "games_fixture.h"
#include "runtime/ui/ui_image.h"

namespace {

// The two sorting games of tests/fixtures/games, on a canvas where a unit is a
// pixel: items "sun" and "rain" along the bottom with a distractor "NO" and an
// item "lost" without a target; targets "sun" (x 550..850) and "rain"
// (x 1050..1350) at y 700.
class SortingGames : public GamesWorld, public ::testing::WithParamInterface<const char*> {
protected:
    // The default name is the test's parameter, which exists only in a TEST_P; a TEST_F has to
    // pass the name itself.
    SortingGame& open(const char* name = GetParam())
    {
        go();
        controller->OpenGame(name);
        steps(1);
        return *game()->getComponent<SortingGame>();
    }
    rt::Object& item(const std::string& name) { return *game()->findChild("Canvas/Items/" + name); }
    rt::Object& target(const std::string& name) { return *game()->findChild("Canvas/Baskets/" + name); }
    static rt::Vec2 at(const rt::Object& o) { return o.position().xy(); }
    // Null once the copy is destroyed, but also once it has left the Items group, so a test that
    // follows it further keeps the pointer.
    rt::Object* dragging() { return game()->findChild("Canvas/Items/DraggingElement"); }
    bool shown(rt::Object& o) { return o.getComponent<rt::UiImage>()->enabled(); }

    // One finger from `from` to `to` (screen pixels) in `moves` frames, then up.
    void dragPixels(rt::Vec2 from, rt::Vec2 to, int moves = 6, int finger = 0)
    {
        // Each event gets a frame of its own, moves + 2 in all, so a default drag takes 8 frames.
        // The loop starts at 1 and its last factor is 6 / 6, which puts the finger exactly on the
        // end point before it lifts.
        runtime().input().queue(rt::InputEvent::touchDown(finger, from));
        runtime().step();
        for (int i = 1; i <= moves; ++i) {
            runtime().input().queue(rt::InputEvent::touchMove(finger, from + (to - from) * (float(i) / float(moves))));
            runtime().step();
        }
        runtime().input().queue(rt::InputEvent::touchUp(finger, to));
        runtime().step();
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, SortingGames, ::testing::Values("sort_baskets", "fill_picture"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

TEST_P(SortingGames, OnlyItemsWithANameOtherThanNoCountAndEachKnowsTheTargetOfItsName)
{
    SortingGame& sorting = open();
    EXPECT_EQ(sorting.totalElements, 3) << "sun, rain and lost; not NO";
    EXPECT_TRUE(log.contains("totalElements:3"));
    EXPECT_EQ(item("NO").getComponent<SortingElement>(), nullptr);
    EXPECT_EQ(item("sun").getComponent<SortingElement>()->container.get(), &target("sun"));
    EXPECT_EQ(item("lost").getComponent<SortingElement>()->container.get(), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "The item lost of"));
    EXPECT_NE(target("rain").getComponent<SortingTarget>(), nullptr);
}

TEST_P(SortingGames, ACopyFollowsTheFingerOneToOneWhileTheItemHidesAndTheOthersCannotBeTaken)
{
    open();
    const rt::Vec2 start = at(item("sun"));
    // The finger lands 20, 10 away from the item's position and moves by 300, 200. The copy must
    // move by just that and keep the offset, not jump to put its own position under the finger.
    runtime().input().queue(rt::InputEvent::touchDown(0, start + rt::Vec2{20, 10}));
    runtime().step();
    runtime().input().queue(rt::InputEvent::touchMove(0, start + rt::Vec2{320, 210}));
    runtime().step();
    rt::Object* copy = dragging();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->position().x, start.x + 300);
    EXPECT_FLOAT_EQ(copy->position().y, start.y + 200);
    EXPECT_EQ(copy->childIndex(), copy->parent()->childCount() - 1) << "drawn on top";
    EXPECT_FALSE(shown(item("sun")));
    EXPECT_FALSE(item("sun").findChild("Label")->activeSelf());
    // Only the item being dragged keeps its component enabled; it is off on the other item and on
    // the copy itself.
    EXPECT_FALSE(item("rain").getComponent<SortingElement>()->enabled());
    EXPECT_TRUE(item("sun").getComponent<SortingElement>()->enabled());
    EXPECT_FALSE(copy->getComponent<SortingElement>()->enabled());
}

TEST_P(SortingGames, AnItemDroppedOnItsTargetIsPlacedAndCounted)
{
    SortingGame& sorting = open();
    dragPixels(at(item("sun")), at(target("sun")));
    EXPECT_EQ(sorting.correctItems, 1);
    EXPECT_TRUE(log.contains("correct"));
    EXPECT_TRUE(log.contains("is Correct! Yupi!"));
    seconds(0.8);
    EXPECT_FALSE(shown(item("sun"))) << "the item stays hidden for good";
    EXPECT_TRUE(item("rain").getComponent<SortingElement>()->enabled()) << "the others can be taken again";
    EXPECT_TRUE(game()->findChild("okStars")->activeSelf());
}

// Wrong targets, a release between two targets, and an item without a target:
// the copy slides back in 0.2 s and the item shows again, nothing counted; only
// a drop on a wrong target sounds wrong.
struct ReturnCase {
    const char* what;
    const char* item;
    rt::Vec2 releasedAt;
    bool soundsWrong;
};

TEST_P(SortingGames, AnyOtherReleaseSendsTheCopyBackAndCountsNothing)
{
    // The target of "sun" ends at 850 and that of "rain" starts at 1050, so 950 lies between them,
    // and 1360 is 10 pixels past the right edge of the second. The lost item is released in the
    // middle of a target, which still counts as a wrong drop.
    const ReturnCase cases[] = {
        {"on the other target", "sun", {1200, 700}, true},
        {"between the two targets", "sun", {950, 700}, false},
        {"on the edge of nothing just outside a target", "rain", {1360, 700}, false},
        {"an item without a target on a target", "lost", {700, 700}, true},
        {"over empty space", "rain", {100, 900}, false},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.what);
        SortingGame& sorting = open();
        // Cleared in each turn, so a "wrong" from the case before is not found again.
        log.clear();
        rt::Object& moved = item(c.item);
        const rt::Vec3 home = moved.position();
        dragPixels(at(moved), c.releasedAt);
        EXPECT_EQ(sorting.correctItems, 0);
        EXPECT_EQ(log.contains("wrong"), c.soundsWrong);
        ASSERT_NE(dragging(), nullptr);
        EXPECT_NEAR(dragging()->position().x, c.releasedAt.x, 1) << "released under the finger";
        // At 60 frames a second 6 frames are 0.1 s, half of the way back; the 8 that follow make
        // 14, just past the 12 frames of 0.2 s.
        steps(6);
        EXPECT_NEAR(dragging()->position().x, (c.releasedAt.x + home.x) / 2, 40) << "halfway back after 0.1 s";
        steps(8);
        EXPECT_EQ(dragging(), nullptr) << "the copy is gone after 0.2 s";
        EXPECT_TRUE(shown(moved));
        EXPECT_EQ(moved.position(), home);
        EXPECT_TRUE(item("sun").getComponent<SortingElement>()->enabled());
        EXPECT_TRUE(item("rain").getComponent<SortingElement>()->enabled());
        controller->CloseGame(true);
        steps(2);
    }
}

TEST_P(SortingGames, AFingerThatJumpsOntoTheTargetInOneFrameIsStillPlaced)
{
    SortingGame& sorting = open();
    dragPixels(at(item("rain")), at(target("rain")), 1);
    EXPECT_EQ(sorting.correctItems, 1);
}

TEST_P(SortingGames, WhileACopyGoesBackNoOtherItemCanBeDragged)
{
    SortingGame& sorting = open();
    dragPixels(at(item("sun")), {950, 700});
    // The second finger's drag takes 4 frames, well inside the 12 that the first copy needs to
    // return. The 0.3 s after it, 18 frames, cover the rest.
    dragPixels(at(item("rain")), at(target("rain")), 2, 1);
    EXPECT_EQ(sorting.correctItems, 0);
    seconds(0.3);
    dragPixels(at(item("rain")), at(target("rain")));
    EXPECT_EQ(sorting.correctItems, 1) << "once it is back, the others can be taken";
}

TEST_P(SortingGames, ADropWithoutADraggedObjectIsOnlyWarnedAbout)
{
    open();
    target("sun").getComponent<SortingTarget>()->onDrop(rt::PointerEvent{});
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "data.pointerDrag is null"));
}

TEST_P(SortingGames, TheItemsTakeEachOthersPlacesHalfASecondAfterTheStart)
{
    SortingGame& sorting = open();
    sorting.shuffleItems = true;
    std::vector<float> before;
    // These names stand in order from left to right, so the positions are ascending; the
    // comparison with the sorted list below depends on that.
    for (const char* name : {"sun", "rain", "NO", "lost"}) before.push_back(item(name).position().x);
    bool moved = false;
    // A shuffle may happen to give the old order, so up to 8 are tried until one differs. No frame
    // passes in the loop, so only these calls move the items.
    for (int round = 0; round < 8 && !moved; ++round) {
        sorting.ShuffleItems();
        std::vector<float> after;
        for (const char* name : {"sun", "rain", "NO", "lost"}) after.push_back(item(name).position().x);
        moved = after != before;
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "the same places, distractor's included";
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(log.contains("totalElements:"));
    controller->CloseGame(true);
    steps(2);
    // Opening steps one frame, so the call is still pending; 0.55 s more take it past the half
    // second.
    open();
    EXPECT_TRUE(game()->getComponent<SortingGame>()->isInvoking("ShuffleItems"));
    seconds(0.55);
    EXPECT_FALSE(game()->getComponent<SortingGame>()->isInvoking("ShuffleItems"));
}

TEST_F(SortingGames, ACorrectBasketItemJumpsAboveTheBasketThenStaysInItsPileBehindTheBaskets)
{
    open("sort_baskets");
    const rt::Vec3 basket = target("sun").position();
    dragPixels(at(item("sun")), at(target("sun")));
    // The pointer is taken now because the copy later moves to the baskets' group, where
    // dragging() does not look. The checks then fall 0.3, 0.55 and 1.0 s after the drop: above the
    // basket, grown, and settled in the pile.
    rt::Object* copy = dragging();
    ASSERT_NE(copy, nullptr);
    seconds(0.3);
    EXPECT_NEAR(copy->position().y, basket.y + 100, 2) << "up above the basket";
    seconds(0.25);
    EXPECT_NEAR(copy->localScale().x, 1.2f, 0.1f) << "then grown";
    seconds(0.45);
    EXPECT_EQ(copy->parent(), target("sun").parent()) << "in the baskets' group";
    EXPECT_EQ(copy->childIndex(), 0) << "behind the baskets";
    EXPECT_NEAR(copy->position().y, basket.y, 1);
    EXPECT_LE(std::abs(copy->position().x - basket.x), 80.5f);
    EXPECT_NEAR(copy->localScale().x, 0.9f, 0.01f);
}

TEST_F(SortingGames, WithoutKeepingTheCorrectCopyGoesAfterItsJump)
{
    open("sort_baskets");
    game()->getComponent<DragToContainers>()->keepItemsWhenCompleted = false;
    dragPixels(at(item("sun")), at(target("sun")));
    seconds(0.7);
    EXPECT_EQ(dragging(), nullptr);
    // A kept copy would be a third child here.
    EXPECT_EQ(target("sun").parent()->childCount(), 2) << "only the two baskets";
}

TEST_F(SortingGames, ACorrectGapItemSlidesIntoTheGapWhichGivesWayToItsFilledInPicture)
{
    open("fill_picture");
    rt::Object* filled = game()->findChild("Canvas/Filled");
    EXPECT_FALSE(filled->findChild("sun")->activeSelf()) << "hidden at the start";
    // Released 100 to the side of the gap's position but still inside the target, which reaches
    // 150 each way, so that there is a slide to measure. After 9 frames half of the 100 is left,
    // the 50 below; 19 frames are just past the whole 0.3 s.
    dragPixels(at(item("sun")), at(target("sun")) + rt::Vec2{100, 80});
    rt::Object* copy = dragging();
    ASSERT_NE(copy, nullptr);
    steps(9);
    EXPECT_NEAR(copy->position().x, target("sun").position().x + 50, 2) << "linear: halfway after 0.15 s";
    steps(10);
    EXPECT_EQ(dragging(), nullptr);
    EXPECT_FALSE(target("sun").activeSelf());
    EXPECT_TRUE(filled->findChild("sun")->activeSelf());
    EXPECT_FALSE(filled->findChild("rain")->activeSelf());
}

// The last counted item ends the game; the baskets go with the game-over
// screen, 2 s later, while the filled-in picture stays.
struct EndCase {
    const char* game;
    bool targetsStay;
};

TEST_F(SortingGames, TheLastItemEndsTheGame)
{
    for (const EndCase c : {EndCase{"sort_baskets", false}, EndCase{"fill_picture", true}}) {
        SCOPED_TRACE(c.game);
        open(c.game);
        log.clear();
        game()->findChild("Canvas/Items/lost")->setParent(nullptr);  // a target-less item could never be placed
        SortingGame& sorting = *game()->getComponent<SortingGame>();
        // Of the three counted items "lost" has just been taken away, so two are left to end the
        // game.
        sorting.totalElements = 2;
        dragPixels(at(item("sun")), at(target("sun")));
        seconds(0.8);
        EXPECT_FALSE(log.contains("gameOver in GAMES"));
        // The tray may be missing from a game, in which case its checks are left out.
        const rt::Object* tray = game()->findChild("Canvas/Tray");
        if (tray) {
            EXPECT_TRUE(tray->activeSelf());
        }
        dragPixels(at(item("rain")), at(target("rain")));
        // No time passes after the drag, so the end must already be logged by the frame of the
        // drop. The two waits below then stop at 1.9 s and 2.1 s, on either side of the 2 s delay.
        EXPECT_TRUE(log.contains("gameOver in GAMES"));
        if (tray) {
            EXPECT_FALSE(tray->activeSelf()) << "the tray goes with the last item";
        }
        seconds(1.9);
        EXPECT_NE(game()->findChild("Canvas/Baskets"), nullptr);
        seconds(0.2);
        EXPECT_EQ(game()->findChild("Canvas/Baskets") != nullptr, c.targetsStay);
        EXPECT_NE(controller->gameOver.get(), nullptr);
        controller->CloseGame(true);
        steps(2);
    }
}
