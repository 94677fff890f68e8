// Calm mode: the beats, swings and wobbles at half their swing and half their
// pace, the quake's sway and the seismograph's needle likewise, and the stars
// shown steady instead of flickering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/grown_up_choices.h"
#include "games/seismograph/needle_pulse.h"
#include "runtime/animation/animator.h"
#include "runtime/objects/object.h"
#include "runtime/register_types.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/resources/resources.h"
#include "runtime/services/random.h"
#include "runtime/ui/ui_image.h"
#include "transitions/animator_calm_mode.h"
#include "transitions/balancing_animation.h"
#include "transitions/common_animations.h"
#include "transitions/fade_beating.h"
#include "transitions/fade_beating_on_sprite.h"
#include "transitions/scale_beating.h"
#include "transitions/scale_random.h"
#include "transitions/smooth_scale_beating.h"
#include "transitions/star_move_random_scale.h"
#include "worlds/common/shake_motion.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class CalmMode : public AppTest {
protected:
    // Types are registered before a test adds components or loads a template. The fixed seed gives
    // each test the same run of random delays and places.
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::Random::shared().seed(3);
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i) runtime().step();
    }
    void seconds(double s) { steps(int(std::lround(s * 60))); }
};

// An angle read as -180 .. 180 degrees.
float signedDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

// How far a motion goes from where it rests, and when it first gets there.
struct Swing {
    float amplitude = 0;
    float peakTime = 0;
};

// Steps the runtime itself for `window` seconds and reads `value` after each step. The window has
// to hold at least one frame, because the largest offset is read from the collected list, and it
// should reach past the first peak, or the highest point so far passes for one.
Swing measure(rt::Runtime& runtime, const std::function<float()>& value, float rest, float window)
{
    std::vector<float> offsets;
    for (int i = 0; i < int(window * 60); ++i) {
        runtime.step();
        offsets.push_back(std::fabs(value() - rest));
    }
    Swing swing;
    swing.amplitude = *std::max_element(offsets.begin(), offsets.end());
    // A frame rarely lands exactly on a peak, and a later swing may be sampled slightly higher
    // than the first. Taking the first offset within 1 % of the largest still finds the first
    // peak: with an amplitude of 0.2, the first reading of 0.198 or more counts.
    for (size_t i = 0; i < offsets.size(); ++i)
        if (offsets[i] >= swing.amplitude * 0.99f) {
            // Offset i was read after step i + 1, hence the one added: the first reading belongs
            // to 1/60 s, not to 0.
            swing.peakTime = float(i + 1) * kFrame;
            break;
        }
    return swing;
}

// One motion of the kit on a fresh object: `start` puts it on the object and
// returns what it drives; `rest` is where that value starts, `amplitude` and
// `peakTime` what the motion does without calm mode.
struct MotionCase {
    std::string name;
    // The reader it returns refers into the object, so it must not be called once the object is
    // destroyed.
    std::function<std::function<float()>(rt::Object&)> start;
    float rest;
    float amplitude;
    float peakTime;
};

