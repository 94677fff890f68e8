// The orbit game's Earth, the ellipse motion and the seismograph, on small
// objects built in code (no games controller: the game's end is seen in the log).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app_fixture.h"
#include "core/app_manager.h"
#include "games/orbit/draggable_earth_orbit.h"
#include "games/orbit/draw_orbit_game.h"
#include "games/orbit/orbit_arround.h"
#include "games/seismograph/needle_pulse.h"
#include "games/seismograph/sismograph_game.h"
#include "runtime/animation/animator.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/objects/layers.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/rendering/line_renderer.h"
#include "runtime/ui/ui_image.h"

namespace {

// The fixture never hands these half-axes to the game, so they have to equal the component's own
// defaults. If one side changes alone, the points and the expected angles drift apart.
constexpr float kAx = 12, kAy = 7;  // the default orbit

// A point of the default orbit at an orbit angle (0 left, growing clockwise).
rt::Vec2 onOrbit(float degrees, float fraction = 1)
{
    const float a = degrees * std::numbers::pi_v<float> / 180;
    // The minus sign puts 0 at the left end, and 90 degrees gives (0, 7), the top. A fraction
    // below 1 shrinks both half-axes alike, so the point slides towards the centre while its orbit
    // angle stays the same.
    return {-kAx * fraction * std::cos(a), kAy * fraction * std::sin(a)};
}

class OrbitGame : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::layers::define(10, "Game");
        rt::Object& camera = runtime().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<rt::Camera>().orthographicSize = 8;
        root = &runtime().createObject("earth_orbit");
        // The root stays inactive until its fields are set, so the components do not come to life
        // with earth or filledImage still missing.
        root->setActive(false);
        game = &root->addComponent<drawOrbitGame>();
        game->fadeEffect = false;
        rt::Object& planet = root->createChild("Earth");
        planet.setLayer(10);
        planet.setLocalPosition({-kAx, 0, 0});
        planet.addComponent<rt::CircleCollider2D>().radius = 1;
        earth = &planet.addComponent<DraggableEarthOrbit>();
        game->earth = &planet;
        fill = &root->createChild("Fill").addComponent<rt::UiImage>();
        fill->fillAmount = 0;
        earth->filledImage = fill;
        // gameInPause is static and outlives a fixture, so each test starts by clearing what an
        // earlier one may have left.
        AppManager::gameInPause = false;
        root->setActive(true);
        runtime().step();
    }

    // Skips input, camera and frames: one call is one move of the finger, so tests built on it
    // check the angle rules alone.
    void moveTo(float degrees, float fraction = 1) { earth->touchMoved(onOrbit(degrees, fraction)); }
    rt::Vec2 screenOf(rt::Vec2 world) const
    {
        const rt::Vec3 s = rt::Camera::main()->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }

    rt::Object* root = nullptr;
    drawOrbitGame* game = nullptr;
    DraggableEarthOrbit* earth = nullptr;
    rt::UiImage* fill = nullptr;
};

}  // namespace

TEST_F(OrbitGame, TheOrbitAngleStartsLeftAndGrowsTheGamesWay)
{
    struct Case {
        rt::Vec2 point;
        bool clockWise;
        float angle;
    };
    // The two points beside the left end sit 0.001 off the axis to pick a side of the wrap between
    // 0 and 360. With the half-axis 7 that is about 0.008 degrees, just inside the 0.01 tolerance.
    const Case cases[] = {
        {{-kAx, 0.001f}, true, 0},
        {{0, kAy}, true, 90},
        {{kAx, 0}, true, 180},
        {{0, -kAy}, true, 270},
        {{-kAx, -0.001f}, false, 0},
        {{0, -kAy}, false, 90},
        {{kAx, 0}, false, 180},
        {{0, kAy}, false, 270},
        // The half-axes normalise the ellipse: its corner point is at 45 degrees.
        {{-kAx / std::numbers::sqrt2_v<float>, kAy / std::numbers::sqrt2_v<float>}, true, 45},
    };
    for (const Case& c : cases) {
        earth->clockWise = c.clockWise;
        EXPECT_NEAR(earth->orbitAngle(c.point), c.angle, 0.01f) << c.point.x << " " << c.point.y << " " << c.clockWise;
    }
    EXPECT_FLOAT_EQ(DraggableEarthOrbit::angleToPercent(90), 0.25f);
}

