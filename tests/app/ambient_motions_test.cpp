/*
 * Runs the app's decorative motions (beats, turns, stars, bubbles, followers) in a stepped runtime
 * and checks sizes, angles, places and log lines after known numbers of frames. The AmbientMotions
 * fixture registers the types, seeds the random generator and offers hidden(), whose inactive
 * objects are set up first and activated afterwards; Bubbles and StarRuns add builders of their
 * own. Where timing matters, a random range is pinned by giving it the same minimum and maximum.
 * Tests that loop over cases destroy their objects and step once before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/register_app_types.h"
#include "core/app_manager.h"
#include "core/send_message_object.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/detail/animation_files.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/layers.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/register_types.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/resources/resources.h"
#include "runtime/services/random.h"
#include "runtime/ui/ui_image.h"
#include "transitions/balancing_animation.h"
#include "transitions/bubble_move_random_scale.h"
#include "transitions/bubble_spawner.h"
#include "transitions/close_me.h"
#include "transitions/fade_beating.h"
#include "transitions/fade_beating_on_sprite.h"
#include "transitions/follow_object.h"
#include "transitions/moveme.h"
#include "transitions/rotate_repeating.h"
#include "transitions/scale_beating.h"
#include "transitions/scale_random.h"
#include "transitions/smooth_scale_beating.h"
#include "transitions/star_animation_manager.h"
#include "transitions/star_move_random_scale.h"
#include "transitions/star_spawner.h"

namespace {

// One frame at the 60 a second that seconds() counts with; it sizes the overshoot a swing is
// allowed.
constexpr float kFrame = 1.0f / 60;

class AmbientMotions : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        // A fixed seed makes the draws from the shared generator repeat from run to run.
        rt::Random::shared().seed(7);
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i) runtime().step();
    }
    // Rounds instead of truncating, so a product that lands just below a whole number does not
    // lose a frame: 17.8 s is 1068 steps.
    void seconds(double s) { steps(int(std::lround(s * 60))); }

    // Not yet active, so fields can be set before the components come alive.
    rt::Object& hidden(const std::string& name, rt::Object* parent = nullptr)
    {
        rt::Object& o = parent ? parent->createChild(name) : runtime().createObject(name);
        o.setActive(false);
        return o;
    }
};

// ---------------------------------------------------------------- beats

TEST_F(AmbientMotions, ScaleBeatingBeatsUpToMaxScaleAndOnlyOnceKeepsItsLastSize)
{
    struct Case {
        bool onlyOnce;
        bool beatsAgain;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.onlyOnce ? "onlyOnce" : "endless");
        rt::Object& spot = hidden("TouchSpot");
        spot.addComponent<ScaleBeating>().onlyOnce = c.onlyOnce;
        spot.setActive(true);

        float largest = 0;
        // 0.4 of travel at 0.3 a second takes 1.33 s, which is 80 frames; two more leave room for
        // the turns. One frame moves the scale by 0.005, hence the tolerance of 0.006 below.
        for (int i = 0; i < 82; ++i) {  // one beat: 0.2 up and 0.2 down at 0.3 a second
            runtime().step();
            largest = std::max(largest, spot.localScale().x);
        }
        EXPECT_NEAR(largest, 1.2f, 0.006f);
        EXPECT_NEAR(spot.localScale().x, 1.0f, 0.006f) << "back at about 1 after 1.33 s";
        const float after = spot.localScale().x;
        // Half a second at 0.3 a second adds about 0.15, well past the 0.05 that counts as beating
        // again. With onlyOnce the size must not have grown by that much.
        seconds(0.5);
        EXPECT_EQ(spot.localScale().x > after + 0.05f, c.beatsAgain);

        spot.getComponent<ScaleBeating>()->setEnabled(false);
        EXPECT_EQ(spot.localScale(), rt::Vec3(1, 1, 1));
        runtime().destroy(spot);
        steps(1);
    }
}

// The wait is pinned to 2 s, so the check at 1.9 s falls just before the beat. The 100 frames
// after it run to about 3.57 s, while the beat ends near 3.33 s, so they hold one whole beat and
// the start of the next wait.
TEST_F(AmbientMotions, ScaleRandomBeatsNowAndThenAroundTheAuthoredSize)
{
    rt::Object& rocket = hidden("Rocket");
    rocket.setLocalScale({2, 2, 1});
    auto& beat = rocket.addComponent<ScaleRandom>();
    beat.randomMinTime = 2;
    beat.randomMaxTime = 2;
    rocket.setActive(true);

    seconds(1.9);
    EXPECT_EQ(rocket.localScale(), rt::Vec3(2, 2, 1)) << "rests at its own size while it waits";
    float largest = 0;
    for (int i = 0; i < 100; ++i) {
        runtime().step();
        largest = std::max(largest, rocket.localScale().x);
        // The authored scale is 2, 2, 1, so z stays at half of x only if the beat multiplies the
        // axes and does not add the same amount to each.
        ASSERT_NEAR(rocket.localScale().z, rocket.localScale().x / 2, 1e-5f) << "every axis by the same factor";
    }
    // 2 times the peak factor of 1.2. The tolerance is doubled along with the size.
    EXPECT_NEAR(largest, 2.4f, 0.012f);
    EXPECT_NEAR(rocket.localScale().x, 2.0f, 0.012f) << "one beat, then the wait";

    // Disabling is expected to leave 1 on every axis, not the authored 2, 2, 1.
    beat.setEnabled(false);
    EXPECT_EQ(rocket.localScale(), rt::Vec3(1, 1, 1));
}

TEST_F(AmbientMotions, SmoothScaleBeatingStopsAtItsInitialSizeAndSendsOneMessage)
{
    std::vector<std::string> heard;
    runtime().messages().addListener("DefaultListener", [&heard](const rt::Message& m) {
        // Messages that carry no SendMessageObject give a null envelope and are passed over.
        if (const SendMessageObject* envelope = envelopeOf(m)) heard.push_back(envelope->message);
    });
    rt::Object& button = hidden("PlayButton");
    button.setLocalScale({2, 2, 2});
    auto& beat = button.addComponent<SmoothScaleBeating>();
    beat.minInitialRandomDelay = 0;
    beat.maxInitialRandomDelay = 0;
    beat.iterationTime = 1;
    beat.numIterations = 2;
    beat.sendMessageOnIterationsCompleted = "BeatDone";
    button.setActive(true);

    seconds(1);
    EXPECT_NEAR(button.localScale().x, 2.4f, 0.01f) << "grown by the first half-beat";
    EXPECT_TRUE(heard.empty());
    seconds(1.1);
    EXPECT_EQ(heard, std::vector<std::string>{"BeatDone"});
    EXPECT_TRUE(beat.completed);
    EXPECT_EQ(button.localScale(), rt::Vec3(2, 2, 2)) << "shrunk back by the second";
    // Long enough for several more beats, so a second message or any new growth would show.
    seconds(5);
    EXPECT_EQ(heard.size(), 1u) << "completed stays completed";
    EXPECT_EQ(button.localScale(), rt::Vec3(2, 2, 2));
}

// Each case locks one axis and leaves two free. The authored sizes differ per axis (1, 3, 2), so a
// mix-up between axes would show: free ones reach 1.2, 3.6 and 2.4, and the locked one keeps its
// own value.
TEST_F(AmbientMotions, SmoothScaleBeatingKeepsLockedAxesAsAuthored)
{
    struct Case {
        bool x, y, z;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        rt::Object& spot = hidden("Spot");
        const rt::Vec3 authored{1, 3, 2};
        spot.setLocalScale(authored);
        auto& beat = spot.addComponent<SmoothScaleBeating>();
        beat.maxInitialRandomDelay = 0;
        beat.lockedX = c.x;
        beat.lockedY = c.y;
        beat.lockedZ = c.z;
        spot.setActive(true);
        seconds(2);  // the top of the first half-beat
        const rt::Vec3 s = spot.localScale();
        EXPECT_FLOAT_EQ(s.x, c.x ? 1.0f : 1.2f);
        EXPECT_FLOAT_EQ(s.y, c.y ? 3.0f : 3.6f);
        EXPECT_FLOAT_EQ(s.z, c.z ? 2.0f : 2.4f);
        // Disabled at the top of the beat, so getting the authored size back shows that it is
        // restored and had not simply been reached.
        beat.setEnabled(false);
        EXPECT_EQ(spot.localScale(), authored);
        runtime().destroy(spot);
        steps(1);
    }
}

// Each case has two parts: the first two frames after activation, then a fresh run with
// lastIteration already set. The second part starts by switching the component off and on, so that
// the run begins from its initial state.
TEST_F(AmbientMotions, FadeBeatingOnSpriteTurnsOnItsFirstFrameAndStopsTurningOnTheLastIteration)
{
    struct Case {
        bool startIncrementing;
        float settlesAt;  // with lastIteration set from the start
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.startIncrementing ? "starting down from maxFade" : "starting up from minFade");
        rt::Object& star = hidden("Star");
        auto& sprite = star.addComponent<rt::SpriteRenderer>();
        auto& fade = star.addComponent<FadeBeatingOnSprite>();
        fade.startIncrementing = c.startIncrementing;
        fade.showSpriteInBlack = true;
        star.setActive(true);
        steps(1);
        // The alpha is read after the first frame and compared with that of the second, which
        // shows the direction of the fade from the very start.
        const float first = sprite.color.a;
        steps(1);
        if (c.startIncrementing) {
            EXPECT_LT(first, 0.6f);
            EXPECT_GT(sprite.color.a, first) << "at maxFade already: it turns back up at once";
        }
        EXPECT_EQ(sprite.color.r, 0) << "a black silhouette";

        fade.lastIteration = true;
        fade.setEnabled(false);
        EXPECT_FLOAT_EQ(sprite.color.a, 1) << "disabled: at minFade";
        fade.setEnabled(true);
        // Ten seconds let the last iteration finish, and ten more show that no new one begins.
        seconds(10);
        EXPECT_FLOAT_EQ(sprite.color.a, c.settlesAt);
        seconds(10);
        EXPECT_FLOAT_EQ(sprite.color.a, c.settlesAt) << "and stays so";
        runtime().destroy(star);
        steps(1);
    }
}

// Six seconds of breathing are sampled frame by frame. The authored tint of 0.2, 0.4, 0.6 is there
// to be overwritten, as the red of 1 at the end confirms.
TEST_F(AmbientMotions, FadeBeatingBreathesTheImageBetweenMaxFadeAndOne)
{
    rt::Object& button = hidden("Button");
    auto& image = button.addComponent<rt::UiImage>();
    image.color = {0.2f, 0.4f, 0.6f, 1};
    button.addComponent<FadeBeating>();
    button.setActive(true);
    float faintest = 1;
    float strongest = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        runtime().step();
        faintest = std::min(faintest, image.color.a);
        // The image starts at alpha 1, so the strongest value is taken only from the second half;
        // otherwise the starting alpha would meet the check without the image ever brightening
        // again.
        if (i > 60 * 3) strongest = std::max(strongest, image.color.a);
    }
    EXPECT_NEAR(faintest, 0.6f, 0.006f);
    EXPECT_NEAR(strongest, 1.0f, 0.006f);
    EXPECT_EQ(image.color.r, 1) << "shown untinted";

    // Created active, so the component comes alive without the set-up step the other objects get,
    // and finds no image on its object.
    rt::Object& bare = runtime().createObject("Bare");
    bare.addComponent<FadeBeating>();
    steps(2);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "FadeBeating on \"Bare\": no Image"));
}

// ---------------------------------------------------------------- turns

TEST_F(AmbientMotions, RotateRepeatingTurnsItsRepetitionsThenDisablesItselfAtZero)
{
    // Two repetitions are 720 degrees, and at 30 degrees a second they take 24 s. The checks stand
    // at 6 s (180 degrees), 23.8 s (still turning) and 24.2 s (disabled and back at 0).
    rt::Object& wheel = hidden("Wheel");
    auto& turn = wheel.addComponent<RotateRepeating>();
    turn.repetitions = 2;
    turn.rotationType = RotateRepeating::RotationType::z;
    wheel.setActive(true);

    seconds(6);
    EXPECT_NEAR(wheel.eulerAngles().z, 180, 1);
    seconds(17.8);
    EXPECT_TRUE(turn.enabled()) << "two turns at 30 degrees a second take 24 s";
    seconds(0.4);
    EXPECT_FALSE(turn.enabled());
    EXPECT_NEAR(wheel.eulerAngles().z, 0, 1e-3f);

    // Three seconds at 30 degrees a second make 90, so enabling starts a new run from zero. The
    // tolerance of 1 degree covers two frames of 0.5 each.
    turn.setEnabled(true);
    seconds(3);
    EXPECT_NEAR(wheel.eulerAngles().z, 90, 1) << "enabled again, it turns again";
}

// Goes through both turning components with the numbers 1 to 3, which name x, y and z, and with 0
// and 4, which name none. A number without an axis must leave the object as it was and log a
// warning.
TEST_F(AmbientMotions, TurningComponentsTurnOnlyTheAxisTheyNameAndNoneForOtherNumbers)
{
    struct Case {
        const char* type;
        int rotationType;
        int axis;  // -1: none
    };
    const Case cases[] = {{"RotateRepeating", 1, 0},    {"RotateRepeating", 2, 1},    {"RotateRepeating", 3, 2},
                          {"RotateRepeating", 0, -1},   {"RotateRepeating", 4, -1},   {"BalancingAnimation", 1, 0},
                          {"BalancingAnimation", 2, 1}, {"BalancingAnimation", 3, 2}, {"BalancingAnimation", 0, -1},
                          {"BalancingAnimation", 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.rotationType));
        // Cleared for each case, so that a warning from an earlier one cannot satisfy this one.
        log.clear();
        rt::Object& thing = hidden("Thing");
        // The authored z of 5 tells the outcomes apart: with no axis named it must survive, while
        // a component that turns x or y is expected to bring z to 0.
        const rt::Vec3 authored{0, 0, 5};
        thing.setEulerAngles(authored);
        if (std::string(c.type) == "RotateRepeating")
            thing.addComponent<RotateRepeating>().rotationType = RotateRepeating::RotationType(c.rotationType);
        else
            thing.addComponent<BalancingAnimation>().rotationType = BalancingAnimation::RotationType(c.rotationType);
        thing.setActive(true);
        seconds(1);
        const rt::Vec3 e = thing.eulerAngles();
        if (c.axis < 0) {
            EXPECT_TRUE(rt::nearlyEqual(e, authored, 1e-3f)) << "left as authored";
            EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "names no axis"));
        } else {
            const float angles[3] = {e.x, e.y, e.z};
            for (int axis = 0; axis < 3; ++axis) {
                // Distance from zero in either direction: an angle of 353 counts as 7, so a swing
                // to the negative side is measured like one to the positive side.
                const float turned = std::min(angles[axis], 360 - angles[axis]);
                if (axis == c.axis)
                    EXPECT_GT(turned, 5) << "axis " << axis;
                else
                    EXPECT_LT(turned, 1e-3f) << "axis " << axis;
            }
        }
        runtime().destroy(thing);
        steps(1);
    }
}

// Six lamps run side by side for 12 s, first from a common start and then from random ones. Being
// stepped together, lamps with the same start must agree to the last bit.
TEST_F(AmbientMotions, BalancingSwingsWithinItsRangeAndRandomStartsDiffer)
{
    for (const bool random : {false, true}) {
        SCOPED_TRACE(random ? "random start" : "same start");
        std::vector<BalancingAnimation*> swings;
        for (int i = 0; i < 6; ++i) {
            rt::Object& lamp = hidden("Lamp" + std::to_string(i));
            swings.push_back(&lamp.addComponent<BalancingAnimation>());
            swings.back()->randomBalancingStart = random;
            lamp.setActive(true);
        }
        std::set<float> phases;
        for (int i = 0; i < 60 * 12; ++i) {
            runtime().step();
            // The swing turns back at 10 degrees but may pass that by one frame's movement, 7 / 60
            // or about 0.117, plus a little for rounding.
            for (BalancingAnimation* s : swings) ASSERT_LE(std::abs(s->rotation()), 10 + 7 * kFrame + 1e-4f);
        }
        for (BalancingAnimation* s : swings) phases.insert(s->rotation());
        // The set keeps distinct angles only: one when all lamps move alike, six when each has its
        // own phase.
        EXPECT_EQ(phases.size(), random ? swings.size() : 1u);
        for (BalancingAnimation* s : swings) runtime().destroy(s->object());
        steps(1);
    }
}

// ---------------------------------------------------------------- stars and bubbles

TEST_F(AmbientMotions, StarVanishesFirstThenJumpsAndGrowsOnUntilItsTarget)
{
    rt::Object& sky = runtime().createObject("Sky");
    // The parent is moved off the world's origin, so the radius check on the local position tells
    // a place around the parent from one around the world's origin.
    sky.setLocalPosition({10, 0, 0});
    rt::Object& star = hidden("Star", &sky);
    auto& twinkle = star.addComponent<StarMoveRandomScale>();
    // With wait and target size pinned, the jumps come every 61 frames and each round of growth
    // ends at 0.25.
    twinkle.randomMinTime = twinkle.randomMaxTime = 1;
    twinkle.randomMinScale = twinkle.randomMaxScale = 0.25f;
    twinkle.radius = 5;
    star.setActive(true);

    steps(1);
    EXPECT_EQ(star.localScale(), rt::Vec3(0, 0, 0)) << "its target is still 0: it vanishes at once";
    int jumps = 0;
    int vanishes = 0;
    float largest = 0;
    // Read after the first step, so whatever that step did to the position is not counted as a
    // jump.
    rt::Vec3 place = star.localPosition();
    float size = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        runtime().step();
        if (star.localPosition() != place) {
            ++jumps;
            place = star.localPosition();
            ASSERT_LE(place.length(), 5 + 1e-4f) << "within the radius of the parent's origin";
        }
        if (star.localScale().x < size) {
            // Growth never runs backwards, so any smaller size than in the frame before has to be
            // exactly 0.
            ASSERT_EQ(star.localScale().x, 0) << "it only ever shrinks by vanishing";
            ++vanishes;
        }
        size = star.localScale().x;
        largest = std::max(largest, size);
    }
    // 480 frames hold seven whole spans of 61.
    EXPECT_EQ(jumps, 7) << "a jump every 1 s and a frame";
    EXPECT_NEAR(largest, 0.25f, 0.002f) << "grows on across jumps until its target";
    // Growing takes 150 frames but the star vanishes only at a jump, so a round lasts three jumps
    // or about 183 frames, and two rounds fit into 480.
    EXPECT_EQ(vanishes, 2) << "0.25 at 0.1 a second: 2.5 s of growing, over three jumps";
}

class Bubbles : public AmbientMotions {
protected:
    // Builds a bubble under the shared Water object with a trigger collider and a pinned wait. A
    // wait of 1000 s means that it makes no move of its own within a test. The object is activated
    // last, when all fields are set.
    rt::Object& bubble(const std::string& name, rt::Vec3 at, float waitSeconds)
    {
        rt::Object& b = hidden(name, &water());
        b.setLocalPosition(at);
        auto& collider = b.addComponent<rt::CircleCollider2D>();
        collider.isTrigger = true;
        auto& mover = b.addComponent<BubbleMoveRandomScale>();
        mover.randomMinTime = mover.randomMaxTime = waitSeconds;
        mover.scaleIncrement = 0.5f;
        mover.radius = 50;
        b.setActive(true);
        return b;
    }

    // Created on first use and then shared, so the bubbles of one test are siblings.
    rt::Object& water()
    {
        if (!water_) water_ = &runtime().createObject("Water");
        return *water_;
    }

    rt::Object* water_ = nullptr;
};

TEST_F(Bubbles, AreUntouchableWhileAGameIsOpenAndTouchableAfter)
{
    rt::Object& b = bubble("Bubble", {3, 0, 0}, 1000);
    auto* collider = b.getComponent<rt::CircleCollider2D>();
    steps(1);
    const rt::LayerMask all = rt::layers::kAll;
    EXPECT_TRUE(runtime().physics().overlapPoint({3, 0}, all));

    // The state is static and not part of the runtime, so the mover has to notice the change by
    // itself in the next step.
    AppManager::globalState = GlobalState::GameOpen;
    steps(1);
    EXPECT_FALSE(runtime().physics().overlapPoint({3, 0}, all));
    // Turned on by hand while the game is still open: a mover that forced its setting every frame
    // would switch it off again in the next step.
    collider->setEnabled(true);  // someone else's switch, during the game
    steps(1);
    EXPECT_TRUE(collider->enabled()) << "switched once per change, not every frame";

    // Starting from a disabled collider shows that leaving GameOpen really switches it on. The
    // later change from PopUpOpen to None must then leave it on.
    collider->setEnabled(false);
    AppManager::globalState = GlobalState::PopUpOpen;
    steps(1);
    EXPECT_TRUE(runtime().physics().overlapPoint({3, 0}, all)) << "any state but a game";
    AppManager::globalState = GlobalState::None;
    steps(1);
    EXPECT_TRUE(collider->enabled());
}

// Moves a growing bubble onto a waiting one and looks at both after a single physics step. Of the
// same name, both must jump away; with a bubble named differently, neither moves.
TEST_F(Bubbles, OverlappingBubblesOfTheSameNameBothJumpAndAGrowingOneGoesOnGrowing)
{
    struct Case {
        const char* otherName;
        bool jump;
    };
    for (const Case c : {Case{"Bubble", true}, Case{"Fish", false}}) {
        SCOPED_TRACE(c.otherName);
        rt::Object& growing = bubble("Bubble", {-20, 0, 0}, 0.2f);
        rt::Object& waiting = bubble(c.otherName, {20, 0, 0}, 1000);
        // Past its first burst and its next wait, well into growing again.
        seconds(0.2 + 0.2 + 0.3);
        const float size = growing.localScale().x;
        ASSERT_GT(size, 0.05f);
        // Kept for the case without a jump, where the meeting must leave the other bubble's size
        // alone as well as its place.
        const rt::Vec3 waitingScale = waiting.localScale();

        growing.setPosition(waiting.position());
        // Both stand at this point before the step, so any difference from it afterwards is a
        // jump.
        const rt::Vec3 meeting = waiting.position();
        runtime().step(0.02f);  // one physics step
        EXPECT_EQ(growing.position() != meeting, c.jump);
        EXPECT_EQ(waiting.position() != meeting, c.jump);
        EXPECT_GE(growing.localScale().x, size) << "not blinked out where it lands";
        runtime().step(0.02f);
        EXPECT_GT(growing.localScale().x, size) << "keeps its size at the new place and grows on";
        // Two steps of 0.02 s at 0.5 a second add 0.02, so a limit of 0.03 rules out a sudden leap
        // in size.
        EXPECT_LT(growing.localScale().x, size + 0.03f);
        if (!c.jump) {
            EXPECT_EQ(waiting.localScale(), waitingScale);
        }

        // Both go before the next case, as they hang under the same Water object and could
        // otherwise meet the next pair.
        runtime().destroy(growing);
        runtime().destroy(waiting);
        steps(1);
    }
}

// An hour of app time with the real star and bubble templates: the spawners
// make their copies once and the copies come back, so nothing piles up.
TEST_F(AmbientMotions, SpawnersKeepTheirNumberOfCopiesForAnHour)
{
    rt::Object& sky = runtime().createObject("Sky");
    rt::Object& starsHere = sky.createChild("Stars");
    rt::Object& bubblesHere = sky.createChild("Bubbles");
    rt::Object& starSource = hidden("StarSpawner");
    starSource.setLocalPosition({4, 2, 0});
    // The spawner's collider sets how far its copies may stray: its radius of 3 is expected again
    // as the radius of each star, and the 2 of the bubble spawner limits the bubbles below.
    starSource.addComponent<rt::CircleCollider2D>().radius = 3;
    auto& stars = starSource.addComponent<StarSpawner>();
    stars.starPrefab = "Prefabs/Animations/Star";
    stars.container = &starsHere;
    stars.concurrentStars = 6;
    rt::Object& bubbleSource = hidden("BubbleSpawner");
    bubbleSource.addComponent<rt::CircleCollider2D>().radius = 2;
    auto& bubbles = bubbleSource.addComponent<BubbleSpawner>();
    bubbles.bublePrefab = "Prefabs/Animations/Bubble";
    bubbles.container = &bubblesHere;
    bubbles.concurrentBubles = 4;
    starSource.setActive(true);
    bubbleSource.setActive(true);
    steps(1);

    ASSERT_EQ(starsHere.childCount(), 6);
    ASSERT_EQ(bubblesHere.childCount(), 4);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(starsHere.child(i)->name(), "Star");
        EXPECT_EQ(starsHere.child(i)->getComponent<StarMoveRandomScale>()->radius, 3);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bubblesHere.child(i)->name(), "Bubble");
    EXPECT_EQ(starSource.childCount(), 0) << "moved to the container";

    // 72000 steps of 0.05 s make 3600 s. The counts are checked in every step, so even a copy that
    // existed for a single frame too long would be caught.
    for (int frame = 0; frame < 3600 * 20; ++frame) {
        runtime().step(0.05f);
        ASSERT_EQ(starsHere.childCount(), 6);
        ASSERT_EQ(bubblesHere.childCount(), 4);
        ASSERT_EQ(starSource.childCount() + bubbleSource.childCount(), 0);
    }
    // Measured from the container's origin and not from the spawner, which stands at 4, 2.
    for (int i = 0; i < 6; ++i) EXPECT_LE(starsHere.child(i)->localPosition().length(), 3 + 1e-4f);
    for (int i = 0; i < 4; ++i) EXPECT_LE(bubblesHere.child(i)->localPosition().length(), 2 + 1e-4f);
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
}

// Two things are missing at once, the template and the collider, and each must be reported with
// the object's name: the first as an error, the second as a warning. No copies may be left behind.
TEST_F(AmbientMotions, SpawnersSayWhatIsMissing)
{
    rt::Object& spawner = hidden("Sky");
    auto& stars = spawner.addComponent<StarSpawner>();
    stars.starPrefab = "Prefabs/Animations/NoSuchStar";
    stars.concurrentStars = 3;
    spawner.setActive(true);
    steps(1);
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "StarSpawner on \"Sky\": no template \"Prefabs/Animations/NoSuchStar\""));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "StarSpawner on \"Sky\": no CircleCollider2D"));
    EXPECT_EQ(spawner.childCount(), 0);
}

// ---------------------------------------------------------------- star run by its own state machine

class StarRuns : public AmbientMotions {
protected:
    // Idle, then Twinkle on "click"; leaving Twinkle ends the run.
    std::shared_ptr<const rt::animation::StateMachineDefinition> machine()
    {
        // Idle is left only by the trigger and Twinkle only by its exit time, so one click gives
        // one pass through Twinkle and the machine then rests in Idle. The callback sits on
        // Twinkle, which makes leaving that state the end of a run.
        return rt::animation::detail::readStateMachine(
            R"(<stateMachine default="Idle">
  <parameter name="click" type="trigger"/>
  <state name="Idle"/>
  <state name="Twinkle"><callback type="starBehaviourManager"/></state>
  <transition from="Idle" to="Twinkle" trigger="click"/>
  <transition from="Twinkle" to="Idle" exitTime="1"/>
</stateMachine>)",
            "Star.xml", [](std::string_view) { return nullptr; }, rt::animation::CallbackCheck::Full);
    }
};

// The manager stays on the star while the Animator sits on it or on a descendant. The callback is
// expected to find the manager at distance 0 or 2, and to log an error at distance 1.
TEST_F(StarRuns, TheLastStateHandsTheRunToTheManagerOnItsObjectOrTwoLevelsUp)
{
    struct Case {
        const char* where;
        int levelsUp;  // from the Animator's object to the manager's
        bool moves;
    };
    for (const Case c :
         {Case{"same object", 0, true}, Case{"two levels up", 2, true}, Case{"one level up", 1, false}}) {
        SCOPED_TRACE(c.where);
        log.clear();
        rt::Object& star = hidden("Star");
        auto& manager = star.addComponent<StarAnimationManager>();
        // A wait of 100 s keeps the manager's own click out of the few frames that this test runs.
        manager.randomMinTime = manager.randomMaxTime = 100;  // the test sets the trigger
        rt::Object* animated = &star;
        // Each round goes one child deeper, so with two levels the Animator ends up on a
        // grandchild of the star.
        for (int i = 0; i < c.levelsUp; ++i) animated = &animated->createChild("Level" + std::to_string(i));
        auto& animator = animated->addComponent<rt::Animator>();
        animator.setController(machine());
        star.setActive(true);
        steps(2);

        animator.setTrigger("click");
        // Enough frames for the machine to enter Twinkle, pass its exit time and leave again.
        steps(3);
        EXPECT_EQ(star.localPosition() != rt::Vec3(0, 0, 0), c.moves);
        if (c.moves) {
            const rt::Vec3 p = star.localPosition();
            // A finished run puts the star at a random place within 13 across and 7 up or down, at
            // depth 0, with a scale from 0.2 to 0.8.
            EXPECT_TRUE(p.x >= -13 && p.x <= 13 && p.y >= -7 && p.y <= 7 && p.z == 0) << p.x << " " << p.y;
            EXPECT_GE(star.localScale().x, 0.2f);
            EXPECT_LE(star.localScale().x, 0.8f);
        } else {
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, "no StarAnimationManager on the object or two levels above"));
        }
        runtime().destroy(star);
        steps(1);
    }
}

TEST_F(StarRuns, TheManagerClicksAfterARandomWaitAndAgainAfterEachRun)
{
    rt::Object& star = hidden("Star");
    auto& manager = star.addComponent<StarAnimationManager>();
    manager.randomMinTime = manager.randomMaxTime = 1;
    star.addComponent<rt::Animator>().setController(machine());
    star.setActive(true);

    int moves = 0;
    rt::Vec3 place = star.localPosition();
    for (int i = 0; i < 60 * 10; ++i) {
        runtime().step();
        if (star.localPosition() != place) ++moves;
        place = star.localPosition();
    }
    // Each round is the wait of 1 s plus the few frames of the run itself, so the tenth move may
    // fall just outside the 600 frames.
    EXPECT_GE(moves, 9) << "a run every second or so";
    EXPECT_LE(moves, 10);

    // No step is run before the log is read: the warning about the missing Animator has to come as
    // the component is added to the active object.
    rt::Object& lone = runtime().createObject("LoneStar");
    lone.addComponent<StarAnimationManager>();
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "animator not found in StarAnimManager LoneStar"));
}

// Uses the app's own state machine and the manager's default waits in place of the pinned ones, so
// only a lower bound on the moves in 30 s is checked.
TEST_F(StarRuns, TheStarStateMachineTwinklesAndMovesOnItsOwn)
{
    rt::Object& star = hidden("Star");
    star.addComponent<StarAnimationManager>();
    ASSERT_TRUE(star.addComponent<rt::Animator>().loadController("Animations/Items/Star"));
    star.createChild("Picture").addComponent<rt::SpriteRenderer>().picture = rt::pictures::load("Images/ui/star_soft");
    star.setActive(true);
    int moves = 0;
    rt::Vec3 place = star.localPosition();
    for (int i = 0; i < 60 * 30; ++i) {
        runtime().step();
        if (star.localPosition() != place) ++moves;
        place = star.localPosition();
    }
    EXPECT_GE(moves, 3);
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
    EXPECT_FALSE(log.contains(rt::LogLevel::Warning, ""));
}

// ---------------------------------------------------------------- utilities

// Moves its object in the every-frame step, as any motion would.
class Drifter : public rt::Component {
public:
    void onUpdate() override { object().setLocalPosition(object().localPosition() + rt::Vec3(1, 0.5f, 0)); }
};

// The follower is visited before the item that drifts, so copying the position in the same pass
// would leave it one frame, or 1 by 0.5 units, behind. Equality in every frame means that it
// follows after the motions are done.
TEST_F(AmbientMotions, FollowObjectIsWhereItsTargetEndsTheFrame)
{
    rt::Object& follower = runtime().createObject("Glow");
    auto& follow = follower.addComponent<followObject>();  // enabled first: visited first in each step
    rt::Object& holder = runtime().createObject("Holder");
    // The offset makes the item's world position differ from its local one, so the follower has to
    // use the world position to match.
    holder.setLocalPosition({0, 0, 3});
    rt::Object& item = holder.createChild("Item");
    item.addComponent<Drifter>();
    follow.target = &item;
    for (int i = 0; i < 5; ++i) {
        runtime().step();
        EXPECT_EQ(follower.position(), item.position()) << "frame " << i;
    }
    follow.target = nullptr;
    steps(1);  // a target gone leaves it where it is
}

// A table of radius 3 on layer 8 is the only thing to hit. The cup must move to the pointer when
// its hitLayers include that layer and the pointer is over the table, and must otherwise stay
// where it was put.
TEST_F(AmbientMotions, MovemeSitsUnderThePointerOverItsLayersOnly)
{
    rt::layers::define(8, "World");
    rt::layers::define(9, "Home");
    rt::Object& eye = runtime().createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setLocalPosition({0, 0, -10});
    auto& camera = eye.addComponent<rt::Camera>();
    camera.orthographicSize = 5;
    rt::Object& table = runtime().createObject("Table");
    table.setLayer(8);
    table.setLocalPosition({0, 0, 2});
    table.addComponent<rt::CircleCollider2D>().radius = 3;

    struct Case {
        const char* hitLayers;
        rt::Vec2 pointer;  // world
        bool moves;
    };
    // The points 1, 1 and -2, 0.5 lie about 1.4 and 2.1 from the table's centre, inside its
    // radius; 4, 4 is about 5.7 away. Layer names are separated by a space.
    const Case cases[] = {{"World", {1, 1}, true},
                          {"Home World", {-2, 0.5f}, true},
                          {"Home", {1, 1}, false},
                          {"World", {4, 4}, false},
                          {"", {1, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hitLayers) + " at " + std::to_string(c.pointer.x));
        rt::Object& cup = hidden("Cup");
        cup.setLocalPosition({-4, -4, 0});
        cup.addComponent<moveme>().hitLayers = c.hitLayers;
        cup.setActive(true);
        // The cases are given in world units but the pointer event takes screen pixels, so the
        // camera converts them and the test does not depend on the screen's size.
        const rt::Vec3 screen = camera.worldToScreen(rt::Vec3(c.pointer));
        runtime().input().queue(rt::InputEvent::mouseMove(screen.xy()));
        steps(1);
        if (c.moves) {
            // The expected depth of 2 is that of the table, not the cup's own 0.
            EXPECT_TRUE(rt::nearlyEqual(cup.position(), rt::Vec3(c.pointer.x, c.pointer.y, 2), 1e-3f));
        } else {
            EXPECT_EQ(cup.position(), rt::Vec3(-4, -4, 0));
        }
        runtime().destroy(cup);
        steps(1);
    }
}

// The button's parent is what gets hidden; the canvas above it stays active. No step is run after
// the call, so hiding the panel and sending ModalPanelClosed both have to happen within it.
TEST_F(AmbientMotions, CloseMeHidesItsPanelAndSaysSo)
{
    int closed = 0;
    runtime().messages().addListener("ModalPanelClosed", [&closed](const rt::Message& m) {
        EXPECT_FALSE(m.data.has_value());
        ++closed;
    });
    rt::Object& canvas = runtime().createObject("Canvas");
    rt::Object& panel = canvas.createChild("CreditsPanel");
    rt::Object& button = panel.createChild("CloseButton");
    button.addComponent<CloseMe>();
    steps(1);

    // The 3 is an argument that Close has no use for: the call must still be taken, and the
    // message that goes out carries no data.
    EXPECT_TRUE(button.sendMessage("Close", 3));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_EQ(closed, 1) << "at once, not on a later frame";
    EXPECT_TRUE(log.contains(rt::LogLevel::Info, "Close Me!"));
}

}  // namespace
