// The volcano world's sequence on a small volcano built in code: state machines
// that count the triggers they get, the children's capsule, the birds, the lava
// and its ash.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/physics2d/capsule_collider2d.h"
#include "runtime/register_types.h"
#include "worlds/volcanos/custom_animations_volcanos.h"

namespace {

// Idle, then Action1, Action2 on each "action", Click1, Click2 on each "click";
// "return" from anywhere goes to Returned. So a state's name says what arrived
// (one step a frame).
std::shared_ptr<rt::animation::StateMachineDefinition> countingMachine()
{
    using rt::animation::ParameterKind;
    // Parameters and states are referred to by position further down, so the two name lists and
    // the index numbers have to change together.
    auto machine = std::make_shared<rt::animation::StateMachineDefinition>();
    for (const char* name : {"action", "click", "return"})
        machine->parameters.push_back({.name = name, .kind = ParameterKind::Trigger});
    // The position in this list is the number used in .from and .to: Idle is 0, Action1 is 1,
    // Click1 is 3 and Returned is 5.
    for (const char* name : {"Idle", "Action1", "Action2", "Click1", "Click2", "Returned"})
        machine->states.push_back({.name = name});
    // These three follow the order of the parameter names above; swapping two names without
    // swapping the constants would make a state's name report the wrong trigger.
    constexpr int kAction = 0;
    constexpr int kClick = 1;
    constexpr int kReturn = 2;
    machine->transitions.push_back({.from = rt::animation::kAnyState, .to = 5, .trigger = kReturn});
    // Two "action" triggers taken on separate frames lead 0 to 1 to 2. Action2 has no further
    // "action" step, so a third one could not be told from the second, and a "click" moves nothing
    // out of Action1.
    machine->transitions.push_back({.from = 0, .to = 1, .trigger = kAction});
    machine->transitions.push_back({.from = 1, .to = 2, .trigger = kAction});
    machine->transitions.push_back({.from = 0, .to = 3, .trigger = kClick});
    machine->transitions.push_back({.from = 3, .to = 4, .trigger = kClick});
    return machine;
}

// Switches for parts that build() leaves out. The defaults give the full scene, so a test names
// just what it removes, as in build({.girlHasMachine = false}).
struct Layout {
    bool kids = true;
    bool birdsHaveMachine = true;
    bool girlHasMachine = true;
};

// Fixture that builds a small volcano group, feeds it reports or direct calls, and renders the
// result as one line of text. build() has to run before the steps and scene(), because they use
// the pointers it fills.
class VolcanosWorld : public AppTest {
protected:
    // The table tests also call this by hand after TearDown(), so the setup runs several times
    // within one test and must not depend on being the first.
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
    }

    // Gives the object a machine of its own that starts in Idle. The returned pointer does not own
    // the animator; it is valid as long as the object lives.
    rt::Animator* counting(rt::Object& o)
    {
        rt::Animator& animator = o.addComponent<rt::Animator>();
        animator.setController(countingMachine());
        return &animator;
    }

    // Creates the children under the names the component looks them up by, so renaming one here
    // changes what a test covers. The component is added after its children, and the closing frame
    // lets it start listening.
    void build(Layout layout = {})
    {
        group = &runtime().createObject("Volcano");
        if (layout.kids) {
            rt::Object& kids = group->createChild("Kids");
            kidsCollider = &kids.addComponent<rt::CapsuleCollider2D>();
            hint = counting(kids.createChild("Hint"));
            cheer = counting(kids.createChild("Wonder").createChild("Cheer"));
            // Gets a machine and is then switched off, so that a trigger reaching an inactive
            // child of the kids would show on it.
            rt::Object& asleep = kids.createChild("Asleep");
            sleepingKid = counting(asleep);
            asleep.setActive(false);
        }
        rt::Object& birdsParent = group->createChild("BirdsParent");
        // Without a machine flock stays null, and stateOf() then prints "-" in its place.
        if (layout.birdsHaveMachine) flock = counting(birdsParent);
        // The wing has a machine although its parent is the one to be played. If the triggers went
        // to the whole branch instead of the flock itself, this one would leave Idle.
        flockWing = counting(birdsParent.createChild("Wing"));
        rt::Object& lava = group->createChild("lava");
        flow = counting(lava.createChild("Flow"));
        glow = counting(lava.createChild("Glow"));
        ash = &group->createChild("cendres");
        ash->setActive(false);
        boy = counting(group->createChild("Boy"));
        rt::Object& girlObject = group->createChild("Girl");
        if (layout.girlHasMachine) girl = counting(girlObject);
        girlArm = counting(girlObject.createChild("Arm"));
        birds = counting(group->createChild("Birds"));
        volcanos = &group->addComponent<CustomAnimationsVolcanos>();
        // The first frame: a report sent before it is not heard, as
        // NothingIsHeardBeforeTheFirstFrame shows.
        runtime().step();
    }