// Each row a move of the finger from the last; the fill and the accepted angle after it.
TEST_F(OrbitGame, OnlyShortStepsForwardFillTheOrbit)
{
    struct Step {
        float degrees;
        float fraction;
        float accepted;  // lastCorrectedAngle after the move
        const char* why;
    };
    // Rows depend on those before them, so their order matters. The accepted angle stays at 30
    // through four refused moves, and 40 then counts because it lies only 10 degrees ahead of 30,
    // not because of where the finger was last.
    const Step steps[] = {
        {30, 1, 30, "a first step just above the left end counts"},
        {20, 1, 30, "backwards counts for nothing"},
        {200, 1, 30, "a cut across the middle counts for nothing"},
        {200, 0.3f, 30, "nor does a way near the Sun"},
        {40, 0.3f, 30, "whatever its angle"},
        {40, 1, 40, "back on the orbit within 45 degrees ahead, it counts again"},
        {80, 1, 80, "a way of 40 degrees in one frame counts"},
        {150, 1, 150, "and so does a fast finger's 70 degrees, judged piece by piece"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        moveTo(s.degrees, s.fraction);
        EXPECT_NEAR(earth->lastCorrectedAngle, s.accepted, 0.01f);
        EXPECT_NEAR(fill->fillAmount, s.accepted / 360, 1e-4f);
        const rt::Vec2 finger = onOrbit(s.degrees, s.fraction);
        EXPECT_NEAR(earth->object().position().x, finger.x, 1e-4f) << "the Earth follows the finger anyway";
    }
    EXPECT_TRUE(log.contains("No updating too distant..."));
}

TEST_F(OrbitGame, GoingRoundTheWrongWayNeverFills)
{
    // Even on the way back to the start, where the angle is just ahead of 0.
    for (float d = 350; d > 0; d -= 10) moveTo(d);
    // The last moves land at 40, 30, 20 and 10 degrees, all within 45 of the accepted 0, yet each
    // runs backwards from the one before it. Nearness to the accepted angle is thus not enough.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_FALSE(earth->gameOver);
}

TEST_F(OrbitGame, OneTurnEndsTheGameOnceWithAFullOrbitAndStars)
{
    for (float d = 10; d <= 350; d += 10) moveTo(d);
    EXPECT_TRUE(earth->gameOver);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1) << "above 0.97 the orbit shows whole";
    EXPECT_TRUE(earth->outOfZone);
    EXPECT_TRUE(log.contains("In drawOrbitGame GAMEOVER"));
    moveTo(355);
    EXPECT_TRUE(log.contains("ignoring cycle! "));
    for (int i = 0; i < 2 * 60 + 2; ++i) runtime().step();
    EXPECT_TRUE(log.contains("gameOver in GAMES")) << "the base end follows 2 s after the stars";
    int ends = 0;
    for (const auto& line : log.lines()) ends += line.text.find("In drawOrbitGame GAMEOVER") != std::string::npos;
    EXPECT_EQ(ends, 1);
}

TEST_F(OrbitGame, TheEndComesAbove349Degrees)
{
    // The limit of 0.97 falls at 349.2 degrees, between the two probes: 349 gives 0.9694 and 349.5
    // gives 0.9708. Small steps to 340 come first so that neither probe is refused as a cut.
    for (float d = 10; d <= 340; d += 10) moveTo(d);
    moveTo(349);
    EXPECT_FALSE(earth->gameOver) << "349 is 0.969 of the circle";
    moveTo(349.5f);
    EXPECT_TRUE(earth->gameOver);
}

// Fingers on the screen: the drag is picked up on the Earth, goes round with a
// finger far faster than 45 degrees a frame, and a swipe straight across the
// middle does nothing.
TEST_F(OrbitGame, AFastFingerGoesRoundButACutAcrossTheMiddleDoesNot)
{
    rt::Input& input = runtime().input();
    // Presses at the first point, moves one point a frame and lifts at the last. With one event
    // before each step, the game never gets two positions in one frame. The first point must lie
    // on the Earth, or no drag begins.
    auto swipe = [&](const std::vector<rt::Vec2>& way) {
        input.queue(rt::InputEvent::touchDown(0, screenOf(way.front())));
        runtime().step();
        for (std::size_t i = 1; i < way.size(); ++i) {
            input.queue(rt::InputEvent::touchMove(0, screenOf(way[i])));
            runtime().step();
        }
        input.queue(rt::InputEvent::touchUp(0, screenOf(way.back())));
        runtime().step();
    };
    // Goes from the left end to the right end by way of a point 0.5 above the centre.
    swipe({onOrbit(0), {0, 0.5f}, onOrbit(180)});
    EXPECT_TRUE(log.contains("Draggable world item!!! YOU are touching me!!"));
    EXPECT_LT(fill->fillAmount, 0.02f) << "across the Sun is no way round";
    EXPECT_NEAR(earth->object().position().x, kAx, 0.01f);

    // The first swipe left the Earth at the right end; the next one touches down at the left, so
    // the Earth has to be there again.
    earth->object().setPosition({-kAx, 0, 0});
    std::vector<rt::Vec2> fast;
    // Seven points make six moves of 60 degrees. On the ellipse scaled to a circle, the chord
    // between two neighbours comes no nearer to the centre than cos 30 = 0.87 of the radius, so it
    // keeps well away from the Sun.
    for (float d = 0; d <= 360; d += 60) fast.push_back(onOrbit(d));
    swipe(fast);
    EXPECT_TRUE(earth->gameOver) << "six frames for a whole turn still go round";
}