std::vector<MotionCase> motionCases()
{
    auto scale = [](rt::Object& o) { return [&o] { return o.localScale().x; }; };
    // An angle of 350 is read as -10, so swings to either side of 0 measure alike.
    auto turn = [](rt::Object& o) { return [&o] { return signedDegrees(o.localEulerAngles().z); }; };
    // The peak times of the steady beats are distance over speed: 0.2 at 0.3 a second peaks after
    // 0.67 s, and 10 degrees at 7 a second after 1.43 s.
    return {
        {"ScaleBeating",
         [scale](rt::Object& o) {
             o.addComponent<ScaleBeating>();
             return scale(o);
         },
         1, 0.2f, 0.2f / 0.3f},
        {"ScaleRandom",
         [scale](rt::Object& o) {
             auto& beat = o.addComponent<ScaleRandom>();
             // With both ends at 0 the random range holds a single value, so chance cannot move
             // the peak.
             beat.randomMinTime = beat.randomMaxTime = 0;
             return scale(o);
         },
         1, 0.2f, 0.2f / 0.3f},
        {"SmoothScaleBeating",
         [scale](rt::Object& o) {
             auto& beat = o.addComponent<SmoothScaleBeating>();
             beat.minInitialRandomDelay = beat.maxInitialRandomDelay = 0;
             beat.iterationTime = 1;
             return scale(o);
         },
         1, 0.2f, 1},
        {"FadeBeating",
         [](rt::Object& o) {
             auto& image = o.addComponent<rt::UiImage>();
             o.addComponent<FadeBeating>();
             return [&image] { return image.color.a; };
         },
         1, 0.4f, 0.4f / 0.3f},
        {"FadeBeatingOnSprite",
         [](rt::Object& o) {
             auto& sprite = o.addComponent<rt::SpriteRenderer>();
             // Beats downwards first: alpha starts at 1, and a distance of 0.4 takes it to 0.6.
             o.addComponent<FadeBeatingOnSprite>().startIncrementing = false;
             return [&sprite] { return sprite.color.a; };
         },
         1, 0.4f, 0.4f / 0.3f},
        {"BalancingAnimation",
         [turn](rt::Object& o) {
             o.addComponent<BalancingAnimation>();
             return turn(o);
         },
         0, 10, 10.0f / 7},
        {"pulse",
         [scale](rt::Object& o) {
             CommonAnimations::pulse(o, 1.2f, 0, 1);
             return scale(o);
         },
         1, 0.2f, 0.6f},
        {"doblePulse",
         [scale](rt::Object& o) {
             CommonAnimations::doblePulse(o, 1.2f, 0, 1);
             return scale(o);
         },
         1, 0.2f, 0.6f},
        {"wrongRotationMovement",
         [turn](rt::Object& o) {
             CommonAnimations::wrongRotationMovement(o, 10, 0, 0);
             return turn(o);
         },
         0, 20, 0.375f},
        {"iddlePin",
         [turn](rt::Object& o) {
             CommonAnimations::iddlePin(o, 10, 0, 0);
             return turn(o);
         },
         0, 20, 0.75f},
    };
}

TEST_F(CalmMode, HalvesTheSwingAndThePaceOfEveryBeatSwingAndWobble)
{
    for (const MotionCase& c : motionCases()) {
        SCOPED_TRACE(c.name);
        // Plays one motion on an object of its own and measures it. The flag is set before the
        // object exists, so a motion that reads it just once, at its start, sees it too.
        auto play = [&](bool calm) {
            AppManager::calmMode = calm;
            rt::Object& thing = runtime().createObject(c.name);
            // Inactive while `start` adds the component and sets its fields, so that the motion
            // begins with the values of the case and not with its defaults.
            thing.setActive(false);
            const std::function<float()> value = c.start(thing);
            thing.setActive(true);
            // The calm run should peak at twice the full peak time, so 2.5 times leaves room past
            // it: a pulse that peaks at 0.6 s is watched for 1.5 s and, when calm, should peak at
            // 1.2 s.
            const Swing swing = measure(runtime(), value, c.rest, 2.5f * c.peakTime);
            // Destroyed after the measurement, since `value` refers into the object; the step
            // gives the runtime a frame before the next object is made.
            runtime().destroy(thing);
            steps(1);
            return swing;
        };
        const Swing full = play(false);
        const Swing calm = play(true);
        EXPECT_NEAR(full.amplitude, c.amplitude, c.amplitude * 0.06f) << "as authored without calm mode";
        EXPECT_NEAR(full.peakTime, c.peakTime, c.peakTime * 0.12f);
        EXPECT_NEAR(calm.amplitude, full.amplitude / 2, full.amplitude * 0.03f) << "half the swing";
        EXPECT_NEAR(calm.peakTime, full.peakTime * 2, 5 * kFrame) << "half the pace: twice as long to the peak";
    }
}

// The components that step every frame read the switch every frame; a chain
// of tweens keeps what it started with.
TEST_F(CalmMode, ABeatFollowsTheSwitchFromTheNextFrameAndAStartedPulseKeepsItsPace)
{
    rt::Object& spot = runtime().createObject("Spot");
    spot.addComponent<ScaleBeating>();
    rt::Object& button = runtime().createObject("Button");
    // After 0.1 s the beat is still growing, far from its turn at 0.67 s, so the two steps
    // compared below lie on one straight stretch.
    steps(6);
    CommonAnimations::pulse(button, 1.2f, 0, 1);
    const float before = spot.localScale().x;
    steps(1);
    const float fullStep = spot.localScale().x - before;
    GrownUpChoices::SetCalmMode(true);  // the grown-ups' switch, no restart
    steps(1);
    // Taking away the full step leaves the second step alone. Half the distance in twice the time
    // is a quarter of the speed: 0.005 a frame becomes 0.00125.
    EXPECT_NEAR(spot.localScale().x - before - fullStep, fullStep / 4, 1e-5f) << "half the swing at half the pace";
    // These and the two single steps above make 36 frames. Had the pulse followed the switch, it
    // would be no higher than 1.1 now.
    steps(34);  // 0.6 s since the pulse started: at its peak
    EXPECT_NEAR(button.localScale().x, 1.2f, 0.02f) << "the pulse started before the switch";
}