    // Sends one report and runs one frame. The frame between two reports matters: a trigger is set
    // or not set, so two reports within one frame would advance a machine once, to Action1 and not
    // to Action2.
    void report(const char* message, const char* state = "Rumble")
    {
        runtime().messages().send({.name = message, .data = rt::StateInfo{.name = state}});
        runtime().step();  // the state machines take the triggers
    }

public:
    // The steps a case is made of (public, so that a table of cases can point at them): a
    // state of the scene reports, or a clip event arrives.
    void enterAnyState() { report(Messages::OnStateEnter); }
    void exitAnyState() { report(Messages::OnStateExit); }
    // Calls the component directly, in place of the clip event, then gives the machines a frame to
    // take the triggers.
    void actionFinished()
    {
        volcanos->OnVolcanoActionFinished();
        runtime().step();
    }
    void returnIdle()
    {
        volcanos->OnVolcanoReturnIddle();
        runtime().step();
    }

protected:
    static std::string stateOf(const rt::Animator* animator) { return animator ? animator->currentState().name : "-"; }
    static const char* onOff(bool on) { return on ? "on" : "off"; }

    // What a child would see of the volcano, in one line.
    std::string scene() const
    {
        std::string kids = "none";
        // hint stands for the whole branch: build() sets hint, cheer and kidsCollider together, so
        // one null test covers the three.
        if (hint) kids = stateOf(hint) + "/" + stateOf(cheer) + " touch " + onOff(kidsCollider->enabled());
        return "kids " + kids + ", birds " + stateOf(flock) + "/" + stateOf(flockWing) + ", lava " + stateOf(flow) +
               "/" + stateOf(glow) + ", ash " + onOff(ash->activeSelf()) + ", boy " + stateOf(boy) + ", girl " +
               stateOf(girl) + "/" + stateOf(girlArm) + ", sky birds " + stateOf(birds);
    }

    // Returns the index of the first line at or after from that holds the text, or the number of
    // lines if there is none. Searches can be chained: once one fails, the next starts at the end
    // and fails too, so checking the last result proves that the lines were found in order.
    std::size_t lineOf(const std::string& text, std::size_t from = 0) const
    {
        const auto& lines = log.lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return i;
        return lines.size();
    }

    // Plain pointers into objects that belong to the runtime. They are dead after TearDown() until
    // build() fills them again.
    rt::Object* group = nullptr;
    rt::Object* ash = nullptr;
    rt::CapsuleCollider2D* kidsCollider = nullptr;
    rt::Animator* hint = nullptr;
    rt::Animator* cheer = nullptr;
    rt::Animator* sleepingKid = nullptr;
    rt::Animator* flock = nullptr;
    rt::Animator* flockWing = nullptr;
    rt::Animator* flow = nullptr;
    rt::Animator* glow = nullptr;
    rt::Animator* boy = nullptr;
    rt::Animator* girl = nullptr;
    rt::Animator* girlArm = nullptr;
    rt::Animator* birds = nullptr;
    CustomAnimationsVolcanos* volcanos = nullptr;
};

// What scene() returns right after build() with the default layout. It is compared as text, so a
// change to the wording in scene() has to be made here and in the table of cases as well.
constexpr const char* kAtRest =
    "kids Idle/Idle touch on, birds Idle/Idle, lava Idle/Idle, ash off, boy Idle, girl Idle/Idle, sky birds Idle";

