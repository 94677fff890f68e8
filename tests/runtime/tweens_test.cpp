/*
 * Checks that tween chains reach the right values on the right frames, and what becomes of them
 * when they are stopped, extended, given bad input or lose their target. Most tests drive a
 * standalone `rt::Tweens` by hand: they build a chain on an object, advance it by fixed frame
 * times, then compare the object's transform or opacity with values worked out from the elapsed
 * time. Completion actions append to `events`, so order and absence can be checked as well. The
 * frame-loop tests let an `rt::Runtime` advance the tweens instead, where it matters whether a
 * chain is made during a step or between two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/runtime.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/tweens/tweens.h"

namespace {

// 30 of these frames make 0.5 s, which is how most frame counts below are derived.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the image, label and sprite components a fade drives.
struct FakeSprite : rt::Component, rt::Fadeable {
    // Public, so that tests can set and read the opacity directly. It is stored unclamped, so a
    // value outside [0, 1] would show.
    float alpha = 1;
    float opacity() const override { return alpha; }
    void setOpacity(float a) override { alpha = a; }
};

// A component that is not Fadeable, which a fade has to pass over.
struct Plain : rt::Component {};

// Euler angle in (-180, 180], as the wobbles swing both ways around 0.
float signedDegrees(float degrees)
{
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 340 becomes -20, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// For values that come out of interpolation or a change of space, where rounding is expected.
// Final values that must be exact are compared with EXPECT_EQ instead.
void expectNear(rt::Vec3 actual, rt::Vec3 expected, const char* what)
{
    EXPECT_TRUE(rt::nearlyEqual(actual, expected, 1e-3f))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Standalone tweens on template objects: each update(dt) is one frame.
class Tweens : public ::testing::Test {
protected:
    void frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) tweens.update(dt);
    }

    // GoogleTest builds a new fixture for each test, so no chain, transform or event carries over.
    rt::Tweens tweens;
    rt::Object object{"target"};
    std::vector<std::string> events;
};

TEST_F(Tweens, ChainRunsItsStepsInOrderAndEachEndsOnItsValue)
{
    // Declared outside the loop because the actions capture it by reference: each records the
    // number of the update it ran in.
    int frame = 0;
    tweens.chain(object)
        .move({.to = rt::Vec3{10, 0, 0},
               .duration = 0.5f,
               .onComplete =
                   [&] {
                       events.push_back("move@" + std::to_string(frame));
                       // The exact end value must already be in place when the action runs.
                       EXPECT_EQ(object.localPosition(), (rt::Vec3{10, 0, 0}));
                   }})
        .scale({.to = rt::Vec3{2, 2, 2},
                .duration = 0.25f,
                .onComplete =
                    [&] {
                        events.push_back("scale@" + std::to_string(frame));
                        EXPECT_EQ(object.localScale(), (rt::Vec3{2, 2, 2}));
                    }})
        .onComplete([&] { events.push_back("chain@" + std::to_string(frame)); });

    // 0.5 s is 30 frames and 0.25 s another 15, so all is done on frame 45. The five frames after
    // that show that nothing completes twice.
    for (frame = 1; frame <= 50; ++frame) tweens.update(kFrame);

    EXPECT_EQ(events, (std::vector<std::string>{"move@30", "scale@45", "chain@45"}));
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(Tweens, FrameTimeLeftByAStepGoesToTheNextSoChainsDoNotDrift)
{
    // Ten steps of 0.07 s on frames of 0.05 s: no step boundary meets a frame.
    rt::TweenChain chain = tweens.chain(object);
    // If the time left over were dropped, each step would take two whole frames and the chain 20
    // frames instead of 14.
    for (int i = 0; i < 10; ++i)
        chain.move({.from = rt::Vec3{float(i), 0, 0}, .to = rt::Vec3{float(i + 1), 0, 0}, .duration = 0.07f});

    // Two steps use 0.14 s; the remaining 0.01 s is 1/7 of 0.07 s, on the way from 2 to 3.
    frames(3, 0.05f);  // 0.15 s: a seventh into the third step
    EXPECT_NEAR(object.localPosition().x, 2 + 1.0f / 7, 1e-4f);
    frames(10, 0.05f);  // 0.65 s
    EXPECT_TRUE(chain.isRunning());
    // The 14th frame lands on the very end of the chain, so rounding errors summed over ten steps
    // must not push the end to a 15th.
    frames(1, 0.05f);  // 0.7 s
    EXPECT_FALSE(chain.isRunning());
    EXPECT_EQ(object.localPosition().x, 10);
}

TEST_F(Tweens, DelayIsWaitedBeforeEveryStep)
{
    // A pulse to 90 % with delay 0.5 s and duration 0.4 s takes 1.4 s in all.
    const rt::Vec3 s{2, 2, 2};
    object.setLocalScale(s);
    rt::TweenChain pulse = tweens.chain(object)
                               .scale({.from = s, .to = s * 0.9f, .delay = 0.5f, .duration = 0.24f})
                               .scale({.to = s, .delay = 0.5f, .duration = 0.16f, .ease = rt::Ease::OutElastic});

    frames(29);  // 0.483 s, in the first delay
    EXPECT_EQ(object.localScale(), s);
    // The first step ended at 0.74 s, so the second delay lasts until 1.24 s and the scale rests
    // at 0.9 of its start.
    frames(31);  // 1.0 s, in the second delay
    EXPECT_EQ(object.localScale(), s * 0.9f);
    frames(23);  // 1.383 s
    EXPECT_TRUE(pulse.isRunning());
    // 0.5 + 0.24 + 0.5 + 0.16 = 1.4 s, which is frame 84.
    frames(1);  // 1.4 s
    EXPECT_FALSE(pulse.isRunning());
    EXPECT_EQ(object.localScale(), s);
}

TEST_F(Tweens, EaseNoneJumpsWhenTheStepBeginsAndStillTakesItsDuration)
{
    object.setLocalPosition({5, 5, 5});
    // The delay ends at 0.2 s and the step at 0.7 s, on the second and the seventh frame of 0.1 s.
    // The start value 0 is never seen.
    rt::TweenChain chain = tweens.move(object, {.from = rt::Vec3{0, 0, 0},
                                                .to = rt::Vec3{10, 0, 0},
                                                .delay = 0.2f,
                                                .duration = 0.5f,
                                                .ease = rt::Ease::None,
                                                .onComplete = [&] { events.push_back("done"); }});
    frames(1, 0.1f);
    EXPECT_EQ(object.localPosition(), (rt::Vec3{5, 5, 5})) << "untouched during the delay";
    frames(1, 0.1f);
    EXPECT_EQ(object.localPosition(), (rt::Vec3{10, 0, 0})) << "at the end as soon as the step begins";
    frames(4, 0.1f);
    EXPECT_TRUE(chain.isRunning());
    EXPECT_TRUE(events.empty());
    frames(1, 0.1f);
    EXPECT_FALSE(chain.isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(Tweens, ZeroDurationSetsTheValueAtOnceAndUsesNoTime)
{
    tweens.chain(object)
        .scale({.to = rt::Vec3{3, 3, 3}})
        .fade({.to = 0.5f, .delay = 0.1f})
        .move({.from = rt::Vec3{0, 0, 0}, .to = rt::Vec3{1, 0, 0}, .duration = 0.2f});
    // Added after the chain was built: the fade has to look for its fadeables when it runs, not
    // when the step is added.
    auto& sprite = object.addComponent<FakeSprite>();

    frames(1, 0.05f);
    EXPECT_EQ(object.localScale(), (rt::Vec3{3, 3, 3}));
    EXPECT_EQ(sprite.alpha, 1) << "a zero-duration step still waits its delay";
    // At 0.1 s the delay is over, the fade takes no time, and the move begins in the same update
    // with no time left to use.
    frames(1, 0.05f);
    EXPECT_EQ(sprite.alpha, 0.5f);
    EXPECT_NEAR(object.localPosition().x, 0, 1e-5f) << "the move began at 0.1 s";
    // 0.05 s of the 0.2 s move gives a quarter of the way.
    frames(1, 0.05f);
    EXPECT_NEAR(object.localPosition().x, 0.25f, 1e-5f);
}

TEST_F(Tweens, FromCurrentStartsFromTheValueWhenTheStepBegins)
{
    tweens.chain(object)
        .move({.from = rt::Vec3{0, 0, 0}, .to = rt::Vec3{10, 0, 0}, .duration = 0.1f})
        .move({.to = rt::Vec3{20, 0, 0}, .delay = 0.1f, .duration = 0.1f});
    frames(1, 0.1f);
    // The first move is over at 0.1 s with x at 10, and the second begins at 0.2 s. A start value
    // read any earlier would miss this change.
    object.setLocalPosition({100, 0, 0});  // moved by someone else during the second delay
    frames(1, 0.1f);
    // Half-way from 100 to 20 is 60; starting from 10 would give 15, and from 0 it would give 10.
    frames(1, 0.05f);
    EXPECT_NEAR(object.localPosition().x, 60, 1e-3f) << "half-way from 100, not from 10 or 0";
    frames(1, 0.05f);
    EXPECT_EQ(object.localPosition().x, 20);
}

TEST_F(Tweens, ReturnGoesBackToTheValueTheObjectHadWhenTheStepWasAdded)
{
    object.setLocalScale({2, 2, 2});
    // The first step gives only an end, so it starts from the value found when it begins. The
    // second gives only a start, so its end is the scale at this call, 2.
    tweens.chain(object)
        .scale({.to = rt::Vec3{5, 5, 5}, .duration = 0.1f})
        .scale({.from = rt::Vec3{0, 0, 0}, .duration = 0.1f});
    object.setLocalScale({7, 7, 7});  // after the steps were added: the return target stays 2

    frames(1, 0.05f);
    expectNear(object.localScale(), {6, 6, 6}, "half-way from 7 to 5");
    // Now at 0.15 s: the first step ended at 0.1 s, and the second is half-way from 0 to 2.
    frames(2, 0.05f);
    expectNear(object.localScale(), {1, 1, 1}, "jumped to the given start, half-way back");
    frames(1, 0.05f);
    EXPECT_EQ(object.localScale(), (rt::Vec3{2, 2, 2}));
}

// The wobble for a wrong answer: six linear rotations around z, the third and
// sixth jumping to a given angle and returning to the angle at the call.
// `reached` gets the z angle at the end of each step.
void addWobble(rt::Tweens& tweens, rt::Object& o, float r, std::vector<float>& reached)
{
    // Holds references to the object and the vector, so both must outlive the chain. Each step
    // gets its own copy of the action.
    auto record = [&o, &reached] { reached.push_back(signedDegrees(o.localEulerAngles().z)); };
    tweens.chain(o)
        .rotate({.from = rt::Vec3{0, 0, 0},
                 .to = rt::Vec3{0, 0, r},
                 .duration = 0.125f,
                 .space = rt::Space::World,
                 .onComplete = record})
        .rotate({.to = rt::Vec3{0, 0, -2 * r}, .duration = 0.25f, .onComplete = record})
        .rotate({.from = rt::Vec3{0, 0, -r}, .duration = 0.125f, .onComplete = record})
        .rotate({.to = rt::Vec3{0, 0, 0.6f * r}, .duration = 0.075f, .onComplete = record})
        .rotate({.to = rt::Vec3{0, 0, -1.2f * r}, .duration = 0.15f, .onComplete = record})
        .rotate({.from = rt::Vec3{0, 0, -0.6f * r}, .duration = 0.075f, .onComplete = record});
}

TEST_F(Tweens, WobbleVisitsItsAnglesAndJumpsAtTheReturnSteps)
{
    // On frames of 0.025 s the steps end on frames 5, 15, 20, 23, 29 and 32. A
    // step ending on a frame hands over at once, so that frame shows the next
    // step's start.
    struct Sample {
        int frame;
        // As a multiple of r, so that one table serves both signs.
        float angleOverR;  // z angle divided by r
    };
    const Sample samples[] = {
        {5, 1},       // reached r
        {14, -1.7f},  // nine tenths of the way from r to −2r
        {15, -1},     // jumped from −2r to −r
        {16, -0.8f},  // a fifth of the way back to 0
        {20, 0},      //
        {23, 0.6f},   // reached 0.6r
        {29, -0.6f},  // jumped from −1.2r to −0.6r
        {30, -0.4f},  // a third of the way back
        {32, 0},
    };
    // Both signs, so that the swings cross 0 in either direction, where Euler angles wrap between
    // 0 and 360.
    for (float r : {10.0f, -10.0f}) {
        SCOPED_TRACE("r = " + std::to_string(r));
        rt::Object o("pin");
        std::vector<float> reached;
        addWobble(tweens, o, r, reached);
        // Begins with the angle before any update, so that the index equals the number of frames
        // run.
        std::vector<float> angles{0};  // by frame
        for (int i = 0; i < 32; ++i) {
            tweens.update(0.025f);
            angles.push_back(signedDegrees(o.localEulerAngles().z));
        }
        for (const Sample& s : samples) EXPECT_NEAR(angles[s.frame], s.angleOverR * r, 1e-3f) << "frame " << s.frame;
        // Read inside the completion actions, thus before the next step jumps: step 2 ends on -2r
        // here, though frame 15 already shows -r.
        const float expectedEnds[] = {1, -2, 0, 0.6f, -1.2f, 0};
        // Stops the test if an end is missing, since the loop below reads six entries.
        ASSERT_EQ(reached.size(), 6u);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(reached[i], expectedEnds[i] * r, 1e-3f) << "end of step " << i + 1;
        // The widest swing reaches 2r, 20 degrees. A turn the other way round, say from 10 to -20
        // through 180, would go far beyond it.
        for (float a : angles) EXPECT_LE(std::fabs(a), 2 * std::fabs(r) + 1e-3f) << "no turn the long way round";
        EXPECT_EQ(tweens.activeCount(), 0);
    }
}

TEST_F(Tweens, LocalAndWorldSpaceUnderARotatedScaledParent)
{
    // The parent's turn of 90 degrees and its scale of 2 make local and world results differ, so a
    // step that mixed up the two spaces would fail.
    rt::Object& child = object.createChild("child");
    object.setLocalPosition({100, 0, 0});
    object.setLocalEulerAngles({0, 0, 90});
    object.setLocalScale({2, 2, 2});

    tweens.move(child, {.to = rt::Vec3{110, 0, 0}, .duration = 0.2f, .space = rt::Space::World});
    frames(1, 0.1f);
    expectNear(child.position(), {105, 0, 0}, "world move, half-way");
    frames(1, 0.1f);
    expectNear(child.position(), {110, 0, 0}, "world move, end");
    // The world offset (10, 0, 0) turned back by 90 degrees is (0, -10, 0), and divided by the
    // scale 2 it is (0, -5, 0).
    expectNear(child.localPosition(), {0, -5, 0}, "world move, end in local terms");

    child.setLocalPosition({0, 0, 0});
    tweens.move(child, {.to = rt::Vec3{1, 0, 0}, .duration = 0.2f});
    frames(1, 0.1f);
    // Local (0.5, 0, 0) is scaled to 1 and turned onto the y axis, then added to the parent's
    // (100, 0, 0).
    expectNear(child.position(), {100, 1, 0}, "local move, half-way");
    frames(1, 0.1f);
    EXPECT_EQ(child.localPosition(), (rt::Vec3{1, 0, 0}));
    expectNear(child.position(), {100, 2, 0}, "local move, end in world terms");

    // No duration is given, so a single frame completes the step. A world angle of 30 under a
    // parent at 90 is a local angle of -60, read back as 300.
    tweens.rotate(child, {.from = rt::Vec3{0, 0, 0}, .to = rt::Vec3{0, 0, 30}, .space = rt::Space::World});
    frames(1);
    EXPECT_NEAR(child.eulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(child.localEulerAngles().z, 300, 1e-3f);

    // The same angles in local space: 90 from the parent plus 30 gives 120 in the world.
    tweens.rotate(child, {.from = rt::Vec3{0, 0, 0}, .to = rt::Vec3{0, 0, 30}});
    frames(1);
    EXPECT_NEAR(child.localEulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(child.eulerAngles().z, 120, 1e-3f);
}

TEST_F(Tweens, DestroyedTargetEndsItsChainSilently)
{
    // Captures what is logged from here on; a target that goes away is a normal end and must log
    // nothing.
    rt::LogCapture log;
    // Held by pointers so that the test decides when each target dies: this one between two
    // updates, the other in the middle of one.
    auto doomed = std::make_unique<rt::Object>("doomed");
    tweens.chain(*doomed)
        .move({.to = rt::Vec3{1, 0, 0}, .duration = 0.2f, .onComplete = [&] { events.push_back("step"); }})
        .onComplete([&] { events.push_back("chain"); });
    // Destroyed by the completion action of its own first step.
    auto selfDestroying = std::make_unique<rt::Object>("self");
    // The target is gone when the action returns, while its chain is still being updated. Neither
    // the next step nor the chain's own action may run after that.
    tweens.chain(*selfDestroying)
        .scale({.to = rt::Vec3{2, 2, 2}, .duration = 0.1f, .onComplete = [&] { selfDestroying.reset(); }})
        .scale({.to = rt::Vec3{3, 3, 3}, .duration = 0.1f, .onComplete = [&] { events.push_back("second"); }})
        .onComplete([&] { events.push_back("chain"); });

    frames(1, 0.1f);
    doomed.reset();
    // 0.3 s more, well past the 0.2 s at which the first step would have completed.
    frames(3, 0.1f);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Tweens, EasedStepsEndExactlyOnTheirEndValue)
{
    struct Case {
        rt::Ease ease;
        // Whether the curve goes past the end value on its way.
        bool overshoots;
    };
    const Case cases[] = {{rt::Ease::Linear, false},
                          {rt::Ease::OutElastic, true},
                          {rt::Ease::OutBounce, false},
                          {rt::Ease::InOutBack, true},
                          {rt::Ease::None, false}};
    // These decimals have no exact float form, so a result computed by interpolation could be off
    // in the last digit. The exact comparison below demands the end value itself.
    const rt::Vec3 end{3.7f, -1.3f, 0.1f};
    for (const Case& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(int(c.ease)));
        // The step has no start value, so without this reset each later case would begin at the
        // end of the one before and move nowhere.
        object.setLocalPosition({0, 0, 0});
        tweens.move(object, {.to = end, .duration = 0.7f, .ease = c.ease});
        float highest = 0;
        // 42 frames of 1/60 s are the 0.7 s of the step.
        for (int i = 0; i < 42; ++i) {
            tweens.update(kFrame);
            highest = std::max(highest, object.localPosition().x);
        }
        EXPECT_EQ(tweens.activeCount(), 0);
        EXPECT_EQ(object.localPosition(), end);
        // The margin of 0.01 keeps rounding at the end value from counting as an overshoot.
        EXPECT_EQ(highest > end.x + 0.01f, c.overshoots) << "highest x " << highest;
    }
}

TEST(Easing, ReferencePoints)
{
    EXPECT_NEAR(rt::applyEase(rt::Ease::OutElastic, 0.1f), 1.25f, 1e-5f);  // first overshoot
    EXPECT_NEAR(rt::applyEase(rt::Ease::OutBounce, 1 / 2.75f), 1, 1e-5f);  // first touch of the end
    // The usual bounce curve gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75 here.
    EXPECT_NEAR(rt::applyEase(rt::Ease::OutBounce, 0.5f), 0.765625f, 1e-5f);
    EXPECT_NEAR(rt::applyEase(rt::Ease::InOutBack, 0.5f), 0.5f, 1e-5f);
    EXPECT_LT(rt::applyEase(rt::Ease::InOutBack, 0.1f), 0) << "backs off first";
    // Ease::None is left out: a step with it is at its end as soon as it begins.
    for (rt::Ease e : {rt::Ease::Linear, rt::Ease::OutElastic, rt::Ease::OutBounce, rt::Ease::InOutBack})
        EXPECT_EQ(rt::applyEase(e, 0), 0) << int(e);
}

TEST_F(Tweens, FadeSetsEveryFadeableOfTheObjectButNotOfItsChildren)
{
    auto& sprite = object.addComponent<FakeSprite>();
    // Sits between the two fadeables, so a fade that stopped at the first component of another
    // kind would miss the label.
    object.addComponent<Plain>();
    auto& label = object.addComponent<FakeSprite>();
    // Differs from the sprite on purpose: the fade takes one start value, the sprite's 1, and the
    // label follows it rather than fading from 0.2.
    label.alpha = 0.2f;
    auto& childSprite = object.createChild("child").addComponent<FakeSprite>();

    tweens.fade(object, {.to = 0.0f, .duration = 1.0f});  // from the first fadeable's opacity, 1
    frames(30);
    EXPECT_NEAR(sprite.alpha, 0.5f, 1e-4f);
    EXPECT_EQ(label.alpha, sprite.alpha);
    EXPECT_EQ(childSprite.alpha, 1);
    frames(30);
    EXPECT_EQ(sprite.alpha, 0);
    EXPECT_EQ(label.alpha, 0);

    float highest = 0;
    tweens.fade(object, {.from = 0.0f, .to = 1.0f, .duration = 1.0f, .ease = rt::Ease::OutElastic});
    for (int i = 0; i < 60; ++i) {
        tweens.update(kFrame);
        highest = std::max(highest, sprite.alpha);
    }
    // The fake stores whatever it is given, so the limit has to be applied before setOpacity is
    // called.
    EXPECT_EQ(highest, 1) << "opacity stays within [0, 1] through an overshoot";

    rt::Object bare("bare");
    tweens.fade(bare, {.from = 1.0f, .to = 0.0f, .duration = 0.5f, .onComplete = [&] { events.push_back("bare"); }});
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"bare"})) << "an object with nothing to fade still completes";
}

TEST_F(Tweens, StopEndsAChainWhereItIsWithoutCompletionActions)
{
    rt::TweenChain chain =
        tweens.chain(object)
            .move({.to = rt::Vec3{10, 0, 0}, .duration = 1.0f, .onComplete = [&] { events.push_back("step"); }})
            .onComplete([&] { events.push_back("chain"); });
    frames(30);
    // Half of the 1 s move is done, so x stays at 5 through the 60 frames that follow.
    chain.stop();
    frames(60);
    EXPECT_FALSE(chain.isRunning());
    EXPECT_NEAR(object.localPosition().x, 5, 1e-3f);
    EXPECT_TRUE(events.empty());

    // Stopped from the completion action of its own first step.
    rt::TweenChain self;
    // Assigned to a variable declared earlier, because the action captures it by reference and
    // uses it only later, during the update.
    self = tweens.chain(object)
               .scale({.to = rt::Vec3{2, 2, 2}, .onComplete = [&] { self.stop(); }})
               .scale({.to = rt::Vec3{3, 3, 3}})
               .onComplete([&] { events.push_back("chain"); });
    // Both steps take no time and would run in this one update, so the stop must take effect
    // within it; otherwise the scale would end at 3.
    frames(1);
    EXPECT_EQ(object.localScale(), (rt::Vec3{2, 2, 2}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(Tweens, CompletionActionsMayStartAndExtendChains)
{
    // Pointers keep each object at a fixed address while the vector grows, as the chains already
    // made refer to them.
    std::vector<std::unique_ptr<rt::Object>> others;
    rt::TweenChain first;
    first = tweens.chain(object).move({.to = rt::Vec3{1, 0, 0}, .duration = 0.1f, .onComplete = [&] {
                                           // Enough new chains to move every chain in storage.
                                           for (int i = 0; i < 100; ++i) {
                                               others.push_back(std::make_unique<rt::Object>("other"));
                                               tweens.move(*others.back(), {.to = rt::Vec3{1, 0, 0}, .duration = 0.2f});
                                           }
                                           // This was the chain's last step, but the chain has not
                                           // ended while its action runs, so it can still be
                                           // extended.
                                           first.move({.to = rt::Vec3{2, 0, 0}, .duration = 0.1f});
                                       }});

    frames(1, 0.1f);
    // The 100 new chains and the extended one.
    EXPECT_EQ(tweens.activeCount(), 101);
    EXPECT_EQ(others.front()->localPosition().x, 0) << "a chain started by an action gets time from the next frame";
    // The extended chain runs its whole second step of 0.1 s, while the others are half-way
    // through their 0.2 s.
    frames(1, 0.1f);
    EXPECT_EQ(object.localPosition().x, 2) << "the extended chain ran its new step";
    EXPECT_NEAR(others.back()->localPosition().x, 0.5f, 1e-5f);
    frames(1, 0.1f);
    EXPECT_EQ(others.back()->localPosition().x, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweensOnAnEndedChain, AddingToItWarnsAndDoesNothing)
{
    rt::LogCapture log;
    rt::Tweens tweens;
    rt::Object o("late");
    rt::TweenChain stopped = tweens.scale(o, {.to = rt::Vec3{2, 2, 2}, .duration = 1});
    stopped.stop();
    // The first of the four additions that must each give a warning. The others are the move and
    // the onComplete on the completed chain, and the fade on a chain that was never started.
    stopped.move({.to = rt::Vec3{5, 0, 0}});
    rt::TweenChain completed = tweens.scale(o, {.to = rt::Vec3{2, 2, 2}});
    tweens.update(kFrame);
    completed.move({.to = rt::Vec3{5, 0, 0}});
    bool ran = false;
    // An action added too late is dropped, not run at once.
    completed.onComplete([&] { ran = true; });
    rt::TweenChain{}.fade({.to = 0.0f});
    tweens.update(kFrame);
    EXPECT_EQ(o.localPosition(), (rt::Vec3{0, 0, 0}));
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.count("does not run"), 4);
    // The message names the chain's object, so the faulty call can be found.
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "ended chain on \"late\""));
}

// ---------------------------------------------------------------- frame loop

struct StartsAMove : rt::Component {
    // 0 stands for "not yet": the first step is frame 1.
    std::uint64_t startedOn = 0;
    std::uint64_t endedOn = 0;
    void onStart() override
    {
        startedOn = rt::runtime().clock().frame;
        // Called from onStart, so the chain is made while a step is under way. The action captures
        // `this`, which holds because destroying the object ends the chain without running it.
        rt::runtime().tweens().move(
            object(), {.from = rt::Vec3{-1, 0, 0}, .to = rt::Vec3{1, 0, 0}, .duration = 0.5f, .onComplete = [this] {
                           endedOn = rt::runtime().clock().frame;
                       }});
    }
};

TEST(TweensInTheFrameLoop, AChainCountsFromTheFrameItWasMadeOn)
{
    rt::Runtime runtime;  // 1/60 s frames
    rt::Object& o = runtime.createObject("o");
    auto& mover = o.addComponent<StartsAMove>();
    runtime.step();
    ASSERT_EQ(mover.startedOn, 1u);
    EXPECT_EQ(o.localPosition(), (rt::Vec3{-1, 0, 0})) << "the start value is shown on the frame of the call";
    // With the first step this makes 30 frames. The frame of the call gives the chain no time, so
    // its 30 frames are 2 to 31 and it is still running here.
    for (int i = 0; i < 29; ++i) runtime.step();
    EXPECT_EQ(mover.endedOn, 0u);
    runtime.step();
    EXPECT_EQ(mover.endedOn, 31u) << "like a 0.5 s wait begun on frame 1";

    // Made between frames: the next frame is its first 1/60 s.
    rt::TweenChain between = runtime.tweens().scale(o, {.to = rt::Vec3{2, 2, 2}, .duration = 0.5f});
    // 29 frames. With no step under way when the chain was made, the first of them already counts,
    // and the 30th ends it.
    runtime.run(0.5 - kFrame);
    EXPECT_TRUE(between.isRunning());
    runtime.step();
    EXPECT_FALSE(between.isRunning());
}

TEST(TweensInTheFrameLoop, DestroyingTheObjectEndsItsChains)
{
    rt::Runtime runtime;
    rt::Object& o = runtime.createObject("o");
    rt::LogCapture log;
    bool completed = false;
    // Destroyed half-way through, then run for longer than the 0.5 s that were left, so a chain
    // that lived on would complete.
    runtime.tweens().rotate(o, {.to = rt::Vec3{0, 0, 90}, .duration = 1, .onComplete = [&] { completed = true; }});
    runtime.run(0.5);
    runtime.destroy(o);
    runtime.run(1);
    EXPECT_EQ(runtime.tweens().activeCount(), 0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace

// ---------------------------------------------------------------- values code got wrong

TEST_F(Tweens, TimesAndValuesThatAreNotNumbersAreLoggedAndMadeNeutral)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component is enough to make the whole value unusable.
    const rt::Vec3 bad{1, nan, 1};
    struct Case {
        const char* what;
        rt::ScaleStep step;
        // The text that must follow the step's description in the error.
        const char* logged;
        rt::Vec3 end;  // the scale once the chain has completed
    };
    const Case cases[] = {
        {"delay inf", {.to = rt::Vec3{2, 2, 2}, .delay = inf, .duration = 0.1f}, "the delay inf; 0 is used", {2, 2, 2}},
        {"delay nan", {.to = rt::Vec3{2, 2, 2}, .delay = nan, .duration = 0.1f}, "the delay nan; 0 is used", {2, 2, 2}},
        {"duration inf", {.to = rt::Vec3{2, 2, 2}, .duration = inf}, "the duration inf; 0 is used", {2, 2, 2}},
        {"duration nan", {.to = rt::Vec3{2, 2, 2}, .duration = -nan}, "the duration", {2, 2, 2}},
        {"end nan", {.to = bad, .duration = 0.1f}, "an end value that is not a number", {1, 1, 1}},
        {"start nan",
         {.from = bad, .to = rt::Vec3{3, 3, 3}, .duration = 0.1f},
         "a start value that is not a number",
         {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object.setLocalScale({1, 1, 1});
        // Made anew for each case, so a message from an earlier one cannot satisfy the check.
        rt::LogCapture log;
        bool completed = false;
        tweens.scale(object, c.step).onComplete([&] { completed = true; });
        // Checked before any update: the step is examined when it is added.
        EXPECT_TRUE(
            log.contains(rt::LogLevel::Error, std::string("Tweens: a scale step on \"target\" has ") + c.logged))
            << (log.lines().empty() ? "nothing logged" : log.lines().front().text);
        // Ten frames are about 0.17 s, more than the 0.1 s of the longest step once infinite and
        // NaN times count as 0. Every frame is checked, since a bad value in between would spoil
        // the transform even if the end were right.
        for (int i = 0; i < 10; ++i) {
            tweens.update(kFrame);
            const rt::Vec3 s = object.localScale();
            ASSERT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) << "frame " << i;
        }
        EXPECT_TRUE(completed) << "no step waits for ever";
        expectNear(object.localScale(), c.end, "scale");
    }
}
