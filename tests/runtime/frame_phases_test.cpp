/*
 * Each case runs a runtime for 60 frames at one pairing of frame time and fixed step, and compares
 * what every frame recorded with a predicted list. A recording component and three small systems
 * append step names to one global list, which is emptied before each frame. The prediction is
 * built from the frame number, the number of fixed steps due and whether the trigger overlap has
 * begun. So the test pins both the order of the phases and how many physics steps fall in each
 * frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"

namespace {

std::vector<std::string> gEvents;

void record(std::string step) { gEvents.push_back(std::move(step)); }

// Records every step a component can hook. Its start asks for one delayed
// by-name call, one delayed message and one short tween, all due on the next
// frame, so that the timers and tweens phases show up there.
struct PhaseRecorder : rt::Component {
    void onCreate() override { record("create"); }
    void onEnable() override { record("enable"); }
    // The delays of 0.001 s are shorter than the smallest frame time used, 1/60 s. All three are
    // requested during frame 1 and expected in frame 2, in the order invoke, message, tween.
    void onStart() override
    {
        record("start");
        invoke("Tick", 0.001f);
        rt::runtime().messages().addListener("tock", *this, [](const rt::Message&) { record("message"); });
        rt::runtime().messages().send({.name = "tock", .delay = 0.001f});
        rt::runtime().tweens().chain(object()).scale({.to = rt::Vec3{2, 2, 1}, .duration = 0.001f}).onComplete([] {
            record("tween");
        });
    }
    void onUpdate() override { record("update"); }
    void onFixedUpdate() override { record("fixed"); }
    void onTriggerEnter(rt::Collider2D&) override { record("trigger enter"); }
    void onTriggerStay(rt::Collider2D&) override { record("trigger stay"); }
    void onLateUpdate() override { record("late"); }
    void onPostRender() override { record("post render"); }
    void onDisable() override { record("disable"); }
    void onDestroy() override { record("destroy"); }
    void tick() { record("invoke"); }
};

// One row of the table: the two times given to the runtime and the fixed steps they should yield.
struct FrameRate {
    const char* what;
    float frameTime;
    float fixedFrameTime;
    // Fixed steps in each frame, repeating.
    std::vector<int> fixedSteps;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FrameRate& rate, std::ostream* out) { *out << rate.what; }

class FramePhases : public ::testing::TestWithParam<FrameRate> {};

// What one frame records, with `fixedSteps` physics steps, each followed by
// the trigger report of the object's overlap with its neighbour.
std::vector<std::string> expectedFrame(int frame, int fixedSteps, bool& touching, bool destroyed)
{
    std::vector<std::string> steps{"input"};
    // Start comes once, in the first frame, after input and before the first update.
    if (frame == 1) steps.push_back("start");
    steps.push_back("update");
    for (int i = 0; i < fixedSteps; ++i) {
        steps.push_back("fixed");
        steps.push_back(touching ? "trigger stay" : "trigger enter");
        // The flag belongs to the caller and lasts across frames, so only the very first fixed
        // step of the run reports an enter. With Fixed50At60 frame 1 has no fixed step, so the
        // enter shows in frame 2 and later steps report a stay.
        touching = true;
    }
    steps.insert(steps.end(), {"animation", "late"});
    if (frame == 2) steps.insert(steps.end(), {"invoke", "message", "tween"});
    steps.insert(steps.end(), {"render", "post render"});
    if (destroyed) steps.insert(steps.end(), {"disable", "destroy"});
    return steps;
}

TEST_P(FramePhases, EveryHookRunsInItsPhaseWithTheRightNumberOfFixedSteps)
{
    const FrameRate& rate = GetParam();
    gEvents.clear();
    // The by-name call in onStart uses the string "Tick", so the method is registered under
    // exactly that name before the component exists.
    rt::TypeBuilder<PhaseRecorder>("PhaseRecorder").method("Tick", &PhaseRecorder::tick);
    rt::Runtime runtime({.frameTime = rate.frameTime, .fixedFrameTime = rate.fixedFrameTime});
    runtime.addSystem(rt::Phase::Input, [](float) { record("input"); });
    runtime.addSystem(rt::Phase::Animation, [](float) { record("animation"); });
    runtime.addSystem(rt::Phase::Render, [](float) { record("render"); });
    // Neither object is moved, so the two boxes overlap from the start. Only the recorded one is a
    // trigger.
    runtime.createObject("neighbour").addComponent<rt::BoxCollider2D>();
    rt::Object& object = runtime.createObject("recorded");
    object.addComponent<PhaseRecorder>();
    object.addComponent<rt::BoxCollider2D>().isTrigger = true;
    runtime.addCameraObject(object);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create", "enable"})) << "an object made outside a frame";

    const int frames = 60;
    bool touching = false;
    for (int frame = 1; frame <= frames; ++frame) {
        const bool last = frame == frames;
        // Destruction is requested before the last step, yet the object still goes through that
        // whole frame; disable and destroy come after post render.
        if (last) runtime.destroy(object);
        gEvents.clear();
        runtime.step();
        // Frames count from 1 and the pattern from 0. For {1, 2, 2}, frames 1, 2, 3 and 4 take 1,
        // 2, 2 and 1 steps.
        const int fixedSteps = rate.fixedSteps[std::size_t(frame - 1) % rate.fixedSteps.size()];
        // This is an assertion, not an expectation, so the run stops at the first wrong frame and
        // later ones do not repeat the failure.
        ASSERT_EQ(gEvents, expectedFrame(frame, fixedSteps, touching, last)) << "frame " << frame;
    }
}

// Each pattern covers whole multiples of both times. Six frames of 1/60 s make 0.1 s, which is
// five steps of 1/50 s, and the first frame is too short for one: 0, 1, 1, 1, 1, 1. Three frames
// of 1/30 s also make 0.1 s: 1, 2, 2. A stalled frame of 0.5 s has room for 25 steps but must run
// only 8, so the catch-up is capped.
INSTANTIATE_TEST_SUITE_P(Cases, FramePhases,
                         ::testing::Values(FrameRate{"FixedLikeTheFrame", 1.0f / 60, 1.0f / 60, {1}},
                                           FrameRate{"Fixed50At60", 1.0f / 60, 1.0f / 50, {0, 1, 1, 1, 1, 1}},
                                           FrameRate{"Fixed50At30", 1.0f / 30, 1.0f / 50, {1, 2, 2}},
                                           FrameRate{"StalledFrames", 0.5f, 1.0f / 50, {8}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