TEST_F(VolcanosWorld, EachStepChangesOnlyWhatItStandsFor)
{
    struct Case {
        const char* what;
        std::vector<void (VolcanosWorld::*)()> steps;
        const char* scene;
    };
    // In the last case the flock stays in Action1 and the kids stay untouchable, because the
    // return reaches neither. The lava goes Idle, Click1, Returned, and the girl's arm stays Idle
    // because the trigger goes to the girl's own machine.
    const std::vector<Case> cases = {
        {"the volcano acts: the kids and the flock act, the kids cannot be touched again",
         {&VolcanosWorld::enterAnyState},
         "kids Action1/Action1 touch off, birds Action1/Idle, lava Idle/Idle, ash off, boy Idle, girl Idle/Idle, "
         "sky birds Idle"},
        {"a second report sends the triggers again and leaves the kids untouchable",
         {&VolcanosWorld::enterAnyState, &VolcanosWorld::enterAnyState},
         "kids Action2/Action2 touch off, birds Action2/Idle, lava Idle/Idle, ash off, boy Idle, girl Idle/Idle, "
         "sky birds Idle"},
        {"a state left is not a volcano acting", {&VolcanosWorld::exitAnyState}, kAtRest},
        {"the lava flows with its ash",
         {&VolcanosWorld::actionFinished},
         "kids Idle/Idle touch on, birds Idle/Idle, lava Click1/Click1, ash on, boy Idle, girl Idle/Idle, "
         "sky birds Idle"},
        {"back to rest: lava, children and sky birds return, the ash goes",
         {&VolcanosWorld::enterAnyState, &VolcanosWorld::actionFinished, &VolcanosWorld::returnIdle},
         "kids Action1/Action1 touch off, birds Action1/Idle, lava Returned/Returned, ash off, boy Returned, "
         "girl Returned/Idle, sky birds Returned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new runtime and an empty log for each row. The framework's own SetUp() and TearDown()
        // still frame the whole test, so the calls inside the loop come in this order and stay
        // paired.
        TearDown();
        SetUp();
        build();
        ASSERT_EQ(scene(), kAtRest);
        // The parentheses around this->*step are needed, since a call binds tighter than the
        // member pointer operator.
        for (auto step : c.steps) (this->*step)();
        EXPECT_EQ(scene(), c.scene);
        // The trigger is read rather than the state, because the state of an inactive part may
        // stay Idle even if a trigger had been set on it.
        EXPECT_FALSE(sleepingKid->isTriggerSet("action")) << "an inactive part of the kids is left alone";
        EXPECT_FALSE(log.contains(rt::LogLevel::Error, "")) << "the full scene is not a fault";
    }
}

TEST_F(VolcanosWorld, AnyStateEnteredStartsTheReactionWhateverItsName)
{
    for (const char* state : {"Rumble", "Idle", "", "lava"}) {
        SCOPED_TRACE(state);
        TearDown();
        SetUp();
        build();
        report(Messages::OnStateEnter, state);
        EXPECT_EQ(stateOf(flock), "Action1");
        EXPECT_FALSE(kidsCollider->enabled());
    }
    // The loop's last world is still standing and has logged its own reaction; without clearing,
    // the count below would include that line.
    log.clear();
    // Sent without a frame afterwards: the log line is already there when send() returns.
    runtime().messages().send({.name = Messages::OnStateEnter});
    EXPECT_EQ(log.count("On Volcano click in animationManager"), 1) << "a report without a state counts too";
}

TEST_F(VolcanosWorld, TheReactionLogsItsStepsInOrder)
{
    build();
    report(Messages::OnStateEnter);
    const std::size_t click = lineOf("On Volcano click in animationManager");
    // Each search starts at the line found before it, so a line logged too early is not found and
    // the final comparison fails.
    const std::size_t hintLine = lineOf("Activating group animation Hint", click);
    const std::size_t cheerLine = lineOf("Activating group animation Cheer", hintLine);
    const std::size_t birdsLine = lineOf("Play animation..BirdsParent", cheerLine);
    EXPECT_LT(birdsLine, log.lines().size()) << "each line once, in this order";
    EXPECT_FALSE(log.contains("Activating group animation Asleep"));
}

TEST_F(VolcanosWorld, TheReturnLogsItsStepsInOrder)
{
    // The girl keeps her place in the sequence but has no machine, which puts the message about
    // the missing animator between the boy's line and the birds' line.
    build({.girlHasMachine = false});
    volcanos->OnVolcanoActionFinished();
    EXPECT_TRUE(log.contains("OnVolcanoAction finished..."));
    // Drops what the first step logged, so that the lines searched below can come from the return
    // alone.
    log.clear();
    volcanos->OnVolcanoReturnIddle();
    runtime().step();
    const std::size_t called = lineOf("OnVolcanoReturnIdle CALLED.");
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "OnVolcanoReturnIdle CALLED."));
    const std::size_t flowLine = lineOf("Activating group animation Flow", called);
    const std::size_t boyLine = lineOf("triggering return in Boy", flowLine);
    const std::size_t girlLine = lineOf("No animator found", boyLine);
    const std::size_t birdsLine = lineOf("triggering return in Birds", girlLine);
    EXPECT_LT(birdsLine, log.lines().size()) << "each line once, in this order";
    EXPECT_FALSE(log.contains("triggering return in Girl"));
    EXPECT_EQ(stateOf(girlArm), "Idle") << "only the girl's own state machine would be sent back";
    EXPECT_EQ(stateOf(birds), "Returned") << "a girl without a state machine does not stop the birds";
}

