/*
 * Drives the swipe component with queued touch events and checks where it leaves the camera. The
 * fixture builds an orthographic main camera with the component on it. Each test then queues
 * touches, steps the runtime so they are taken in, and reads the camera's position or the
 * component's public fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app_fixture.h"
#include "navigation/swipe_move.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"

namespace {

class SwipeMove : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::Object& cameraObject = runtime().createObject("Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.setLocalPosition({0, 0, -10});
        camera = &cameraObject.addComponent<rt::Camera>();
        camera->orthographicSize = 5;
        swipe = &cameraObject.addComponent<swipeMove>();
        // A frame passes here because the bounds test reads the component's fields without
        // stepping again.
        runtime().step();
    }
    // One finger from `from` to `to` over `frames` frames, then lifted.
    void drag(rt::Vec2 from, rt::Vec2 to, int frames)
    {
        rt::Input& input = runtime().input();
        input.queue(rt::InputEvent::touchDown(0, from));
        runtime().step();
        for (int i = 1; i <= frames; ++i) {
            // The last pass has i equal to frames, so the finger reaches `to` before it lifts
            // there. From 1000 to 920 over 60 frames it is at 960 on pass 30.
            input.queue(rt::InputEvent::touchMove(0, from + (to - from) * (float(i) / float(frames))));
            runtime().step();
        }
        input.queue(rt::InputEvent::touchUp(0, to));
        runtime().step();
    }
    rt::Camera* camera = nullptr;
    swipeMove* swipe = nullptr;
};

TEST_F(SwipeMove, AMoveThatIsNotANumberLeavesTheViewWhereItWas)
{
    rt::Input& input = runtime().input();
    const rt::Vec3 before = camera->object().position();
    rt::LogCapture log;
    input.queue(rt::InputEvent::touchDown(0, {1000, 500}));
    runtime().step();
    input.queue(rt::InputEvent::touchMove(0, {std::nanf(""), 500}));
    runtime().step();
    input.queue(rt::InputEvent::touchUp(0, {1000, 500}));
    runtime().run(1);
    const rt::Vec3 after = camera->object().position();
    // x is also compared with its start below; y need only be finite.
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "swipeMove"));
}

TEST_F(SwipeMove, BoundsComeFromTheMapAndTheView)
{
    EXPECT_FLOAT_EQ(swipe->maxZoom, 20);
    EXPECT_FLOAT_EQ(swipe->verticalExtent, 5);
    // Half the view's width is half its height times the aspect ratio: 5 * 1.778 = 8.889, which
    // puts maxX at 30 - 8.889 = 21.111.
    EXPECT_NEAR(swipe->horizontalExtent, 5 * 1920.0f / 1080.0f, 1e-4);
    EXPECT_NEAR(swipe->maxX, 30 - swipe->horizontalExtent, 1e-4);
    EXPECT_FLOAT_EQ(swipe->minY, 5 - 20);
}

TEST_F(SwipeMove, TheCameraMovesAgainstTheFingerAndASlowDragLeavesNoFlick)
{
    drag({1000, 500}, {920, 500}, 60);  // 80 px in 1 s: too slow for a flick
    EXPECT_GT(camera->object().position().x, 0.0f) << "a finger going left moves the view right";
    EXPECT_EQ(swipe->scrollVelocity, 0.0f);
    const float afterDrag = camera->object().position().x;
    runtime().run(1);
    EXPECT_FLOAT_EQ(camera->object().position().x, afterDrag);
}

TEST_F(SwipeMove, AFlickGoesOnAfterTheFingerLiftsAndTheViewStaysInTheMap)
{
    // 1200 px in 10 frames is 120 px a frame, against 1.33 px a frame in the slow drag.
    drag({1500, 500}, {300, 500}, 10);  // fast
    EXPECT_GT(swipe->scrollVelocity, 100.0f);
    const float afterDrag = camera->object().position().x;
    runtime().run(0.5);
    EXPECT_GT(camera->object().position().x, afterDrag) << "the flick carries on";
    // Thirty more long drags the same way push the view against its right edge.
    for (int i = 0; i < 30; ++i) drag({1800, 500}, {100, 500}, 5);
    EXPECT_LE(camera->object().position().x, swipe->maxX + 1e-4f);
    EXPECT_FLOAT_EQ(camera->object().position().z, -10) << "only x and y move";
}

}  // namespace