TEST_F(OrbitGame, NoDragWhileTheInstructionsPauseTheGame)
{
    AppManager::gameInPause = true;
    runtime().input().queue(rt::InputEvent::touchDown(0, screenOf(onOrbit(0))));
    runtime().step();
    EXPECT_FALSE(earth->dragging);
    runtime().input().queue(rt::InputEvent::touchUp(0, screenOf(onOrbit(0))));
    runtime().step();
    AppManager::gameInPause = false;
}

TEST_F(OrbitGame, ThePathForScriptsGoesRoundFromTheEarth)
{
    earth->clockWise = false;
    // A quarter turn in two parts gives three points, both ends included: 0, 45 and 90 degrees,
    // counted anticlockwise here.
    const std::vector<rt::Vec3> path = earth->dragPath(0.25f, 2);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[0].x, -kAx, 1e-3f);
    EXPECT_NEAR(path[2].y, -kAy, 1e-3f) << "a quarter turn anticlockwise from the left end is the bottom";
    EXPECT_NEAR(earth->orbitAngle({path[1].x, path[1].y}), 45, 0.01f);
}

namespace {
class Motion : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        registerAppTypes();
    }
};
}  // namespace

TEST_F(Motion, TheEllipseMotionGoesRoundAndResumesWhereItStopped)
{
    rt::Object& moon = runtime().createObject("moon");
    auto& motion = moon.addComponent<orbitArround>();
    motion.periodInSec = 4;
    motion.phase = 0;
    motion.activeAnimation = true;
    const double dt = runtime().settings().frameTime;
    for (int i = 0; i < int(std::lround(1 / dt)) + 1; ++i) runtime().step();  // a quarter turn and the first frame
    EXPECT_NEAR(moon.localPosition().x, 0, 0.06f);
    EXPECT_NEAR(moon.localPosition().z, orbitArround::amplitudeZ, 0.06f);
    motion.activeAnimation = false;
    // These 120 frames are 2 s, half a turn. If the stopped time counted, the moon would resume on
    // the opposite side and z would have the other sign.
    for (int i = 0; i < 120; ++i) runtime().step();
    const rt::Vec3 stopped = moon.localPosition();
    motion.activeAnimation = true;
    runtime().step();
    EXPECT_NEAR(moon.localPosition().x, stopped.x, 0.02f) << "it goes on from where it stopped";
    EXPECT_NEAR(moon.localPosition().z, stopped.z, 0.02f);
    motion.clockWise = false;
    runtime().step();
    EXPECT_LT(moon.localPosition().x * stopped.x, 0.0001f) << "the other way mirrors x";
}

namespace {
class Seismograph : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        root = &runtime().createObject("sismograph");
        root->setActive(false);
        game = &root->addComponent<SismographGame>();
        game->fadeEffect = false;
        trace = &root->createChild("Trace").addComponent<rt::LineRenderer>();
        // Local points of a trace at the root's origin can be compared directly with the needle's
        // local position, whose x of 5 is where the pen writes.
        trace->useWorldSpace = false;
        rt::Object& needleObject = root->createChild("Needle");
        needleObject.setLocalPosition({5, 0, 0});
        needle = &needleObject.addComponent<needlePulse>();
        needle->yInitialPosition = 0;
        paper = &root->createChild("Paper").addComponent<rt::Animator>();
        needle->bottomAnimation = paper;
        game->trail = trace;
        game->pulse = needle;
        AppManager::gameInPause = false;
        root->setActive(true);
        runtime().step();
    }
    float height() const { return needle->object().localPosition().y; }

    rt::Object* root = nullptr;
    SismographGame* game = nullptr;
    rt::LineRenderer* trace = nullptr;
    needlePulse* needle = nullptr;
    rt::Animator* paper = nullptr;
};
}  // namespace

