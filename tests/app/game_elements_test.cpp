/*
 * Drives a Games component through its element draws, its fades and its item labels, and a
 * DraggableGameItem through its flight home. Elements are the numbers from 0 up to the total;
 * priority ones are drawn first, and a draw with nothing left gives -1 and starts the end. Draws
 * are random, so the tests compare sorted lists or repeat a round, and fix an order only where
 * priority forces it. A test that needs several games calls TearDown and SetUp between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/framework/draggable_game_item.h"
#include "games/framework/games.h"
#include "games_fixture.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/ui/text_label.h"

namespace {

// A bare game on an object of its own, its lists filled as its enable does.
class GameElements : public GamesWorld {
protected:
    Games& bareGame(int total, std::vector<int> priority = {}, bool fade = true)
    {
        go();
        rt::Object& root = runtime().createObject("bare");
        // The object stays off while the fields are set, because enabling the game reads them to
        // fill its lists and to choose the fade.
        root.setActive(false);
        Games& game = root.addComponent<Games>();
        game.totalElements = total;
        game.priorityElements = std::move(priority);
        // Reads the game's own list, as the parameter has just been moved from.
        game.hasPriorityElements = !game.priorityElements.empty();
        game.fadeEffect = fade;
        // Added before the object is switched on, so that the picture is there when the fade
        // begins.
        picture = &root.createChild("Picture").addComponent<rt::SpriteRenderer>();
        root.setActive(true);
        return game;
    }
    rt::SpriteRenderer* picture = nullptr;
};

std::vector<int> sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(GameElements, ElementsAreHandedOutOnceEachPriorityFirstThenTheEnd)
{
    struct Case {
        const char* name;
        int total;
        std::vector<int> priority;
        std::vector<int> firstDraws;  // what the first draws must be, in order (the rest are free)
    };
    const Case cases[] = {
        {"three, no priority", 3, {}, {}},
        {"priority 2 first", 3, {2}, {2}},
        {"two priorities before the rest", 4, {3, 1}, {}},
        {"none at all", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Games& game = bareGame(c.total, c.priority);
        std::vector<int> drawn;
        drawn.reserve(std::size_t(c.total));
        for (int i = 0; i < c.total; ++i) drawn.push_back(game.getRandomElement());
        for (std::size_t i = 0; i < c.firstDraws.size(); ++i) EXPECT_EQ(drawn[i], c.firstDraws[i]);
        // Two priorities may come in either order, 3 then 1 or 1 then 3, so they are compared as a
        // set.
        if (c.priority.size() == 2) {
            EXPECT_EQ(sorted({drawn[0], drawn[1]}), sorted(c.priority));
        }
        std::vector<int> all(std::size_t(c.total));
        for (int i = 0; i < c.total; ++i) all[std::size_t(i)] = i;
        EXPECT_EQ(sorted(drawn), all) << "each element once";
        // Drawing the last element does not start the end yet; the next draw does. With a total of
        // 0 that is the very first draw.
        EXPECT_FALSE(log.contains("gameOver in GAMES"));
        EXPECT_EQ(game.getRandomElement(), -1);
        EXPECT_TRUE(log.contains("gameOver in GAMES")) << "the end starts when nothing is left";
        TearDown();
        SetUp();
    }
}

TEST_F(GameElements, AReturnedElementComesBackAndAPriorityOneComesNext)
{
    Games& game = bareGame(5);
    const int first = game.getRandomElement();
    // The draw leaves four available and the return makes it five again. Passing true also makes
    // the element a priority, so the next draw is certain although five could be drawn.
    game.returnUsedElement(first, true);
    EXPECT_EQ(game.availableElements.size(), 5u) << "the count never shrinks on a return";
    EXPECT_TRUE(game.usedElements.empty());
    EXPECT_EQ(game.getRandomElement(), first) << "the only priority element is next";
    const int second = game.getRandomElement();
    game.returnUsedElement(second, false);
    EXPECT_TRUE(Games::IsInArray(game.availableElements, second));
    EXPECT_FALSE(Games::IsInArray(game.usedElements, second));
}

TEST_F(GameElements, APriorityElementNoLongerAvailableIsStillHandedOut)
{
    Games& game = bareGame(3, {1});
    // Takes 1 out of the available list while it is still a priority. The draw must give it anyway
    // and leave 0 and 2 in place.
    game.availableElements = {0, 2};
    EXPECT_EQ(game.getRandomElement(), 1);
    EXPECT_EQ(sorted(game.availableElements), (std::vector<int>{0, 2}));
}

TEST_F(GameElements, WrongAnswersAreDistinctNeverTheLastAndNotUsed)
{
    Games& game = bareGame(6);
    for (int round = 0; round < 20; ++round) {
        // Of six elements, 0 is used and 5 is never drawn, which leaves 1 to 4 for three answers.
        // Twenty rounds make it unlikely that a wrong pick stays hidden by luck.
        game.usedElements = {0};
        const std::vector<int> answers = game.getWrongAnswers(3);
        ASSERT_EQ(answers.size(), 3u);
        EXPECT_EQ(std::set<int>(answers.begin(), answers.end()).size(), 3u);
        for (int a : answers) {
            EXPECT_NE(a, 5) << "the last element is never drawn";
            EXPECT_NE(a, 0) << "a used element is not a distractor";
        }
    }
    // A request that cannot be met gives an empty list and an error, not a shorter list.
    EXPECT_TRUE(game.getWrongAnswers(6).empty()) << "more than there can be";
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "getWrongAnswers"));
}

TEST_F(GameElements, AGameFadesInOverTwoSecondsOrShowsAtOnceWithoutTheEffect)
{
    bareGame(1, {}, true);
    steps(1);
    // A step is a sixtieth of a second, so one step of a two second fade gives about 0.008, within
    // the tolerance.
    EXPECT_NEAR(picture->opacity(), 0, 0.02);
    seconds(1);
    EXPECT_NEAR(picture->opacity(), 0.5, 0.02) << "linear";
    seconds(1);
    EXPECT_NEAR(picture->opacity(), 1, 0.01);
    TearDown();
    SetUp();
    bareGame(1, {}, false);
    // No frame has run yet: without the effect the picture is fully visible as soon as the game is
    // enabled.
    EXPECT_NEAR(picture->opacity(), 1, 1e-3);
}

TEST_F(GameElements, DisableFadesOutThenDestroysOrDestroysAtOnce)
{
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "with the fade" : "without it");
        Games& game = bareGame(1, {}, fade);
        seconds(2);
        // The reference turns false once the object is destroyed, so it can be tested where a
        // plain pointer would dangle.
        rt::Ref<rt::Object> root(&game.object());
        game.disable();
        steps(1);
        EXPECT_EQ(bool(root), fade) << "a fade keeps it a second";
        seconds(1);
        EXPECT_FALSE(root);
        EXPECT_TRUE(log.contains("destroy game!!"));
        TearDown();
        SetUp();
    }
}

TEST_F(GameElements, AnItemLabelShowsItsTextOrItsId)
{
    go();
    rt::Object& container = runtime().createObject("Items");
    // "sun" has a text of its own and shows "Sun"; "moonbeam" has none, so its label falls back to
    // the id.
    for (const char* id : {"sun", "moonbeam"}) {
        rt::Object& item = container.createChild(id);
        item.addComponent<DraggableGameItem>().data.id = id;
        item.createChild("Label").addComponent<rt::TextLabel>();
    }
    Games& game = runtime().createObject("g").addComponent<Games>();
    game.updateItemsText(&container);
    EXPECT_EQ(container.findChild("sun/Label")->getComponent<rt::TextLabel>()->text(), "Sun");
    EXPECT_EQ(container.findChild("moonbeam/Label")->getComponent<rt::TextLabel>()->text(), "moonbeam");
}

TEST_F(GameElements, ARejectedItemFliesBackToWhereItStartedInHalfASecond)
{
    go();
    rt::Object& parent = runtime().createObject("Shelf");
    // The parent is moved off the origin so that local and world places differ: the item's local
    // place is (1, 0, 0), and a world place would come out as (4, 2, 0).
    parent.setLocalPosition({3, 2, 0});
    rt::Object& item = parent.createChild("item");
    item.setLocalPosition({1, 0, 0});
    auto& draggable = item.addComponent<DraggableGameItem>();
    steps(1);
    EXPECT_EQ(draggable.initialPosition, (rt::Vec3{1, 0, 0})) << "its local place on its first frame";
    item.setLocalPosition({-2, 1, 0});
    draggable.wrongTransition();
    // Half a second is 30 steps: after 29 the item is still on its way, and the thirtieth brings
    // it home.
    steps(29);
    EXPECT_GT((item.localPosition() - rt::Vec3{1, 0, 0}).length(), 1e-4f);
    steps(1);
    EXPECT_LT((item.localPosition() - rt::Vec3{1, 0, 0}).length(), 1e-4f) << "home, in its own parent";
}