TEST_F(CalmMode, TheQuakeSwaysHalfAsFarAndHalfAsOftenForTheSameTime)
{
    struct Case {
        bool calm;
        float widest;
        // Two crossings make one whole sway, so 16 in 4 s are two sways a second and 8 are one.
        int turns;  // times the sway crosses the rest place across
    };
    for (const Case c : {Case{false, 0.12f, 16}, Case{true, 0.06f, 8}}) {
        SCOPED_TRACE(c.calm ? "calm" : "not calm");
        AppManager::calmMode = c.calm;
        rt::Object& ground = runtime().createObject("Ground");
        rt::Object& shaking = ground.createChild("Shaking");
        shaking.setLocalPosition({1, 2, 0});
        auto& shake = ground.addComponent<ShakeMotion>();
        shake.target = &shaking;
        steps(1);
        shake.Shake();
        // Flipped to the opposite at once: a shake that read the flag in each frame would show the
        // other case's numbers.
        AppManager::calmMode = !c.calm;  // read when the shake starts
        float widest = 0;
        int turns = 0;
        float last = 0;
        // 239 frames, one short of 4 s, so the shake must still be running after the loop; the two
        // steps further down carry it past its end.
        for (int i = 0; i < 4 * 60 - 1; ++i) {
            runtime().step();
            const float across = shaking.localPosition().x - 1;
            widest = std::max(widest, std::fabs(across));
            // `widest` already includes this frame, so the sway up and down may not exceed the
            // widest sway across so far.
            EXPECT_LE(std::fabs(shaking.localPosition().y - 2), widest + 1e-6f);
            // Looks for a change of sign against the last offset that was not 0. Skipping zeros
            // keeps a frame exactly at rest from hiding a crossing: 0.05, 0, -0.05 counts once.
            if (across * last < 0) ++turns;
            if (across != 0) last = across;
        }
        EXPECT_NEAR(widest, c.widest, c.widest * 0.05f);
        EXPECT_NEAR(turns, c.turns, 1);
        EXPECT_TRUE(shake.shaking());
        steps(2);
        EXPECT_FALSE(shake.shaking()) << "over after its 4 s";
        EXPECT_EQ(shaking.localPosition(), rt::Vec3(1, 2, 0)) << "back where it rests";
        runtime().destroy(ground);
        steps(1);
    }
}

TEST_F(CalmMode, AQuakeWithoutATargetIsNamedAndShakesNothing)
{
    rt::Object& ground = runtime().createObject("Ground");
    auto& shake = ground.addComponent<ShakeMotion>();
    steps(1);
    shake.Shake();
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "ShakeMotion on \"Ground\": no target to shake"));
    EXPECT_FALSE(shake.shaking());
    // More frames run with the target still null, to show that the refused shake does not reach
    // for it later.
    steps(10);
}

TEST_F(CalmMode, TheSeismographNeedleJumpsHalfAsHighAndHoldsEachSideTwoFrames)
{
    struct Case {
        bool calm;
        // Each change of side loses a tenth: 7.6, -6.84, 6.156. In calm mode the loss comes with
        // the change of side, not with the frame: 3.8, 3.8, -3.42.
        std::vector<float> heights;  // the first frames after a full jump
    };
    for (const Case& c : {Case{false, {7.6f, -7.6f * 0.9f, 7.6f * 0.81f}}, Case{true, {3.8f, 3.8f, -3.8f * 0.9f}}}) {
        SCOPED_TRACE(c.calm ? "calm" : "not calm");
        AppManager::calmMode = c.calm;
        rt::Object& needleObject = runtime().createObject("Needle");
        auto& needle = needleObject.addComponent<needlePulse>();
        needle.yInitialPosition = 0;
        steps(1);
        needle.Pulse(1);
        for (const float height : c.heights) {
            runtime().step();
            EXPECT_NEAR(needleObject.localPosition().y, height, 1e-4f);
        }
        runtime().destroy(needleObject);
        steps(1);
    }
}