TEST_F(Seismograph, TheNeedleSwingsFromSideToSideLosingATenthAFrame)
{
    EXPECT_EQ(trace->sortingLayer, "GameItems");
    EXPECT_EQ(trace->sortingOrder, 2);
    EXPECT_FALSE(game->okStars) << "no star burst";
    needle->Pulse(1);
    runtime().step();
    EXPECT_NEAR(height(), 7.6f, 1e-4f);
    // The value has already been cut and turned for the next frame when the paper takes its speed,
    // so it is 2 * 0.9 rather than 2.
    EXPECT_NEAR(paper->speed(), 2 * 0.9f, 1e-4f) << "the paper runs as fast as the swing";
    runtime().step();
    EXPECT_NEAR(height(), -7.6f * 0.9f, 1e-4f);
    for (int i = 0; i < 5; ++i) runtime().step();
    EXPECT_LT(std::fabs(needle->pulsevalue), 0.5f) << "half the swing gone after 7 frames";
    EXPECT_GT(std::fabs(needle->pulsevalue), 0.45f);
    for (int i = 0; i < 120; ++i) runtime().step();
    // Losing a tenth a frame would still leave about 1.5e-6 after 127 frames, so an exact 0 means
    // that the needle drops small swings altogether.
    EXPECT_EQ(needle->pulsevalue, 0) << "at rest in the end";
    EXPECT_EQ(paper->speed(), 0);
}

TEST_F(Seismograph, ANewJumpIsTakenOnlyOnTheUpperSide)
{
    needle->Pulse(0.5f);
    runtime().step();  // up: 0.5, now -0.45 for the next frame
    needle->Pulse(1);
    runtime().step();  // the downward swing is drawn first
    EXPECT_NEAR(height(), -0.45f * 7.6f, 1e-4f);
    runtime().step();  // now on the upper side: the new jump
    // Without the new jump the old swing would have reached only 0.405 * 7.6 = 3.08 here.
    EXPECT_NEAR(height(), 7.6f, 1e-4f);
}

// One finger moving by `pixels` a frame; the jump asked of the needle.
TEST_F(Seismograph, TheJumpFollowsTheSwipesSpeed)
{
    const float fps = float(1 / runtime().settings().frameTime);
    struct Case {
        float pixelsPerFrame;
        float jump;
    };
    // A swipe of 8000 pixels a second asks for a full jump, and anything faster is held at 1. The
    // last row, 6 pixels a second at 60 frames, is raised to a floor of 15, giving 15 / 8000.
    const Case cases[] = {{8000 / fps, 1}, {20000 / fps, 1}, {800 / fps, 0.1f}, {0.1f, 15.0f / 8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerFrame);
        runtime().input().queue(rt::InputEvent::touchDown(0, {100, 100}));
        runtime().step();
        EXPECT_EQ(game->scrollVelocity, 0);
        needle->pulsevalue = 0;
        needle->newPulseInput = 0;
        runtime().input().queue(rt::InputEvent::touchMove(0, {100 + c.pixelsPerFrame, 100}));
        runtime().step();
        // The jump may still wait in newPulseInput or may already have been drawn in this frame,
        // in which case pulsevalue holds it turned and cut by a tenth. The sum, with the tenth put
        // back, gives the jump either way.
        EXPECT_NEAR(needle->newPulseInput + std::fabs(needle->pulsevalue) / 0.9f, c.jump, 1e-3f);
        runtime().input().queue(rt::InputEvent::touchUp(0, {100 + c.pixelsPerFrame, 100}));
        runtime().step();
        runtime().step();
        EXPECT_EQ(game->scrollVelocity, 0) << "no finger, no speed";
    }
}

TEST_F(Seismograph, TheTraceRunsWithThePaperAndEndsAtItsEdge)
{
    for (int i = 0; i < 30; ++i) runtime().step();
    EXPECT_LE(trace->points.size(), 2u) << "at rest the paper stands and the trace does not grow";
    for (int i = 0; i < 200; ++i) {
        needle->Pulse(1);
        runtime().step();
    }
    ASSERT_GT(trace->points.size(), 10u);
    EXPECT_NEAR(trace->points.back().x, 5, 1e-4f) << "the trace ends at the pen";
    EXPECT_NEAR(trace->points.back().y, height(), 1e-4f);
    EXPECT_GE(trace->points.front().x, 5 - game->paperLength - 1e-3f);
    float lowest = 0, highest = 0;
    for (const rt::Vec3& p : trace->points) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // Each upward swing reaches 7.6 and the downward one after it 6.84, so the limits of 7 and -6
    // need both sides to be drawn in full.
    EXPECT_GT(highest, 7) << "the seismogram shows the swings";
    EXPECT_LT(lowest, -6);
    // The pen goes straight from one swing to the next, drawing spikes: every
    // point lies further along the paper than the one before.
    for (std::size_t i = 1; i < trace->points.size(); ++i)
        EXPECT_GT(trace->points[i].x, trace->points[i - 1].x + 1e-4f) << "point " << i;
}

TEST_F(Seismograph, DisableRemovesTheGameAtOnce)
{
    game->fadeEffect = true;  // no fade all the same
    // The Ref reads as empty once the object is destroyed, whereas the raw root pointer would
    // dangle.
    const rt::Ref<rt::Object> gone(root);
    game->disable();
    EXPECT_TRUE(log.contains("disabling Sismograf Override FadeOut!"));
    runtime().step();
    EXPECT_FALSE(gone);
}
