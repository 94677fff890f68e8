/*
 * Drives the animation system through a real runtime: each test builds objects in code or loads a
 * scene, steps whole frames and checks the Animator's state, the object's pose, the calls received
 * or the lines logged. State machines and clips come mostly from fixture files; two tests build
 * theirs in code to get values or event counts of their own. Small recording components and
 * callbacks stand in for game code, and the hooks and frame phases share one global log, so their
 * relative order can be compared. The first step after a machine is loaded enters the default
 * state at time 0, so n steps show n - 1 frame times of play. Most expected numbers rest on that
 * count and on the fixture's frame time of 0.25 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/animation/animation_curve.h"
#include "runtime/animation/animation_library.h"
#include "runtime/animation/animation_types.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_callback.h"
#include "runtime/animation/state_machine_summary.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/resources/resources.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/ui/text_label.h"

namespace {

// The macro has to expand to a string literal, since it is joined to "/animation" by literal
// concatenation before any code runs.
const std::string kRoot = ORBILO_TEST_FIXTURES "/animation";

// Written by both AnimRecorder and PhaseProbe, so that one vector shows how state callbacks fall
// between onUpdate and onLateUpdate. It outlives a test, which is why SetUp empties it.
std::vector<std::string> gLog;

// Stream formatting drops trailing zeros, giving "1" and "0.5" where std::to_string would give
// "1.000000" and "0.500000". The expected strings in the tests depend on this short form.
std::string number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Notes each hook as "<label>.<hook> <state> t=<normalised time> len=<length> layer=<layer> on <object>".
struct AnimRecorder : rt::StateCallback {
    // Filled from the machine file through the registered field. It tells apart several recorders
    // on one state, such as a1 and a2 on state A.
    std::string label;
    // No hook changes it. It gives the machine files a whole-number field, which the flawed
    // machine fills with "many" to show that a bad value leaves the default.
    int count = 0;
    // Static, so it holds the state passed to the latest hook of any recorder, enter or exit
    // alike. SetUp does not reset it; a test must run a hook itself before reading it.
    static inline rt::StateInfo lastInfo;

    void note(const char* hook, rt::Animator& animator, const rt::StateInfo& state, int layer)
    {
        lastInfo = state;
        gLog.push_back(label + "." + hook + " " + state.name + " t=" + number(state.normalizedTime) + " len=" +
                       number(state.length) + " layer=" + std::to_string(layer) + " on " + animator.object().name());
    }
    void onStateEnter(rt::Animator& a, const rt::StateInfo& s, int layer) override { note("enter", a, s, layer); }
    void onStateExit(rt::Animator& a, const rt::StateInfo& s, int layer) override { note("exit", a, s, layer); }
};

// The receiver of clip events; `then` runs after each call, for tests of outside code.
struct AnimReceiver : rt::Component {
    std::vector<std::string> calls;
    // May be empty. Tests use it to disable the Animator, deactivate the object or load another
    // machine while the Animator is still in the middle of firing events.
    std::function<void(const std::string&)> then;

    void note(const std::string& call)
    {
        // The call is stored before `then` runs, so a handler that looks at calls.size() already
        // counts the call it was invoked for.
        calls.push_back(call);
        if (then) then(call);
    }
    // One method for each kind of argument an event can bring here: text, whole number, float and
    // none. The prefixes "int " and "float " in the notes show which overload of the argument was
    // delivered.
    void Record(const std::string& what) { note(what); }
    void RecordInt(int value) { note("int " + std::to_string(value)); }
    void RecordFloat(float value) { note("float " + number(value)); }
    void Mark() { note("mark"); }
};

// A drawable with an opacity and a picture, as sprite renderers have.
struct AnimSprite : rt::Component, rt::Fadeable {
    float alpha = 1;
    std::string path;
    // Counts every call of setPicture, even with the path already shown, so a test can tell a
    // redundant set from a real change.
    int pictureChanges = 0;
    float opacity() const override { return alpha; }
    void setOpacity(float value) override { alpha = value; }
    const std::string& picture() const { return path; }
    void setPicture(const std::string& value)
    {
        path = value;
        ++pictureChanges;
    }
};

// A second Fadeable type. Put on the same object as an AnimSprite, it shows that an opacity curve
// reaches the component type it names and not just any Fadeable.
struct AnimGlow : rt::Component, rt::Fadeable {
    float alpha = 1;
    float opacity() const override { return alpha; }
    void setOpacity(float value) override { alpha = value; }
};

// Notes the frame phases, and what the Animator shows in each.
struct PhaseProbe : rt::Component {
    rt::Animator* animator = nullptr;
    // While not empty, this trigger is set again in every onUpdate. `animator` must be assigned
    // first, as it is used there without a null check.
    std::string triggerInUpdate;
    void onUpdate() override
    {
        gLog.push_back("update");
        if (!triggerInUpdate.empty()) animator->setTrigger(triggerInUpdate);
    }
    // Late update reads the state after this frame's evaluation, so the note shows the result of a
    // transition taken in the same frame.
    void onLateUpdate() override { gLog.push_back(animator ? "late in " + animator->currentState().name : "late"); }
};

// Owns one runtime per test. GoogleTest builds a new fixture object for every test, so objects and
// frame counts do not carry over; gLog and registered types live outside it.
class Animation : public ::testing::Test {
protected:
    // Runs after the runtime member has been built and before the test body, so the type names are
    // known by the time a machine file mentions AnimRecorder or an event looks for a method on
    // AnimReceiver.
    void SetUp() override
    {
        gLog.clear();
        rt::registerAnimationTypes();
        rt::TextLabel::registerType();
        rt::TypeBuilder<AnimRecorder>("AnimRecorder")
            .base<rt::StateCallback>()
            .field("label", &AnimRecorder::label)
            .field("count", &AnimRecorder::count);
        // Events find their method by these names, so each string has to match the method
        // attribute in the clip files.
        rt::TypeBuilder<AnimReceiver>("AnimReceiver")
            .method("Record", &AnimReceiver::Record)
            .method("RecordInt", &AnimReceiver::RecordInt)
            .method("RecordFloat", &AnimReceiver::RecordFloat)
            .method("Mark", &AnimReceiver::Mark);
        rt::TypeBuilder<AnimSprite>("AnimSprite");
        rt::TypeBuilder<AnimGlow>("AnimGlow");
        // Makes "picture" a property that clips can animate, through the getter and setter given.
        // With std::string as its value type it counts as ValueType::Text, which the properties
        // test checks.
        rt::animation::registerProperty<AnimSprite, std::string>("AnimSprite", "picture", &AnimSprite::picture,
                                                                 &AnimSprite::setPicture);
    }

    // Uses EXPECT rather than ASSERT because ASSERT returns without a value and so works only in
    // void functions. After a failed load the test goes on and reports its own failures too.
    rt::Animator& animate(rt::Object& object, std::string_view machine)
    {
        auto& animator = object.addComponent<rt::Animator>();
        EXPECT_TRUE(animator.loadController(machine)) << machine;
        return animator;
    }

    // From a fresh Animator the first of these steps only enters the default state. For example
    // steps(6) at 0.25 s leaves the clip at 1.25 s, not 1.5 s.
    void steps(int count)
    {
        for (int i = 0; i < count; ++i) runtime.step();
    }

    // Static because it runs in the initializer of `runtime`, before the fixture is fully built;
    // it reads nothing from the instance.
    static rt::RuntimeSettings settings()
    {
        rt::RuntimeSettings s;
        // A quarter is exact in binary, so sums of frames stay exact and events placed at 0.25,
        // 0.5 or 0.75 s are hit precisely by a frame.
        s.frameTime = 0.25f;
        s.resourcesRoot = kRoot;
        return s;
    }

    rt::Runtime runtime{settings()};
};

// ---------------------------------------------------------------- transitions

TEST_F(Animation, TriggerMovesTheStateAndIsUsedUpByTheTransition)
{
    rt::Animator& a = animate(runtime.createObject("switch"), "Machines/switch");
    a.setTrigger("later");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Off");
    EXPECT_TRUE(a.isTriggerSet("later")) << "no transition from Off uses it, so it stays set";

    // Now "flip" and "later" are both set. Off -> On takes "flip" in this frame, and although On
    // -> Done could use "later" at once, it has to wait for the next step.
    a.setTrigger("flip");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "On");
    EXPECT_FALSE(a.isTriggerSet("flip"));
    EXPECT_TRUE(a.isTriggerSet("later")) << "one transition per frame: On -> Done waits for the next";

    runtime.step();
    EXPECT_EQ(a.currentState().name, "Done");
    EXPECT_FALSE(a.isTriggerSet("later"));
}

// Entering the default state does not use up the frame's one transition: the single step enters
// Off and goes on to On.
TEST_F(Animation, TriggerSetBeforeTheFirstFrameActsOnIt)
{
    rt::Animator& a = animate(runtime.createObject("switch"), "Machines/switch");
    a.setTrigger("flip");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "On");
}

TEST_F(Animation, BoolConditionsHoldWhileTheValuesMatch)
{
    rt::Animator& a = animate(runtime.createObject("can"), "Machines/pour");
    EXPECT_TRUE(a.getBool("sun")) << "initial value from the file";
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Idle");

    a.setBool("sun", false);
    a.setBool("water", true);
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Idle") << "both conditions must hold";

    a.setBool("sun", true);
    // Three steps rather than one: Pour goes back to Idle when "water" is false, so a bool cleared
    // by the transition would show up in the frames after it.
    steps(3);
    EXPECT_EQ(a.currentState().name, "Pour") << "bools are not used up";
    EXPECT_TRUE(a.getBool("water"));

    a.setBool("water", false);
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Idle");
}

TEST_F(Animation, ExitTimeLeavesOnceTheClipHasPlayedThrough)
{
    // At 60 frames per second the 0.5 s clip takes exactly 30 frames, fine enough to catch an exit
    // one frame early or late.
    runtime.setFrameTime(1.0f / 60);
    rt::Animator& a = animate(runtime.createObject("o"), "Machines/exit");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Play") << "a state without a clip has played through at once";
    // These bring the clip to 29/60 s, which over a length of 0.5 s is 29/30 of the way. The
    // tolerance absorbs the rounding from adding 1/60 again and again.
    steps(29);
    EXPECT_EQ(a.currentState().name, "Play");
    EXPECT_NEAR(a.currentState().normalizedTime, 29.0f / 30, 1e-5);
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Done") << "0.5 s clip: 30 frames after it was entered";
}

// The machine has A -> B and Reset -> A on "go", and two transitions from any state: to Reset on
// "reset", and to B on "restart". Only the second may restart its own target.
TEST_F(Animation, AnyStateTransitionsLeaveEveryStateButNotTheirOwnTarget)
{
    rt::Object& o = runtime.createObject("o");
    rt::Animator& a = animate(o, "Machines/any");
    runtime.step();
    a.setTrigger("reset");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Reset") << "from A";

    a.setTrigger("reset");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Reset");
    EXPECT_TRUE(a.isTriggerSet("reset")) << "not taken to the state it leads to, so not used up";
    // Clears the trigger left over from the check above. If it stayed set, it would pull the
    // machine back to Reset as soon as another state was playing.
    a.resetTrigger("reset");

    a.setTrigger("go");
    // The first step takes Reset -> A and uses up "go". The second finds no trigger and stays in
    // A, so going on to B needs "go" to be set again.
    steps(2);
    a.setTrigger("go");
    runtime.step();
    ASSERT_EQ(a.currentState().name, "B");
    a.setTrigger("reset");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Reset") << "from B";

    // The first "restart" moves from Reset to B. Only the second is taken from B to itself, so the
    // log is cleared in between to leave just that exit and enter.
    a.setTrigger("restart");
    runtime.step();
    a.setTrigger("restart");
    gLog.clear();
    runtime.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"b.exit B t=1 len=0 layer=0 on o", "b.enter B t=1 len=0 layer=0 on o"}))
        << "toSelf restarts the state playing";
}

// ---------------------------------------------------------------- events

TEST_F(Animation, ClipEventsCallTheNamedMethodOncePerPlayEvenWhenAFrameStepsOverThem)
{
    // With 0.3 s the events fall between frames; with 2 s one frame after the entry passes the
    // rest of the 1 s clip. Both must give the same calls in the same order.
    for (float frame : {0.3f, 2.0f}) {
        SCOPED_TRACE("frame time " + number(frame));
        // Captured anew in each round, and each round has its own Animator. The single
        // "NobodyHasThis" line is therefore expected once per Animator, not once per process.
        rt::LogCapture log;
        runtime.setFrameTime(frame);
        rt::Object& o = runtime.createObject("volcano");
        auto& receiver = o.addComponent<AnimReceiver>();
        rt::Animator& a = animate(o, "Machines/events");
        runtime.step();
        EXPECT_EQ(receiver.calls, std::vector<std::string>{"start"}) << "an event at 0 fires on entering";
        steps(6);
        const std::vector<std::string> play{"start", "int 7", "half", "float 0.5", "mark"};
        EXPECT_EQ(receiver.calls, play) << "in time order, each once";
        EXPECT_EQ(log.count("has a method \"NobodyHasThis\""), 1);

        a.setTrigger("again");
        // The first of these steps takes the transition and already fires "start" again; the
        // others play the clip to its end at either frame time.
        steps(8);
        std::vector<std::string> twice = play;
        twice.insert(twice.end(), play.begin(), play.end());
        EXPECT_EQ(receiver.calls, twice) << "a new play fires them again";
        EXPECT_EQ(log.count("has a method \"NobodyHasThis\""), 1) << "a missing receiver is logged once";
        EXPECT_TRUE(log.contains(rt::LogLevel::Error,
                                 "Clips/events.xml:7: <event method=\"NobodyHasThis\">: "
                                 "no component on \"volcano\" has a method"));
        runtime.destroy(o);
        runtime.step();
    }
}

TEST_F(Animation, LoopingClipFiresItsEventsOncePerLoop)
{
    struct Case {
        float frame;
        int frames;
        std::vector<std::string> calls;
    };
    // The loop is 1 s long with "top" at 0 and "middle" at 0.5. The first case fires at 0, then
    // 0.5, then 1 and 1.5, then 2. The event at 1.5 lies exactly on the frame's end and belongs to
    // that frame, not to the next one.
    const Case cases[] = {
        {0.75f, 4, {"top", "middle", "top", "middle", "top"}},  // 0, 0.75, 1.5, 2.25 s
        // A frame that spans loops finishes the one it was in and plays the one
        // it ends in: 0 | 0.5, then 2, 2.5 | then 5, skipping the loops between.
        {2.5f, 3, {"top", "middle", "top", "middle", "top"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame time " + number(c.frame));
        runtime.setFrameTime(c.frame);
        rt::Object& o = runtime.createObject("o");
        auto& receiver = o.addComponent<AnimReceiver>();
        animate(o, "Machines/events_loop");
        steps(c.frames);
        EXPECT_EQ(receiver.calls, c.calls);
        runtime.destroy(o);
        runtime.step();
    }
}

// One state playing a looping clip with an event at its start and a slide of
// x from 0 to 1, made in code: the readers refuse the values these tests give.
std::shared_ptr<rt::animation::StateMachineDefinition> loopingMachine(float length, float speed)
{
    auto clip = std::make_shared<rt::animation::AnimationClip>();
    // Log lines about the clip begin with this name; the test of the thousand events looks for it.
    clip->fileName = "Clips/made.xml";
    clip->length = length;
    clip->wrap = rt::animation::Wrap::Loop;
    rt::animation::ClipCurve slide;
    // An empty component name selects a property of the object itself instead of one of its
    // components.
    slide.property = rt::animation::findProperty("", "localPosition");
    rt::animation::CurveKey from, to;
    to.time = length;
    to.value = {1, 0, 0, 0};
    // Three channels are used, for x, y and z. Key values have room for four, and the last stays
    // unused here.
    slide.curve = rt::animation::AnimationCurve(3, {from, to});
    clip->curves.push_back(std::move(slide));
    clip->events.push_back({0, "Mark", {}, 1});

    auto machine = std::make_shared<rt::animation::StateMachineDefinition>();
    machine->fileName = "Machines/made.xml";
    rt::animation::State state;
    state.name = "Loop";
    state.clip = std::move(clip);
    state.speed = speed;
    machine->states.push_back(std::move(state));
    return machine;
}

TEST_F(Animation, ClockValuesThatWouldLoopForEverCostAFrameABoundedNumberOfEvents)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float length, speed;
    };
    // Each case makes the number of loops in a frame huge or undefined. At a length of 1e-7 a
    // frame of 0.25 s spans 2.5 million loops; at a speed of 1e30 it spans 2.5e29, far past the
    // point where adding 1 to a float changes it. Stepping through the loops one by one would not
    // do.
    const Case cases[] = {
        {"speed inf", 1, inf},
        {"speed nan", 1, nan},
        {"speed 1e30", 1, 1e30f},
        {"length 1e-30", 1e-30f, 1},
        {"length nan", nan, 1},
        {"length 1e-7", 1e-7f, 1},
        {"length 1e-30 at 1e30", 1e-30f, 1e30f},
    };
    // The bound checked below becomes 1 + 2 * 3 = 7 events: one for the entry frame and at most
    // two for each of the three frames after it.
    constexpr int kFrames = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::LogCapture log;
        rt::Object& o = runtime.createObject("o");
        auto& receiver = o.addComponent<AnimReceiver>();
        auto& a = o.addComponent<rt::Animator>();
        // Stops a runaway evaluation, which would otherwise never end, so the count shows it.
        receiver.then = [&](const std::string&) {
            // 10000 lies far above the 7 calls allowed, so only a real runaway gets here.
            // Disabling works as a brake because an Animator disabled by one of its events fires
            // no more of them.
            if (receiver.calls.size() > 10000) a.setEnabled(false);
        };
        a.setController(loopingMachine(c.length, c.speed));
        steps(kFrames);
        EXPECT_TRUE(a.enabled()) << "no runaway had to be stopped";
        // The entry, then at most the end of the loop it was in and the start of the loop it is in now.
        EXPECT_LE(receiver.calls.size(), std::size_t(1 + 2 * (kFrames - 1)));
        EXPECT_GE(receiver.calls.size(), 1u);
        // The slide divides time by length, so a NaN or infinite clock could reach the transform.
        // The position has to stay finite even for such clips.
        EXPECT_TRUE(std::isfinite(o.localPosition().x)) << o.localPosition().x;
        EXPECT_TRUE(std::isfinite(a.currentState().normalizedTime));
        EXPECT_LE(log.lines().size(), 1u) << "a fault is logged once, not each frame";
        runtime.destroy(o);
        runtime.step();
    }
}

TEST_F(Animation, AFrameFiresAtMostAThousandEvents)
{
    auto machine = loopingMachine(1, 1);
    // Edits a copy of the clip and then points the state at it, keeping the machine and its curve
    // from loopingMachine.
    auto clip = std::make_shared<rt::animation::AnimationClip>(*machine->states[0].clip);
    clip->events.assign(1500, {0, "Mark", {}, 1});
    clip->wrap = rt::animation::Wrap::Once;
    machine->states[0].clip = clip;

    rt::LogCapture log;
    rt::Object& o = runtime.createObject("crowd");
    auto& receiver = o.addComponent<AnimReceiver>();
    o.addComponent<rt::Animator>().setController(machine);
    // The entry frame meets all 1500 events at time 0 and stops at 1000. The two further frames
    // would reveal the other 500 if they were merely held back.
    steps(3);
    EXPECT_EQ(receiver.calls.size(), 1000u) << "the rest of the frame's are skipped, not put off";
    EXPECT_EQ(log.count("Clips/made.xml: more than 1000 events in one frame on \"crowd\""), 1);
}

TEST_F(Animation, SpeedsSetByCodeStayWithinTheRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float given, used;
    };
    // Values above 100 become 100, values below 0 become 0, and NaN, which compares false with
    // both limits, becomes 0.
    const Case cases[] = {{inf, 100}, {1e30f, 100}, {100.5f, 100},
                          {-inf, 0},  {-1, 0},      {std::numeric_limits<float>::quiet_NaN(), 0}};
    rt::Object& o = runtime.createObject("o");
    rt::Animator& a = animate(o, "Machines/speed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // A capture for each case, so that every refused value has to log its own error instead of
        // passing on an earlier one.
        rt::LogCapture log;
        a.setSpeed(c.given);
        EXPECT_EQ(a.speed(), c.used);
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Animator on \"o\" (Machines/speed.xml): speed"));
    }
    rt::LogCapture log;
    // The limit itself is in range: it is taken as given and logs nothing.
    a.setSpeed(100);
    EXPECT_EQ(a.speed(), 100);
    EXPECT_TRUE(log.lines().empty());
}

// ---------------------------------------------------------------- callbacks

TEST_F(Animation, ExitCallbacksOfTheOldStateRunBeforeEnterCallbacksOfTheNew)
{
    rt::Object& o = runtime.createObject("hero");
    auto& probe = o.addComponent<PhaseProbe>();
    rt::Animator& a = animate(o, "Machines/callbacks");
    // Has to be set before the first step, or the probe would note a bare "late" without the
    // state.
    probe.animator = &a;
    runtime.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"update", "a1.enter A t=0 len=1 layer=0 on hero",
                                              "a2.enter A t=0 len=1 layer=0 on hero", "late in A"}))
        << "state machines are evaluated after onUpdate and before onLateUpdate";

    // Takes A to 0.25 s. The step after it moves on to 0.5 s before it checks transitions, which
    // is why the exit hooks report t=0.5 and not 0.25.
    runtime.step();
    a.setTrigger("next");
    gLog.clear();
    runtime.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"update", "a1.exit A t=0.5 len=1 layer=0 on hero",
                                              "a2.exit A t=0.5 len=1 layer=0 on hero",
                                              "b.enter B t=1 len=0 layer=0 on hero", "late in B"}));
    // The enter hook of B ran last, so lastInfo describes B although both hooks of A ran in the
    // same frame.
    EXPECT_TRUE(AnimRecorder::lastInfo.isName("B"));
    EXPECT_FALSE(AnimRecorder::lastInfo.isName("A"));
    EXPECT_EQ(AnimRecorder::lastInfo.nameHash, rt::animation::stateNameHash("B"));
    EXPECT_NE(rt::animation::stateNameHash("A"), rt::animation::stateNameHash("B"));
}

TEST_F(Animation, TriggerSetInUpdateActsOnTheSameFrame)
{
    rt::Object& o = runtime.createObject("o");
    auto& probe = o.addComponent<PhaseProbe>();
    rt::Animator& a = animate(o, "Machines/switch");
    probe.animator = &a;
    // The trigger name is still empty, so this step only enters Off. Setting it afterwards makes
    // the next onUpdate the moment the trigger appears.
    runtime.step();
    probe.triggerInUpdate = "flip";
    gLog.clear();
    runtime.step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"update", "late in On"}));
}

TEST_F(Animation, StateCallbacksBelongToTheirAnimatorAndNotToTheObjectTree)
{
    rt::Object& o = runtime.createObject("hero");
    rt::Animator& a = animate(o, "Machines/callbacks");
    auto* a1 = a.findCallback<AnimRecorder>("A");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->label, "a1");
    EXPECT_EQ(a.findCallback<AnimRecorder>("B")->label, "b");
    EXPECT_EQ(a.findCallback<AnimRecorder>(), a1) << "with no state named, the first of any";
    EXPECT_TRUE(o.getComponentsInChildren<AnimRecorder>(true).empty());

    // The copy gets a callback of its own with the label from the machine file, so values kept in
    // one Animator's callback do not leak into another's.
    rt::Object& copy = *runtime.instantiate(o);
    auto* copied = copy.getComponent<rt::Animator>()->findCallback<AnimRecorder>("A");
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, a1) << "each Animator makes its own";
    EXPECT_EQ(copied->label, "a1");

    // A Ref turns false once its target is gone, whereas the plain pointer a1 dangles after the
    // next line and must not be used again.
    rt::Ref<AnimRecorder> held(a1);
    a.loadController("Machines/switch");
    EXPECT_FALSE(held) << "a new machine drops the old callbacks";
    rt::Ref<AnimRecorder> heldCopy(copied);
    runtime.destroy(copy);
    runtime.step();
    EXPECT_FALSE(heldCopy);
}

// ---------------------------------------------------------------- clips

TEST_F(Animation, LoopingClipWrapsAndClipPlayedOnceHoldsItsEnd)
{
    struct Case {
        const char* machine;
        float x;
        bool loops;
    };
    for (const Case& c : {Case{"Machines/loop", 0.25f, true}, Case{"Machines/once", 1.0f, false}}) {
        SCOPED_TRACE(c.machine);
        rt::Object& o = runtime.createObject("o");
        rt::Animator& a = animate(o, c.machine);
        // normalizedTime counts on past 1 for both wraps, so 1.25 means a quarter into the second
        // loop, or a finished clip. Only the sampled time differs: the loop reads x at 0.25, the
        // other clip stays at its last key.
        steps(6);  // 1.25 s after the clip began
        EXPECT_FLOAT_EQ(o.localPosition().x, c.x);
        EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 1.25f);
        EXPECT_EQ(a.currentState().loops, c.loops);
        runtime.destroy(o);
        runtime.step();
    }
}

TEST_F(Animation, CurvesInterpolateConstantLinearAndSmooth)
{
    using rt::animation::Interpolation;
    struct Case {
        Interpolation interpolation;
        float time;
        float value;
    };
    // Constant holds a key's value until the next key is reached. Times before the first or after
    // the last key give that key's value, as at -1 and 3. Smooth follows 3t² - 2t³: at 0.25 that
    // is 0.1875 - 0.03125 = 0.15625, times 10 gives 1.5625.
    const Case cases[] = {
        {Interpolation::Constant, 0.5f, 0},   {Interpolation::Constant, 1, 10},
        {Interpolation::Linear, 0.25f, 2.5f}, {Interpolation::Linear, -1, 0},
        {Interpolation::Linear, 3, 10},       {Interpolation::Smooth, 0.25f, 1.5625f},
        {Interpolation::Smooth, 0.5f, 5},     {Interpolation::Smooth, 0.75f, 8.4375f},
    };
    for (const Case& c : cases) {
        rt::animation::AnimationCurve curve(1, {{0, {0}, c.interpolation}, {1, {10}, c.interpolation}});
        EXPECT_FLOAT_EQ(curve.sample(c.time)[0], c.value) << int(c.interpolation) << " at " << c.time;
    }

    // A smooth peak stays flat: nothing between the keys goes past it.
    rt::animation::AnimationCurve peak(
        1, {{0, {0}, Interpolation::Smooth}, {1, {10}, Interpolation::Smooth}, {2, {0}, Interpolation::Smooth}});
    for (float t = 0; t <= 2; t += 0.05f) EXPECT_LE(peak.sample(t)[0], 10.0f) << t;
    EXPECT_FLOAT_EQ(peak.sample(1)[0], 10);
    // The peak has the same shape on both sides: 0.1 s away from the key, either way, the value is
    // 9.72.
    EXPECT_FLOAT_EQ(peak.sample(0.9f)[0], peak.sample(1.1f)[0]);

    // Keys at the same time are a jump; keys given out of order are sorted.
    rt::animation::AnimationCurve jump(1, {{1, {5}}, {0, {0}}, {1, {7}}, {2, {7}}});
    // The curve runs up to the first key given at 1, so halfway is 2.5; at 1 itself the later one,
    // 7, holds. Sorting has to keep the given order of equal times: swapped, the halfway value
    // would be 3.5.
    EXPECT_FLOAT_EQ(jump.sample(0.5f)[0], 2.5f);
    EXPECT_FLOAT_EQ(jump.sample(1)[0], 7);
}

TEST_F(Animation, ClipsDriveTransformsActiveFlagsColoursOpacitiesAndPictures)
{
    // Curves find their targets by path below the Animator's object, so these child names and
    // their nesting have to match the clip.
    rt::Object& gizmo = runtime.createObject("Gizmo");
    rt::Object& arm = gizmo.createChild("Arm");
    rt::Object& flag = arm.createChild("Flag");
    auto& label = gizmo.createChild("Label").addComponent<rt::TextLabel>();
    auto& glow = gizmo.createChild("Glow").addComponent<AnimGlow>();
    rt::Object& spriteObject = gizmo.createChild("Sprite");
    spriteObject.addComponent<AnimGlow>();  // a Fadeable of another type on the same object is left alone
    auto& sprite = spriteObject.addComponent<AnimSprite>();
    // Starts before the machine is loaded, so the check at the end covers faults from reading the
    // files as well as from playing them.
    rt::LogCapture log;
    animate(gizmo, "Machines/properties");

    runtime.step();  // 0 s
    EXPECT_EQ(gizmo.localScale(), (rt::Vec3{1, 1, 1}));
    EXPECT_FALSE(flag.activeSelf());
    EXPECT_EQ(label.color(), (rt::Color{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(glow.alpha, 0);
    EXPECT_FLOAT_EQ(sprite.alpha, 1);
    EXPECT_EQ(sprite.picture(), "Images/sun/rays_1");

    steps(2);  // 0.5 s
    EXPECT_TRUE(rt::nearlyEqual(gizmo.localScale(), rt::Vec3{1.5f, 1.5f, 1}));
    EXPECT_TRUE(rt::nearlyEqual(arm.localEulerAngles(), rt::Vec3{0, 0, 45}));
    EXPECT_TRUE(flag.activeSelf());
    EXPECT_EQ(label.color(), (rt::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(glow.alpha, 0.5f);
    EXPECT_FLOAT_EQ(sprite.alpha, 0.5f);
    EXPECT_FLOAT_EQ(spriteObject.getComponent<AnimGlow>()->alpha, 1);
    EXPECT_EQ(sprite.picture(), "Images/sun/rays_2");

    runtime.step();  // 0.75 s
    // The scale goes from 1 to 2. Smoothstep at 0.75 is 1.6875 - 0.84375 = 0.84375, which added to
    // 1 gives 1.84375; a straight line would give 1.75.
    EXPECT_TRUE(rt::nearlyEqual(gizmo.localScale(), rt::Vec3{1.84375f, 1.84375f, 1})) << "smoothstep";
    // Four frames have been evaluated, yet there were only two sets: rays_1 on the first frame and
    // rays_2 when its key was reached.
    EXPECT_EQ(sprite.pictureChanges, 2) << "a picture is set only when its key changes";
    const rt::animation::AnimatableProperty* picture = rt::animation::findProperty("AnimSprite", "picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->type, rt::animation::ValueType::Text);
    EXPECT_EQ(picture->getText(picture->target(sprite)), "Images/sun/rays_2");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(Animation, BlendMovesThePoseFromWhereItWasAndChangesTheStateAtOnce)
{
    runtime.setFrameTime(0.125f);
    rt::Object& o = runtime.createObject("o");
    rt::Animator& a = animate(o, "Machines/blend");
    // Brings x to 0.5 after 0.5 s, the pose the blend starts from.
    steps(5);
    ASSERT_FLOAT_EQ(o.localPosition().x, 0.5f);
    a.setTrigger("go");
    std::vector<float> xs;
    // The blend lasts 0.5 s, four frames of 0.125 s, and leads from 0.5 to 3, so each frame adds
    // 2.5 / 4 = 0.625. The frame of the transition still shows 0.5 and the fifth is the first one
    // without a blend, while the state's name is already the new one throughout.
    for (int i = 0; i < 5; ++i) {
        runtime.step();
        xs.push_back(o.localPosition().x);
        EXPECT_EQ(a.currentState().name, "Still");
        EXPECT_EQ(a.isBlending(), i < 4);
    }
    EXPECT_EQ(xs, (std::vector<float>{0.5f, 1.125f, 1.75f, 2.375f, 3}));
}

// ---------------------------------------------------------------- speed, enabled, active

TEST_F(Animation, DisabledAnimatorStandsStillFiresNothingAndGoesOnWhereItWas)
{
    rt::Object& o = runtime.createObject("o");
    auto& receiver = o.addComponent<AnimReceiver>();
    rt::Animator& a = animate(o, "Machines/events");
    steps(2);  // 0.25 s
    ASSERT_EQ(receiver.calls, (std::vector<std::string>{"start", "int 7"}));

    a.setEnabled(false);
    a.setTrigger("again");
    // Four frames make 1 s, enough to carry a running clip past its end. The time stays at 0.25
    // and the trigger set meanwhile is kept for later.
    steps(4);
    EXPECT_EQ(receiver.calls.size(), 2u);
    EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.25f);
    EXPECT_TRUE(a.isTriggerSet("again"));

    a.setEnabled(true);
    runtime.step();  // 0.5 s: the event there, then the transition restarts the clip
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start", "int 7", "half", "start"}));
}

TEST_F(Animation, AnimatorDisabledByOneOfItsEventsFiresNoMoreOfThem)
{
    runtime.setFrameTime(2);  // one frame passes every event of the clip
    rt::Object& o = runtime.createObject("o");
    auto& receiver = o.addComponent<AnimReceiver>();
    rt::Animator& a = animate(o, "Machines/events");
    receiver.then = [&](const std::string& call) {
        if (call == "int 7") a.setEnabled(false);
    };
    // The first step enters and fires "start". The second jumps to 2 s and is cut short at "int 7"
    // with the later events still due, which is why a single frame after enabling is enough to
    // fire them.
    steps(2);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start", "int 7"}));
    receiver.then = nullptr;
    a.setEnabled(true);
    runtime.step();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start", "int 7", "half", "float 0.5", "mark"}))
        << "enabled again, it fires the rest";
}

TEST_F(Animation, SpeedZeroFreezesTheClipItsEventsAndItsExitTime)
{
    rt::Object& o = runtime.createObject("o");
    auto& receiver = o.addComponent<AnimReceiver>();
    rt::Animator& a = animate(o, "Machines/speed");
    // The entry frame adds no time, so this is four frames of 0.25 s; at half speed the slide gets
    // to 0.5.
    steps(5);  // 1 s at state speed 0.5
    EXPECT_FLOAT_EQ(o.localPosition().x, 0.5f);

    a.setSpeed(0);
    steps(4);
    EXPECT_FLOAT_EQ(o.localPosition().x, 0.5f);
    // The speeds of Animator and state multiply: 2 * 0.5 = 1. One frame therefore moves x by 0.25,
    // and the state reports a speed of 1.
    a.setSpeed(2);
    runtime.step();
    EXPECT_FLOAT_EQ(o.localPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(a.currentState().speed, 1);

    a.setTrigger("freeze");  // a state of speed 0
    steps(6);
    EXPECT_EQ(a.currentState().name, "Frozen") << "its exit time is never reached";
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"start"});

    rt::LogCapture log;
    a.setSpeed(-1);
    EXPECT_EQ(a.speed(), 0);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Animator on \"o\" (Machines/speed.xml): speed"));
}

TEST_F(Animation, DeactivatingTheObjectRewindsToTheDefaultState)
{
    rt::Object& o = runtime.createObject("o");
    rt::Animator& a = animate(o, "Machines/pour");
    a.setBool("water", true);
    a.setBool("sun", true);
    runtime.step();
    ASSERT_EQ(a.currentState().name, "Pour");

    // Switched off and on without a frame in between, to set pausing the component against
    // deactivating the whole object below.
    a.setEnabled(false);
    a.setEnabled(true);
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Pour") << "disabling the component pauses it";

    o.setActive(false);
    o.setActive(true);
    EXPECT_FALSE(a.getBool("water")) << "parameters back at their initial values";
    EXPECT_EQ(a.currentState().name, "") << "the default state is entered on the next evaluation";
    // "water" is false again, so the machine enters Idle and stays there, although it was in Pour
    // before.
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Idle");
}

TEST_F(Animation, OutsideCodeInEventsMayDeactivateTheObjectOrReplaceTheMachine)
{
    rt::Object& o = runtime.createObject("o");
    auto& receiver = o.addComponent<AnimReceiver>();
    rt::Animator& a = animate(o, "Machines/events");
    // The clip starts over once the object is active again and calls "int 7" a second time.
    // Without this flag the object would be deactivated again and never reach the later events.
    bool deactivated = false;
    receiver.then = [&](const std::string& call) {
        if (call == "int 7" && !deactivated) {
            deactivated = true;
            o.setActive(false);
        }
        // Replaces the machine while one of its own events is being delivered, so the Animator has
        // to leave the old clip without touching it further.
        if (call == "float 0.5") a.loadController("Machines/loop");
    };
    steps(2);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start", "int 7"}));

    o.setActive(true);
    steps(4);  // from the start again, up to 0.75 s, where the machine is replaced
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"start", "int 7", "start", "int 7", "half", "float 0.5"}));
    EXPECT_EQ(a.currentState().name, "") << "the new machine starts on the next frame";
    // One step enters Loop at time 0 and the next plays 0.25 s of it, which gives x = 0.25.
    steps(2);
    EXPECT_EQ(a.currentState().name, "Loop");
    EXPECT_FLOAT_EQ(o.localPosition().x, 0.25f);
}

// ---------------------------------------------------------------- files

TEST_F(Animation, FaultsInFilesAreLoggedWithFileAndLineAndTheRestPlays)
{
    rt::LogCapture log;
    rt::Object& robot = runtime.createObject("Robot");
    // "Arm" exists but has no TextLabel, and there is no "Missing" child. The two curves aimed at
    // them can then fail only when the clip is applied to this object.
    robot.createChild("Arm");
    rt::Animator& a = animate(robot, "Machines/flawed");
    const char* atLoad[] = {
        "Machines/flawed.xml:1: <stateMachine>: the default state \"Missing\" does not exist; \"Idle\"",
        "Machines/flawed.xml:3: <parameter name=\"fast\" type=\"bool\">: value expects true or false",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one log line, split to fit
        "Machines/flawed.xml:5: <callback type=\"AnimRecorder\">: field \"count\": expected a whole number, found "
        "\"many\"; it keeps its default",
        "Machines/flawed.xml:6: <callback type=\"NoSuchCallback\">: unknown state callback type",
        "Machines/flawed.xml:8: <state name=\"Run\">: the clip \"Clips/absent\" is missing or unreadable",
        "Machines/flawed.xml:9: <transition from=\"Idle\" to=\"Nowhere\">: no state \"Nowhere\" to enter",
        "Machines/flawed.xml:10: <transition from=\"Idle\" to=\"Run\">: no trigger \"clik\" among the parameters",
        "Machines/flawed.xml:12: <transition from=\"Run\" to=\"Idle\">: a transition needs a trigger",
        "Clips/flawed.xml:8: <curve property=\"localPositon\">: objects have no animatable property",
        "Clips/flawed.xml:12: <key time=\"0\">: localPosition expects three numbers \"x y z\", found \"1 2\"",
        "Clips/flawed.xml:16: <event time=\"2\" method=\"Record\">: the event lies past the clip's length",
    };
    for (const char* line : atLoad) EXPECT_TRUE(log.contains(rt::LogLevel::Error, line)) << line;
    // The checks above look for parts of lines and would overlook extra ones. Equal counts make
    // the list complete, so a new message at load has to be added to it.
    EXPECT_EQ(log.lines().size(), std::size(atLoad));
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, rt::LogLevel::Error) << line.text;

    log.clear();
    // Paths and components depend on the object, so these faults appear in play and not at load.
    // Three frames with two lines in total show that each is logged once.
    steps(3);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error,
                             "Clips/flawed.xml:2: <curve path=\"Missing/Child\" "
                             "property=\"localPosition\">: no object \"Missing/Child\" below "
                             "\"Robot\""));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error,
                             "Clips/flawed.xml:5: <curve path=\"Arm\" component=\"TextLabel\" "
                             "property=\"color\">: object \"Robot/Arm\" has no TextLabel"));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FLOAT_EQ(robot.localPosition().x, 0.5f) << "the good curve plays";
    ASSERT_NE(a.findCallback<AnimRecorder>("Idle"), nullptr);
    EXPECT_EQ(a.findCallback<AnimRecorder>("Idle")->label, "idle");

    log.clear();
    // The file uses "clik" in a transition but does not declare it as a parameter. Setting it logs
    // an error that lists the triggers there are.
    a.setTrigger("clik");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error,
                             "Animator on \"Robot\" (Machines/flawed.xml): no trigger \"clik\" to set; it has run"));
    a.setBool("run", true);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "no bool \"run\" to set; it has fast"));
    // "Run" lost its clip at load but is still a state, and the transition on the declared trigger
    // still leads to it.
    a.setTrigger("run");
    runtime.step();
    EXPECT_EQ(a.currentState().name, "Run");
}

TEST_F(Animation, MalformedOrMissingFilesLeaveTheMachineAsItWas)
{
    rt::Object& o = runtime.createObject("o");
    rt::Animator& a = animate(o, "Machines/loop");
    rt::LogCapture log;
    // A failed load returns false and keeps the current machine. The error for the absent file
    // therefore still names loop.xml as the Animator's machine, and the steps at the end play it.
    EXPECT_FALSE(a.loadController("Machines/malformed"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Machines/malformed.xml:"));
    EXPECT_TRUE(log.contains("not well-formed XML"));
    EXPECT_FALSE(a.loadController("Machines/absent"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error,
                             "Animator on \"o\" (Machines/loop.xml): no state machine "
                             "\"Machines/absent\""));
    EXPECT_EQ(rt::animation::library().clip("Clips/malformed"), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Clips/malformed.xml:"));
    steps(2);
    EXPECT_EQ(a.currentState().name, "Loop");
}

TEST_F(Animation, SceneFilesNameTheMachineAndTheLibrarySharesFiles)
{
    // Comes before loadScene, which needs a source to find the scene file by its name.
    rt::installSceneSource(runtime);
    rt::LogCapture log;
    runtime.loadScene("meadow");
    // The first frame enters the state and the second plays 0.25 s at speed 2, which is 0.5 s of
    // the slide.
    steps(2);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error,
                             "Scenes/meadow.xml:6: <component type=\"Animator\"> on \"Cloud\": "
                             "field \"controller\": no state machine \"Machines/absent\""));
    rt::Object* sun = runtime.findObject("Sun");
    ASSERT_NE(sun, nullptr);
    auto* a = sun->getComponent<rt::Animator>();
    EXPECT_EQ(a->speed(), 2);
    EXPECT_FLOAT_EQ(sun->localPosition().x, 0.5f) << "one frame of 0.25 s at speed 2";
    // A machine that cannot be found does not cost the object its component: the Animator is
    // there, without a controller.
    EXPECT_EQ(runtime.findObject("Cloud")->getComponent<rt::Animator>()->controller(), nullptr);

    rt::Animator& other = animate(runtime.createObject("o"), "Machines/loop");
    // Compares pointers, not contents. Loading the same name from code and from the scene has to
    // give one shared definition.
    EXPECT_EQ(other.controller(), a->controller()) << "read once, shared";
    rt::Animator& once = animate(runtime.createObject("p"), "Machines/once");
    EXPECT_EQ(once.controller()->states[0].clip, rt::animation::library().clip("Clips/slide_once"));
    // Just loop and once. The failed request for Machines/absent leaves no entry behind.
    EXPECT_EQ(rt::animation::library().cachedStateMachineCount(), 2);
}

TEST_F(Animation, SummaryForAuthorsListsTransitionsInTheOrderTheyAreTried)
{
    rt::Resources resources(kRoot);
    // A library of its own, apart from the one the Animators share. NamesOnly keeps callback types
    // as text without asking whether such a type is registered, so a summary can be made without
    // the game's types.
    rt::animation::AnimationLibrary library(resources, rt::animation::CallbackCheck::NamesOnly);
    rt::LogCapture log;
    std::shared_ptr<const rt::animation::StateMachineDefinition> any = library.stateMachine("Machines/any");
    ASSERT_NE(any, nullptr);
    // Compared as a whole, column widths included. Transitions from any state, written with *,
    // come before those of single states because they are tried first.
    EXPECT_EQ(rt::animation::summarize(*any),
              "State machine Machines/any.xml\n"
              "\n"
              "Parameters\n"
              "  go                trigger\n"
              "  reset             trigger\n"
              "  restart           trigger\n"
              "\n"
              "States (default A)\n"
              "  A                 no clip\n"
              "  B                 no clip\n"
              "                      callback AnimRecorder label=\"b\"\n"
              "  Reset             no clip\n"
              "\n"
              "Transitions (tried in this order)\n"
              "  * -> Reset                  trigger reset\n"
              "  * -> B                      trigger restart, may restart its target\n"
              "  A -> B                      trigger go\n"
              "  Reset -> A                  trigger go\n"
              "\n"
              "Clips\n"
              "  (none)\n");

    std::shared_ptr<const rt::animation::StateMachineDefinition> blend = library.stateMachine("Machines/blend");
    const std::string text = rt::animation::summarize(*blend);
    // Looks only for single parts of the text, so other lines of this machine's summary may change
    // without breaking the test.
    EXPECT_NE(text.find("  Start -> Still              trigger go, blend 0.5 s\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Clips/still.xml: 0 s, once\n"
                        "    curve (the object): localPosition, 1 key from 0 s to 0 s\n"),
              std::string::npos)
        << text;

    std::shared_ptr<const rt::animation::StateMachineDefinition> flawed = library.stateMachine("Machines/flawed");
    // The same file logs an unknown callback type when an Animator loads it. Here the name has to
    // appear in the summary and that error has to stay away.
    EXPECT_NE(rt::animation::summarize(*flawed).find("callback NoSuchCallback\n"), std::string::npos)
        << "callback types are taken as written";
    EXPECT_FALSE(log.contains("unknown state callback type"));
}

}  // namespace