// Covers the early part of the reaction failing: the missing kids are logged as an error, and the
// flock, which comes after them, still gets its trigger.
TEST_F(VolcanosWorld, WithoutKidsTheBirdsStillAct)
{
    build({.kids = false});
    report(Messages::OnStateEnter);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "No kids found in volcanos"));
    EXPECT_EQ(stateOf(flock), "Action1");
}

TEST_F(VolcanosWorld, AFlockWithoutItsOwnStateMachineIsNamed)
{
    build({.birdsHaveMachine = false});
    report(Messages::OnStateEnter);
    EXPECT_TRUE(log.contains("No animator found in BirdsParent"));
    EXPECT_EQ(stateOf(flockWing), "Idle") << "only the flock's own state machine is played";
    EXPECT_FALSE(kidsCollider->enabled());
}

TEST_F(VolcanosWorld, MissingPartsAreNamedAndSkipped)
{
    struct Case {
        const char* child;
        void (VolcanosWorld::*step)();
        const char* logged;
    };
    // The check after the loop looks at the world of the last row, so the row with the missing boy
    // has to stay last.
    const std::vector<Case> cases = {
        {"BirdsParent", &VolcanosWorld::enterAnyState, "no child \"BirdsParent\""},
        {"lava", &VolcanosWorld::actionFinished, "No animation found!"},
        {"lava", &VolcanosWorld::returnIdle, "No animation found!"},
        {"cendres", &VolcanosWorld::actionFinished, "no child \"cendres\""},
        {"Boy", &VolcanosWorld::returnIdle, "no child \"Boy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        TearDown();
        SetUp();
        build();
        // Renaming hides the child from a lookup by name while the object and the fixture's
        // pointers stay alive. It happens after the first frame and is still noticed, so the
        // component looks its children up when a step runs.
        group->findChild(c.child)->setName("Elsewhere");
        (this->*c.step)();
        EXPECT_TRUE(log.contains(c.logged));
    }
    EXPECT_EQ(stateOf(girl), "Returned") << "the others still return after a missing boy";
}

TEST_F(VolcanosWorld, ADisabledComponentStopsListeningForGood)
{
    build();
    volcanos->setEnabled(false);
    volcanos->setEnabled(true);
    // A frame with the component enabled again, which would be its chance to start listening once
    // more.
    runtime().step();
    report(Messages::OnStateEnter);
    EXPECT_EQ(scene(), kAtRest);
}

// Built by hand because build() ends with a frame. The first step afterwards starts the component
// and the second would let the flock take a trigger, so a report that had merely been delayed
// would show.
TEST_F(VolcanosWorld, NothingIsHeardBeforeTheFirstFrame)
{
    rt::Object& volcano = runtime().createObject("Volcano");
    rt::Animator* early = counting(volcano.createChild("BirdsParent"));
    volcano.addComponent<CustomAnimationsVolcanos>();
    runtime().messages().send({.name = Messages::OnStateEnter, .data = rt::StateInfo{.name = "Rumble"}});
    runtime().step();
    runtime().step();
    EXPECT_EQ(stateOf(early), "Idle");
}

// The names are passed as text, so they have to match the registered method names letter for
// letter, including the spelling "Iddle". The ash changes within the call, without a frame in
// between.
TEST_F(VolcanosWorld, TheClipEventsReachTheComponentByName)
{
    build();
    EXPECT_TRUE(group->sendMessage("OnVolcanoActionFinished"));
    EXPECT_TRUE(ash->activeSelf());
    EXPECT_TRUE(group->sendMessage("OnVolcanoReturnIddle"));
    EXPECT_FALSE(ash->activeSelf());
}

}  // namespace
