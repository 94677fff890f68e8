/*
 * These tests queue raw input events, step the runtime and check the touches, mouse, back key and
 * pointer queries that the frame shows. Most are tables with one row per frame: the events queued
 * before it and the state expected after it. The rule running through them is that a press and its
 * release never share a frame, so a release that arrives too early waits for the next one. The
 * last test checks the same state from inside a component's update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/input/input.h"
#include "runtime/runtime.h"

namespace {

using rt::InputEvent;
using rt::TouchPhase;
using rt::Vec2;

// Phases are compared by name, so that a failure prints words instead of enum numbers.
const char* phaseName(TouchPhase p)
{
    switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the listed phases; it keeps the function returning on every
    // path.
    return "?";
}

// One touch as a frame should show it; frames are 0.25 s so times are exact.
struct ExpectedTouch {
    int finger;
    TouchPhase phase;
    Vec2 position;
    // Movement since the position shown in the previous frame, not since the last event.
    Vec2 delta;
    // Time since the touch last changed, so it grows while the finger rests: down in frame 1,
    // still in frame 2 gives 0.25, moved in frame 3 gives 0.5. The move restarts the count, so
    // lifting in frame 4 gives 0.25.
    float deltaTime;
};

struct Frame {
    std::vector<InputEvent> events;  // queued before the frame
    std::vector<ExpectedTouch> touches;
};

struct PhaseCase {
    const char* name;
    std::vector<Frame> frames;
};

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {
protected:
    // Every later step() without an argument advances by this time. Quarter seconds and their sums
    // are exact in a float, so the times can be compared with plain equality.
    void SetUp() override { runtime.setFrameTime(0.25f); }
    rt::Runtime runtime;
};

TEST_P(TouchPhases, FollowTheQueuedEventsFrameByFrame)
{
    rt::Input& input = runtime.input();
    const PhaseCase& c = GetParam();
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        for (const InputEvent& e : c.frames[f].events) input.queue(e);
        runtime.step();
        const auto& expected = c.frames[f].touches;
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        // The loop below indexes the expected touches by the actual count, so a mismatch has to
        // stop the test here.
        ASSERT_EQ(input.touchCount(), int(expected.size()));
        for (int i = 0; i < input.touchCount(); ++i) {
            const rt::Touch& t = input.touch(i);
            const ExpectedTouch& x = expected[std::size_t(i)];
            EXPECT_EQ(t.fingerId, x.finger);
            EXPECT_STREQ(phaseName(t.phase), phaseName(x.phase)) << "finger " << x.finger;
            EXPECT_EQ(t.position, x.position) << "finger " << x.finger;
            EXPECT_EQ(t.deltaPosition, x.delta) << "finger " << x.finger;
            EXPECT_EQ(t.deltaTime, x.deltaTime) << "finger " << x.finger;
        }
    }
}

constexpr auto Began = TouchPhase::Began;
constexpr auto Moved = TouchPhase::Moved;
constexpr auto Stationary = TouchPhase::Stationary;
constexpr auto Ended = TouchPhase::Ended;
constexpr auto Cancelled = TouchPhase::Cancelled;

// Cases that need care: a move and a lift in one frame join into one ended touch, whose delta runs
// from the last shown {15, 18} to {22, 18}, so {7, 0}. A tap within one frame shows began, then
// ended a frame later. A lift and a new press of the same finger show ended first and began in the
// next frame. Moves on the first frame change the position but keep began with no delta, and a
// move to the same place counts as stationary.
INSTANTIATE_TEST_SUITE_P(
    Fingers, TouchPhases,
    ::testing::Values(
        PhaseCase{"HeldMovedLifted",
                  {{{InputEvent::touchDown(0, {10, 20})}, {{0, Began, {10, 20}, {}, 0}}},
                   {{}, {{0, Stationary, {10, 20}, {}, 0.25f}}},
                   {{InputEvent::touchMove(0, {15, 18})}, {{0, Moved, {15, 18}, {5, -2}, 0.5f}}},
                   {{InputEvent::touchMove(0, {20, 18}), InputEvent::touchUp(0, {22, 18})},
                    {{0, Ended, {22, 18}, {7, 0}, 0.25f}}},
                   {{}, {}}}},
        PhaseCase{"TappedWithinOneFrame",
                  {{{InputEvent::touchDown(3, {5, 5}), InputEvent::touchUp(3, {5, 5})}, {{3, Began, {5, 5}, {}, 0}}},
                   {{}, {{3, Ended, {5, 5}, {}, 0.25f}}},
                   {{}, {}}}},
        PhaseCase{
            "LiftedAndPressedAgainWithinOneFrame",
            {{{InputEvent::touchDown(0, {1, 1})}, {{0, Began, {1, 1}, {}, 0}}},
             {{InputEvent::touchUp(0, {1, 1}), InputEvent::touchDown(0, {9, 9})}, {{0, Ended, {1, 1}, {}, 0.25f}}},
             {{}, {{0, Began, {9, 9}, {}, 0}}}}},
        PhaseCase{"MovesOnItsFirstFrameKeepItBeginning",
                  {{{InputEvent::touchDown(0, {1, 1}), InputEvent::touchMove(0, {4, 5})}, {{0, Began, {4, 5}, {}, 0}}},
                   {{InputEvent::touchMove(0, {4, 5})}, {{0, Stationary, {4, 5}, {}, 0.25f}}}}},
        PhaseCase{
            "TwoFingersInTheOrderTheyWentDown",
            {{{InputEvent::touchDown(7, {0, 0})}, {{7, Began, {0, 0}, {}, 0}}},
             {{InputEvent::touchDown(2, {100, 0}), InputEvent::touchMove(7, {1, 1})},
              {{7, Moved, {1, 1}, {1, 1}, 0.25f}, {2, Began, {100, 0}, {}, 0}}},
             {{InputEvent::touchUp(7, {1, 1})}, {{7, Ended, {1, 1}, {}, 0.25f}, {2, Stationary, {100, 0}, {}, 0.25f}}},
             {{}, {{2, Stationary, {100, 0}, {}, 0.5f}}}}},
        PhaseCase{"Cancelled",
                  {{{InputEvent::touchDown(2, {7, 7})}, {{2, Began, {7, 7}, {}, 0}}},
                   {{InputEvent::touchCancel(2)}, {{2, Cancelled, {7, 7}, {}, 0.25f}}},
                   {{}, {}}}},
        PhaseCase{"StrayEventsOfAFingerThatIsNotDown",
                  {{{InputEvent::touchMove(5, {1, 1}), InputEvent::touchUp(5, {1, 1})}, {}}}}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

class InputFrames : public ::testing::Test {
protected:
    rt::Runtime runtime;
    // A reference into the runtime above. Members are initialised in the order they are declared,
    // so the runtime has to stay first.
    rt::Input& input = runtime.input();
};

TEST_F(InputFrames, MouseButtonDownAndUpLastOneFrameEach)
{
    struct Row {
        std::vector<InputEvent> events;
        bool down, held, up;
        Vec2 position;
    };
    // In the quick click both events come before frame 5, but that frame shows only the press, at
    // {1, 1}. The release and its position {2, 2} are held back until frame 6, where up is true
    // although nothing new was queued. On a release frame held is already false.
    const std::vector<Row> rows{
        {{InputEvent::mouseDown({10, 10})}, true, true, false, {10, 10}},
        {{InputEvent::mouseMove({12, 10})}, false, true, false, {12, 10}},
        {{InputEvent::mouseUp({13, 10})}, false, false, true, {13, 10}},
        {{}, false, false, false, {13, 10}},
        {{InputEvent::mouseDown({1, 1}), InputEvent::mouseUp({2, 2})}, true, true, false, {1, 1}},  // a quick click
        {{}, false, false, true, {2, 2}},
        {{}, false, false, false, {2, 2}},
    };
    for (std::size_t f = 0; f < rows.size(); ++f) {
        for (const InputEvent& e : rows[f].events) input.queue(e);
        runtime.step();
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        EXPECT_EQ(input.mouseButtonDown(), rows[f].down);
        EXPECT_EQ(input.mouseButtonHeld(), rows[f].held);
        EXPECT_EQ(input.mouseButtonUp(), rows[f].up);
        EXPECT_EQ(input.mousePosition(), rows[f].position);
    }
}

TEST_F(InputFrames, BackKeyIsHeldFromItsPressToItsRelease)
{
    struct Row {
        std::vector<InputEvent> events;
        bool held;
    };
    // A press and release queued together give held in one frame and not held in the next, so code
    // that polls once a frame cannot miss the key.
    const std::vector<Row> rows{
        {{InputEvent::backDown()}, true},
        {{}, true},
        {{InputEvent::backUp()}, false},
        {{InputEvent::backDown(), InputEvent::backUp()}, true},  // a quick press still shows for a frame
        {{}, false},
    };
    for (std::size_t f = 0; f < rows.size(); ++f) {
        for (const InputEvent& e : rows[f].events) input.queue(e);
        runtime.step();
        EXPECT_EQ(input.backKeyHeld(), rows[f].held) << "frame " << f + 1;
    }
}

TEST_F(InputFrames, PointerOverUiAsksTheQueryAtThatPointersPosition)
{
    input.queue(InputEvent::touchDown(0, {50, 0}));
    input.queue(InputEvent::touchDown(1, {500, 0}));
    // The mouse gets a place of its own, so the query's argument tells which pointer was asked
    // about.
    input.queue(InputEvent::mouseMove({10, 0}));
    runtime.step();
    EXPECT_FALSE(input.isPointerOverUi(0)) << "no user interface reports yet";

    std::vector<Vec2> asked;
    // The query records each position and claims the part left of x = 100, so 50 and 10 are over
    // the interface and 500 is not.
    input.setPointerOverUiQuery([&](Vec2 p) {
        asked.push_back(p);
        return p.x < 100;
    });
    EXPECT_TRUE(input.isPointerOverUi(0));
    EXPECT_FALSE(input.isPointerOverUi(1));
    // Without a finger id the mouse position is used, here {10, 0}.
    EXPECT_TRUE(input.isPointerOverUi());
    EXPECT_FALSE(input.isPointerOverUi(9)) << "a finger that is not down";
    // Three positions for four calls: the finger that is not down is answered without asking the
    // query.
    EXPECT_EQ(asked, (std::vector<Vec2>{{50, 0}, {500, 0}, {10, 0}}));
}

// Notes, on each update, how many touches it sees and whether the mouse went down.
struct InputWatcher : rt::Component {
    std::vector<std::string> seen;
    // Reads the input during the update phase, which shows that queued events are applied before
    // components run.
    void onUpdate() override
    {
        const rt::Input& in = rt::runtime().input();
        seen.push_back(std::to_string(in.touchCount()) + (in.mouseButtonDown() ? " click" : ""));
    }
};

TEST_F(InputFrames, EventsQueuedBetweenFramesAreSeenByTheNextFramesUpdates)
{
    auto& watcher = runtime.createObject("w").addComponent<InputWatcher>();
    input.queue(InputEvent::touchDown(0, {1, 1}));
    input.queue(InputEvent::mouseDown({1, 1}));
    runtime.step();
    // The second step has no new events: the touch is still down, but the click has passed, so the
    // entry is "1" alone.
    runtime.step();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"1 click", "1"}));
}

}  // namespace