// ---------------------------------------------------------------- stars

TEST_F(CalmMode, AStarStaysShownAtItsSizeAndTwinklesAgainWhenCalmEnds)
{
    AppManager::calmMode = true;
    rt::Object& sky = runtime().createObject("Sky");
    rt::Object& star = sky.createChild("Star");
    star.setActive(false);
    auto& twinkle = star.addComponent<StarMoveRandomScale>();
    // Equal ends leave nothing to chance: a jump after 1 s, then growing to 0.25 at 0.5 a second,
    // which takes 0.5 s. At 1.6 s the star has had its full size for about 0.1 s.
    twinkle.randomMinTime = twinkle.randomMaxTime = 1;
    twinkle.randomMinScale = twinkle.randomMaxScale = 0.25f;
    twinkle.scaleIncrement = 0.5f;
    twinkle.radius = 5;
    star.setActive(true);

    seconds(1.6);  // the first jump, then 0.5 s of growing to its size
    const rt::Vec3 place = star.localPosition();
    for (int i = 0; i < 60 * 5; ++i) {
        runtime().step();
        ASSERT_FLOAT_EQ(star.localScale().x, 0.25f) << "shown, at its size, frame " << i;
        ASSERT_EQ(star.localPosition(), place) << "and where it is";
    }
    AppManager::calmMode = false;
    steps(2);
    EXPECT_NE(star.localPosition(), place) << "twinkling elsewhere again";
}

TEST_F(CalmMode, TheRewardStarsShowSteadyForAsLongAsABurst)
{
    const rt::Object* prefab = runtime().resources().loadTemplate(AppPreferences::prefabGamesOkStars);
    ASSERT_TRUE(prefab);
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "not calm");
        AppManager::calmMode = calm;
        rt::Object* stars = runtime().instantiate(*prefab, nullptr, rt::KeepWorld::No);
        ASSERT_TRUE(stars);
        rt::Object* star = stars->findChild("Star");
        rt::Object* sparkle = stars->findChild("Sparkles/Sparkle1");
        ASSERT_TRUE(star && sparkle);
        std::vector<float> sizes;
        std::vector<float> heights;
        for (int i = 0; i < 66; ++i) {  // 1.1 s, inside the 1.2 s of a burst
            runtime().step();
            sizes.push_back(star->localScale().x);
            heights.push_back(sparkle->localPosition().y);
        }
        const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
        const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
        if (calm) {
            EXPECT_EQ(*smallest, 1) << "the star is shown at its size from the first frame";
            EXPECT_EQ(*largest, 1);
            EXPECT_EQ(*lowest, *highest) << "the sparkles stand still";
            EXPECT_FLOAT_EQ(*lowest, 2.2f) << "around the star";
        } else {
            EXPECT_GT(*largest, 1.15f) << "the star springs up";
            EXPECT_GT(*highest - *lowest, 2) << "the sparkles fly out";
        }
        // Brings the time to 1.3 s, past the 1.2 s of a burst, where the star must be at 0 with
        // calm mode and without.
        seconds(0.2);
        EXPECT_EQ(star->localScale().x, 0) << "gone when the burst would be";
        runtime().destroy(*stars);
        steps(1);
    }
}

// Without an Animator, or without the bool in its machine, the object is named
// (the runtime logs an error once a run) and plays as without calm mode.
TEST_F(CalmMode, AMissingAnimatorOrCalmBoolIsNamed)
{
    AppManager::calmMode = true;
    rt::Object& bird = runtime().createObject("Bird");
    // Inactive until its controller is loaded, so that AnimatorCalmMode starts beside a machine
    // that exists and lacks just the bool, unlike the bare object below.
    bird.setActive(false);
    bird.addComponent<rt::Animator>().loadController("Animations/Items/Touchable");
    bird.addComponent<AnimatorCalmMode>();
    rt::Object& bare = runtime().createObject("Bare");
    bare.addComponent<AnimatorCalmMode>();
    bird.setActive(true);
    steps(30);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"Bird\" (Animations/Items/Touchable.xml): no bool \"calm\""));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "AnimatorCalmMode on \"Bare\": no Animator"));
    EXPECT_EQ(bird.getComponent<rt::Animator>()->currentState().name, "Idle") << "it plays on";
}

}  // namespace
