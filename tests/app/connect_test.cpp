/*
 * Plays the connect game through real touch events and checks the lines drawn, the items solved
 * and the timing of the game's end. A test opens the game with open(), then moves fingers with
 * down(), moveTo() and up(), each of which queues one event and runs one frame, so the result can
 * be read straight after the call. The shuffle and the finished line's pulse are tested without
 * touches, by calling InitItems() and Completed() directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "games/connect/connect.h"
#include "games/connect/connect_item.h"
#include "games/connect/draw_line.h"
#include "games_fixture.h"
#include "runtime/rendering/line_renderer.h"

namespace {

// The connect game of tests/fixtures/games: a bee and a fish on the left; the
// fish's home lies on the way from the bee to the bee's home.
class ConnectGame : public GamesWorld {
protected:
    // Enters the games world, opens the fixture's game and runs a frame before handing out its
    // Connect. Call it first: item(), home() and lines() all look below the opened game.
    Connect& open()
    {
        go();
        controller->OpenGame("connect_pairs");
        steps(1);
        return *game()->getComponent<Connect>();
    }
    // The result of the search is dereferenced directly, so the name must be one that the fixture
    // has.
    rt::Object& item(const std::string& name) { return *game()->findChild("Items/" + name); }
    rt::Object& home(const std::string& name) { return *game()->findChild("Homes/" + name); }
    // The end of a finished line belongs on this child, not on the home's own position.
    rt::Vec3 anchorOf(const std::string& name) { return home(name).findChild("activePoint")->position(); }

    // The touch is given in world space and converted to the screen; the step makes the game
    // handle it before the helper returns.
    void down(rt::Vec3 at, int finger = 0)
    {
        runtime().input().queue(rt::InputEvent::touchDown(finger, screenOf(at)));
        runtime().step();
    }
    // The finger covers the whole distance in a single frame, however far it is, with no positions
    // in between.
    void moveTo(rt::Vec3 at, int finger = 0)
    {
        runtime().input().queue(rt::InputEvent::touchMove(finger, screenOf(at)));
        runtime().step();
    }
    void up(rt::Vec3 at, int finger = 0)
    {
        runtime().input().queue(rt::InputEvent::touchUp(finger, screenOf(at)));
        runtime().step();
    }
    // The line objects the game has made so far.
    std::vector<rt::Object*> lines()
    {
        // Looks at direct children, hidden ones included, in child order, so a line made earlier
        // stands before a later one.
        std::vector<rt::Object*> found;
        for (int i = 0; i < game()->childCount(); ++i)
            if (game()->child(i)->getComponent<DrawLine>()) found.push_back(game()->child(i));
        return found;
    }
    static void expectNear(rt::Vec3 actual, rt::Vec3 expected, const char* what)
    {
        // The z is left out: only the place in the picture plane is compared.
        EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    }
};

}  // namespace

TEST_F(ConnectGame, TheLineFollowsTheFingerAndLocksOnTheAnchorOfItsPartnerBeforeTheFingerLifts)
{
    Connect& connect = open();
    rt::Object& fish = item("fish");
    down(fish.position());
    // The touch alone makes the line, before the finger has moved.
    ASSERT_EQ(lines().size(), 1u);
    const auto* line = lines()[0]->getComponent<rt::LineRenderer>();
    EXPECT_EQ(lines()[0]->name(), "fish");
    moveTo({-2, 0, 0});
    ASSERT_EQ(line->points.size(), 2u);
    expectNear(line->points[0], fish.position(), "the line starts at the item");
    expectNear(line->points[1], {-2, 0, 0}, "its end is under the finger");

    // No up() comes before the checks below: the connection must happen during the move.
    moveTo(home("fish").position());
    EXPECT_TRUE(fish.getComponent<ConnectItem>()->solved) << "connected with the finger still down";
    expectNear(line->points[1], anchorOf("fish"), "the end sits on the anchor");
    EXPECT_FALSE(home("fish").findChild("activePoint")->activeSelf());
    EXPECT_TRUE(home("fish").findChild("inactivePoint")->activeSelf());
    EXPECT_EQ(connect.correctItems, 1);
    EXPECT_TRUE(log.contains("Connection made!!! fish"));

    // Dragging on and lifting elsewhere, over nothing, must neither pull the end off the anchor
    // nor hide the line.
    moveTo({2, -3, 0});
    up({2, -3, 0});
    expectNear(line->points[1], anchorOf("fish"), "moving on changes nothing");
    EXPECT_TRUE(lines()[0]->activeSelf()) << "the finished line stays";
}

// A finger that jumps past the partner in one frame has still gone over it.
TEST_F(ConnectGame, AFingerThatJumpsOverThePartnerInOneFrameConnects)
{
    open();
    rt::Object& bee = item("bee");
    down(bee.position());
    moveTo({5.5f, 1, 0});  // from the bee beyond its home, both homes on the way
    EXPECT_TRUE(bee.getComponent<ConnectItem>()->solved);
    expectNear(lines()[0]->getComponent<rt::LineRenderer>()->points[1], anchorOf("bee"), "locked on the bee's home");
    // The fish's home is crossed first, yet nothing is logged about it, so the whole stretch is
    // searched for the partner before a wrong home is considered.
    EXPECT_FALSE(log.contains("Not my home... bee")) << "the right home on the way wins over the wrong one";
}

TEST_F(ConnectGame, PassingOverAnotherHomeOnlyLogsAndTheDragGoesOn)
{
    open();
    rt::Object& bee = item("bee");
    down(bee.position());
    moveTo(home("fish").position());
    EXPECT_TRUE(log.contains("Not my home... bee"));
    EXPECT_FALSE(bee.getComponent<ConnectItem>()->solved);
    // A wrong home keeps its free anchor, so its own item can still be connected later.
    EXPECT_TRUE(home("fish").findChild("activePoint")->activeSelf());
    // The same drag goes on without a new down().
    moveTo(home("bee").position());
    EXPECT_TRUE(bee.getComponent<ConnectItem>()->solved);
}

TEST_F(ConnectGame, ALineReleasedOverNothingIsHiddenAndTheNextDragReusesIt)
{
    open();
    down(item("bee").position());
    moveTo({-1, -3, 0});
    up({-1, -3, 0});
    ASSERT_EQ(lines().size(), 1u);
    // Kept to show below that the next drag brings back this very object.
    rt::Object* first = lines()[0];
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(log.contains("connect TouchEnd!! bee"));

    down(item("fish").position());
    // The count stays at 1, as the hidden line was never finished. After a connection it grows
    // instead, because the finished line has to stay in view.
    EXPECT_EQ(lines().size(), 1u) << "no second line is made";
    EXPECT_TRUE(first->activeSelf());
    moveTo(home("fish").position());
    EXPECT_TRUE(item("fish").getComponent<ConnectItem>()->solved);
}

TEST_F(ConnectGame, ATouchOnAConnectedItemStartsNoLine)
{
    Connect& connect = open();
    down(item("fish").position());
    moveTo(home("fish").position());
    up(home("fish").position());
    down(item("fish").position());
    EXPECT_FALSE(connect.dragging);
    moveTo({-2, -3, 0});
    up({-2, -3, 0});
    // One finished line and one waiting for the next drag. Asserted, since the second is indexed
    // below.
    ASSERT_EQ(lines().size(), 2u) << "the next line is made for the next drag";
    EXPECT_FALSE(lines()[1]->activeSelf()) << "and not shown for this touch";
}

TEST_F(ConnectGame, ASecondFingerNeitherEndsNorTakesTheLine)
{
    Connect& connect = open();
    down(item("bee").position(), 0);
    // Finger 1 lands on another item while finger 0 is still drawing; it must not start a drag of
    // its own.
    down(item("fish").position(), 1);
    EXPECT_TRUE(connect.dragging);
    moveTo(home("bee").position(), 0);
    EXPECT_TRUE(item("bee").getComponent<ConnectItem>()->solved);
    EXPECT_FALSE(item("fish").getComponent<ConnectItem>()->dragging);
}

TEST_F(ConnectGame, TheGameIsOverOneSecondAfterTheLastConnectionAndItsScreenTwoSecondsLater)
{
    open();
    for (const char* name : {"bee", "fish"}) {
        down(item(name).position());
        moveTo(home(name).position());
        up(home(name).position());
    }
    // The sums from the last connection are 0.9, 1.1, 2.9 and 3.2 s, plus the frame of the last
    // up(). They lie on either side of the two moments checked, 1 s and 3 s.
    seconds(0.9);
    EXPECT_FALSE(log.contains("gameOver in GAMES"));
    seconds(0.2);
    EXPECT_TRUE(log.contains("gameOver in GAMES"));
    seconds(1.8);
    EXPECT_EQ(controller->gameOver.get(), nullptr);
    seconds(0.3);
    EXPECT_NE(controller->gameOver.get(), nullptr);
}

TEST_F(ConnectGame, ItemsOfAShuffleGroupTakeEachOthersPlacesAndOtherGroupsStay)
{
    go();
    controller->OpenGame("connect_pairs");
    rt::Object* items = game()->findChild("Items");
    // Five items: three of group 1, one alone in group 2, one of group 3.
    const std::vector<std::pair<int, rt::Vec3>> authored = {
        {1, {-4, 3, 0}}, {1, {-4, 2, 0}}, {1, {-4, 0, 0}}, {2, {-4, -2, 0}}, {3, {-4, -3, 0}}};
    // Counts down because detaching a child shortens the list and would shift the indices of those
    // after it.
    for (int i = items->childCount() - 1; i >= 0; --i) items->child(i)->setParent(nullptr);
    std::vector<rt::Object*> made;
    for (const auto& [group, place] : authored) {
        rt::Object& o = items->createChild("item" + std::to_string(made.size()));
        o.addComponent<ConnectItem>().shuffleGroup = group;
        o.setLocalPosition(place);
        made.push_back(&o);
    }
    std::set<std::vector<float>> seen;
    for (int round = 0; round < 12; ++round) {
        // Back to the authored places before each round, so the checks compare with known
        // positions and not with the last shuffle.
        for (std::size_t i = 0; i < made.size(); ++i) made[i]->setLocalPosition(authored[i].second);
        game()->getComponent<Connect>()->InitItems();
        // A set of heights ignores who stands where but shows a lost place: if two items shared
        // one, it would hold two values instead of {3, 2, 0}.
        std::set<float> groupOne;
        for (int i = 0; i < 3; ++i) groupOne.insert(made[std::size_t(i)]->localPosition().y);
        EXPECT_EQ(groupOne, (std::set<float>{3, 2, 0})) << "group 1 keeps its own places";
        EXPECT_EQ(made[3]->localPosition(), authored[3].second) << "alone in its group, it stays";
        EXPECT_EQ(made[4]->localPosition(), authored[4].second) << "group 3 does not shuffle";
        // Two heights are enough to tell the order, as the third item takes the place left over.
        seen.insert({made[0]->localPosition().y, made[1]->localPosition().y});
    }
    // If the six orders are equally likely, twelve equal rounds come about once in 6^11, some 360
    // million runs.
    EXPECT_GT(seen.size(), 1u) << "the places change from one start to another";
    // InitItems() has run twelve times on these five items; a count that was not reset would be
    // far above 5.
    EXPECT_EQ(game()->getComponent<Connect>()->totalElements, 5) << "counted afresh each time";
}

TEST(DrawLinePulse, AFinishedLineGrowsToAboutA044WidthShrinksToAbout022AndStays)
{
    rt::Runtime runtime;
    rt::registerRuntimeTypes();
    DrawLine::registerType();
    rt::Object& o = runtime.createObject("line");
    auto& renderer = o.addComponent<rt::LineRenderer>();
    auto& line = o.addComponent<DrawLine>();
    // The sorting layer is set within the first frame, not when the component is added.
    runtime.step();
    EXPECT_EQ(renderer.sortingLayer, "GameItems");
    runtime.step();
    EXPECT_FLOAT_EQ(renderer.startWidth, 0.1f) << "a line being drawn does not pulse";
    line.Completed();
    EXPECT_EQ(renderer.sortingOrder, -1);
    float widest = 0;
    int framesToWidest = 0;
    // Follows the width for 60 frames, taken as one second. The strict comparison keeps the first
    // frame that reaches the peak: 0.18 s is about frame 11, and the tolerance of 0.02 s allows
    // roughly one frame either way.
    for (int frame = 1; frame <= 60; ++frame) {
        runtime.step();
        if (renderer.startWidth > widest) {
            widest = renderer.startWidth;
            framesToWidest = frame;
        }
    }
    EXPECT_NEAR(widest, 0.44f, 0.01f);
    EXPECT_NEAR(framesToWidest / 60.0, 0.18, 0.02);
    EXPECT_TRUE(line.animated);
    EXPECT_NEAR(renderer.startWidth, 0.22f, 0.01f);
    EXPECT_FLOAT_EQ(renderer.endWidth, renderer.startWidth);
    const float settled = renderer.startWidth;
    // Half a second more, long enough for a second pulse to show if the first one restarted.
    for (int frame = 0; frame < 30; ++frame) runtime.step();
    EXPECT_FLOAT_EQ(renderer.startWidth, settled) << "it pulses once";
}
