/*
 * Flies the main camera in and out while an overlay fades, and checks the timing frame by frame.
 * The fixture builds the camera, a loading canvas and its overlay, and notes the moment of each
 * end-of-transition message, counted from `start`. A test begins a transition, steps the clock and
 * compares opacities, message times or the camera's state with values worked out beforehand. The
 * cases of a test share one camera and one `doneAt`, so each case has to clear or restore what the
 * one before it left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/register_app_types.h"
#include "core/messages.h"
#include "navigation/camera_zoom.h"
#include "runtime/camera/camera.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/register_types.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The persistent main camera with its zoom and the loading canvas's overlay,
// recording when each "TransitionIsDone" arrives.
class CameraFlight : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::Object& camera = runtime().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<rt::Camera>().orthographicSize = 7.68f;
        zoom = &camera.addComponent<CameraZoom>();
        canvas = &runtime().createObject("LoadingCanvas");
        canvas->addComponent<rt::RectTransform>();
        canvas->addComponent<rt::Canvas>();
        canvas->setActive(false);
        overlay = &canvas->createChild("Transition").addComponent<rt::UiImage>();
        overlay->setOpacity(0);
        zoom->transitionImage = overlay;
        zoom->loadingCanvas = canvas;
        runtime().messages().addListener(Messages::TransitionIsDone,
                                         [this](const rt::Message&) { doneAt.push_back(now()); });
        // One frame passes before `start` is read, so the new components have been stepped once
        // and the times measured later do not include it.
        runtime().step();
        start = runtime().clock().time;
    }

    float now() { return float(runtime().clock().time - start); }

    struct Sample {
        float time;
        float opacity;
    };
    // The overlay's opacity after each frame for `seconds`.
    std::vector<Sample> fly(float seconds)
    {
        std::vector<Sample> samples;
        for (float t = 0; t < seconds; t += kFrame) {
            runtime().step();
            samples.push_back({now(), overlay->opacity()});
        }
        return samples;
    }
    // Gives -1 if the condition never held. The moments the tests expect are well above 0, so the
    // comparison then fails.
    static float firstMoment(const std::vector<Sample>& samples, const std::function<bool(float)>& holds)
    {
        for (const Sample& s : samples)
            if (holds(s.opacity)) return s.time;
        return -1;
    }
    static float opacityAt(const std::vector<Sample>& samples, float time)
    {
        // Takes the first frame at or after `time`; the small slack keeps rounding from pushing
        // the answer one frame later.
        for (const Sample& s : samples)
            if (s.time >= time - 1e-4f) return s.opacity;
        return -1;
    }

    CameraZoom* zoom = nullptr;
    rt::Object* canvas = nullptr;
    rt::UiImage* overlay = nullptr;
    std::vector<float> doneAt;
    double start = 0;
};

// The overlay stays clear for fadeTimePercent of the flight in and clears in
// the first (1 - fadeTimePercent) of the flight out.
TEST_F(CameraFlight, TheOverlayComesUpAtTheEndOfTheFlightInAndClearsAtTheStartOfTheFlightOut)
{
    struct Case {
        float lerpTime;
        float fadeTimePercent;
    };
    // With 2 s and 0.8 the overlay starts to show at 1.6 s and is half there at 1.8 s; on the way
    // out it is clear at 0.4 s.
    for (Case c : {Case{2, 0.8f}, Case{1, 0.5f}}) {
        SCOPED_TRACE(c.lerpTime);
        zoom->lerpTime = c.lerpTime;
        zoom->fadeTimePercent = c.fadeTimePercent;
        doneAt.clear();
        overlay->setOpacity(0);
        start = runtime().clock().time;
        zoom->ZoomIn({3, 2, 5});
        EXPECT_TRUE(canvas->activeSelf());
        // The 0.1 s past the end is about six frames, in which a second message would show up.
        const std::vector<Sample> in = fly(c.lerpTime + 0.1f);
        const float shows = c.lerpTime * c.fadeTimePercent;
        EXPECT_NEAR(firstMoment(in, [](float a) { return a > 0; }), shows, 1.5f * kFrame);
        // Linear from there: half way at the middle of the rest of the flight.
        const float ramp = c.lerpTime - shows;
        // Opacity changes by 1 / ramp a second, so being 1.5 frames off in time means 1.5 frames
        // over the ramp in opacity: 0.0625 for a ramp of 0.4 s.
        EXPECT_NEAR(opacityAt(in, shows + ramp / 2), 0.5f, 1.5f * kFrame / ramp);
        EXPECT_FLOAT_EQ(overlay->opacity(), 1);
        ASSERT_EQ(doneAt.size(), 1u);
        EXPECT_NEAR(doneAt[0], c.lerpTime, 1.5f * kFrame);
        EXPECT_EQ(zoom->targetPos, (rt::Vec3{3, 2, -10})) << "the zoom ignores the target's z";

        doneAt.clear();
        start = runtime().clock().time;
        // Places the camera as a flight in would leave it, with the size maxZoom, so that the
        // flight out has a way to go.
        zoom->SetCameraPosition({3, 2, -10});
        EXPECT_FLOAT_EQ(rt::Camera::main()->orthographicSize, zoom->maxZoom);
        zoom->ZoomOut();
        const std::vector<Sample> out = fly(c.lerpTime + 0.1f);
        const float clears = c.lerpTime * (1 - c.fadeTimePercent);
        EXPECT_NEAR(firstMoment(out, [](float a) { return a <= 0; }), clears, 1.5f * kFrame);
        EXPECT_NEAR(opacityAt(out, clears / 2), 0.5f, 1.5f * kFrame / clears);
        ASSERT_EQ(doneAt.size(), 1u);
        EXPECT_NEAR(doneAt[0], c.lerpTime, 1.5f * kFrame);
        EXPECT_EQ(rt::Camera::main()->object().position(), (rt::Vec3{0, 0, -10}));
        EXPECT_FLOAT_EQ(rt::Camera::main()->orthographicSize, zoom->minZoom);
    }
}

// Starting a transition while another runs replaces it: one message, at the
// end of the one started last, on a clock of its own.
TEST_F(CameraFlight, EachTransitionReportsItsEndOnce)
{
    struct Case {
        const char* name;
        std::function<void()> first;
        float secondAfter;  // seconds; negative: no second transition
        std::function<void()> second;
        // Seconds since the first transition began, not the second: a 1 s fade started at 0.5 s
        // ends at 1.5, a 2 s zoom out started then ends at 2.5.
        float endsAt;
    };
    const std::vector<Case> cases = {
        {"a zoom in",
         [&] {
             zoom->ZoomIn({1, 1, 0});
         },
         -1, nullptr, 2},
        {"a plain fade", [&] { zoom->FadeIn(); }, -1, nullptr, 1},
        {"a fade that clears", [&] { zoom->ResetCamera(true); }, -1, nullptr, 1},
        {"a fade started during a zoom in",
         [&] {
             zoom->ZoomIn({1, 1, 0});
         },
         0.5f, [&] { zoom->FadeIn(); }, 1.5f},
        {"a fade started during a zoom out",
         [&] {
             zoom->SetCameraPosition({1, 1, -10});
             zoom->ZoomOut();
         },
         1.2f, [&] { zoom->FadeIn(); }, 2.2f},
        {"a zoom out started during a fade", [&] { zoom->FadeIn(); }, 0.5f,
         [&] {
             zoom->SetCameraPosition({1, 1, -10});
             zoom->ZoomOut();
         },
         2.5f},
        {"a clearing fade during a zoom in",
         [&] {
             zoom->ZoomIn({1, 1, 0});
         },
         0.3f, [&] { zoom->ResetCamera(true); }, 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doneAt.clear();
        start = runtime().clock().time;
        c.first();
        // Without a second transition it counts as started already, so the empty function is not
        // called, which would throw.
        bool secondStarted = c.secondAfter < 0;
        // The latest end expected is 2.5 s; running on to 4 s leaves time for a message from a
        // replaced transition to arrive and be counted.
        while (now() < 4) {
            // Checked before the step, with slack for rounding, so that the second transition does
            // not begin a frame late.
            if (!secondStarted && now() >= c.secondAfter - 1e-4f) {
                c.second();
                secondStarted = true;
            }
            runtime().step();
        }
        ASSERT_EQ(doneAt.size(), 1u);
        EXPECT_NEAR(doneAt[0], c.endsAt, 1.5f * kFrame);
        EXPECT_FALSE(zoom->zooming || zoom->fading);
    }
}

// Times, fractions, sizes and points that code got wrong: each is logged, the
// transition still ends (once, with its message) and the camera never holds NaN.
TEST_F(CameraFlight, ValuesThatAreNotNumbersAreLoggedAndEveryTransitionStillEnds)
{
    // Comparisons such as < and >= are false for NaN, and an infinite time is never reached, so a
    // timer that used either unchecked could run for ever.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void()> start;
        // Null where no error is looked for.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a zoom of NaN seconds",
         [&] {
             zoom->lerpTime = nan;
             zoom->ZoomIn({1, 1, 0});
         },
         "lerpTime nan"},
        {"a zoom of endless seconds",
         [&] {
             zoom->lerpTime = inf;
             zoom->ZoomIn({1, 1, 0});
         },
         "lerpTime inf"},
        {"a fade of NaN seconds",
         [&] {
             zoom->fadeTime = nan;
             zoom->FadeIn();
         },
         "fadeTime nan"},
        {"a fade of no time",
         [&] {
             // No error is asked for with a time of 0, but the message still has to come, and just
             // once.
             zoom->fadeTime = 0;
             zoom->ResetCamera(true);
         },
         nullptr},
        {"a NaN overlay fraction",
         [&] {
             zoom->fadeTimePercent = nan;
             zoom->ZoomIn({1, 1, 0});
         },
         "fadeTimePercent nan"},
        {"a zero size",
         [&] {
             // 0 is a finite number, yet the camera's size has to stay above 0, as the frame loop
             // below checks.
             zoom->maxZoom = 0;
             zoom->ZoomIn({1, 1, 0});
         },
         "maxZoom 0"},
        {"a NaN size",
         [&] {
             zoom->minZoom = nan;
             zoom->SetCameraPosition({1, 1, -10});
             zoom->ZoomOut();
         },
         "minZoom nan"},
        {"a NaN end size",
         [&] {
             zoom->ZoomIn({1, 1, 0}, nan, true);
         },
         "ZoomIn is given the size nan"},
        {"a NaN target",
         [&] {
             zoom->ZoomIn({nan, 1, 0});
         },
         "ZoomIn is given a point that is not a number"},
        {"a NaN place",
         [&] {
             // The infinite coordinate is expected to be refused with the same words as NaN.
             zoom->SetCameraPosition({1, inf, -10});
             zoom->ZoomOut();
         },
         "SetCameraPosition is given a point that is not a number"},
        {"a NaN way out",
         [&] {
             zoom->ZoomOutOnPosition({nan, 0, -10});
         },
         "ZoomOut is given a point"},
    };
    rt::Camera& camera = *rt::Camera::main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, as the one before may have left NaN or 0 in a field, and two bad
        // values at once would blur which one was caught.
        zoom->lerpTime = 2;
        zoom->fadeTime = 1;
        zoom->fadeTimePercent = 0.8f;
        zoom->maxZoom = 0.01f;
        zoom->minZoom = 7.68f;
        doneAt.clear();
        // Emptied so that an error from an earlier case cannot pass for this one's.
        log.clear();
        c.start();
        if (c.logged) {
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, std::string("CameraZoom on \"Main Camera\": ") + c.logged))
                << (log.lines().empty() ? "nothing logged" : log.lines().front().text);
        }
        // 200 frames are 3.3 s, longer than the usual 2 s flight, so there is time for the end and
        // for a repeated message to be noticed.
        for (int frame = 0; frame < 200; ++frame) {
            runtime().step();
            // Looked at in each frame, since a bad value halfway could be overwritten by the end
            // of the transition.
            const rt::Vec3 p = camera.object().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << frame;
            ASSERT_TRUE(std::isfinite(camera.orthographicSize) && camera.orthographicSize > 0) << "frame " << frame;
            ASSERT_TRUE(std::isfinite(overlay->opacity())) << "frame " << frame;
        }
        EXPECT_EQ(doneAt.size(), 1u) << "the transition ends and says so once";
    }
}

}  // namespace
