// The energy world's sequence on a small group built in code: the sunlight's
// collider, a turbine and solar panels whose state machines count the
// triggers they get (one state per trigger), and the reports that move them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/audio/audio_player.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/register_types.h"
#include "worlds/common/personalized_animation.h"
#include "worlds/energy/custom_animations_energy.h"

namespace {

// Idle, then Click1, Click2, Click3 on each "click" (one a frame).
std::shared_ptr<rt::animation::StateMachineDefinition> countingMachine()
{
    using rt::animation::ParameterKind;
    // Each call makes a new definition, so the turbine and the panels do not share one.
    auto machine = std::make_shared<rt::animation::StateMachineDefinition>();
    machine->parameters.push_back({.name = "click", .kind = ParameterKind::Trigger});
    for (const char* name : {"Idle", "Click1", "Click2", "Click3"}) machine->states.push_back({.name = name});
    // Transitions name states and parameters by index: 0 is "Idle" and parameter 0 is "click". The
    // state's number is thus the count of clicks, so two clicks in separate frames lead from Idle
    // through Click1 to Click2. Click3 has no way out, so a test can count three at most.
    for (int from = 0; from < 3; ++from) machine->transitions.push_back({.from = from, .to = from + 1, .trigger = 0});
    return machine;
}

class EnergyWorld : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        ConfigureOrbilo();
        // The panels play their sound through the app's audio controller.
        rt::Object& audio = runtime().createObject("Audio");
        auto& controller = audio.addComponent<AudioController>();
        // Both players are children of the controller's own object, so the pointers stay good as
        // long as the controller does.
        controller.effectsPlayer = &audio.createChild("Effects").addComponent<rt::AudioPlayer>();
        controller.unstoppableEffectsPlayer = &audio.createChild("Unstoppable").addComponent<rt::AudioPlayer>();
    }

    rt::Animator& counting(rt::Object& o)
    {
        rt::Animator& animator = o.addComponent<rt::Animator>();
        animator.setController(countingMachine());
        return animator;
    }

    // The interactive group as the scene has it, without the child `leftOut`.
    void build(const std::string& leftOut = "")
    {
        // Tests call build several times on one fixture. Without the reset, a part left out would
        // still point to a component of the previous runtime instead of reading as missing.
        sunlight = nullptr;
        turbine = nullptr;
        panels = nullptr;
        group = &runtime().createObject("Interactive");
        if (leftOut != "Sunlight") {
            sunlight = &group->createChild("Sunlight").addComponent<rt::BoxCollider2D>();
            // The light starts out untouchable, so a collider found enabled later can only have
            // been switched on by a report.
            sunlight->setEnabled(false);
        }
        if (leftOut != "Turbine") turbine = &counting(group->createChild("Turbine"));
        if (leftOut != "SolarPanels") {
            rt::Object& panelsObject = group->createChild("SolarPanels");
            panels = &counting(panelsObject);
            // The panels are started through this component, which holds their lock, while the
            // turbine is driven by its Animator directly. Animators and triggers are parallel
            // lists: entry 0 sends "click" to the panels' machine.
            auto& animation = panelsObject.addComponent<PersonalizedAnimation>();
            animation.animators.emplace_back(panels);
            animation.animationsTriggers.emplace_back("click");
        }
        energy = &group->addComponent<CustomAnimationsEnergy>();
        runtime().step();
    }

    // A null state sends the message with no StateInfo at all. SunReachesPanels is sent that way,
    // and so is the state exit that must be ignored.
    void send(const char* message, const char* state = nullptr)
    {
        if (state)
            runtime().messages().send({.name = message, .data = rt::StateInfo{.name = state}});
        else
            runtime().messages().send({.name = message});
        runtime().step();  // the state machines take the triggers
    }

    static std::string stateOf(const rt::Animator* animator)
    {
        // A part left out gives "missing", so one string comparison also covers the incomplete
        // groups.
        return animator ? std::string(animator->currentState().name) : "missing";
    }

    // What a child would see, in one line.
    std::string scene() const
    {
        // A missing collider reads as "still", just like a disabled one, so the case without
        // "Sunlight" expects "still".
        return std::string("sunlight ") + (sunlight && sunlight->enabled() ? "touchable" : "still") + ", turbine " +
               stateOf(turbine) + ", panels " + stateOf(panels);
    }

    // The runtime owns these objects; the pointers hold until TearDown and are set again by build.
    rt::Object* group = nullptr;
    rt::BoxCollider2D* sunlight = nullptr;
    rt::Animator* turbine = nullptr;
    rt::Animator* panels = nullptr;
    CustomAnimationsEnergy* energy = nullptr;
};

// What scene() gives right after build, and also what every ignored report must leave unchanged.
constexpr const char* kAtRest = "sunlight still, turbine Idle, panels Idle";

TEST_F(EnergyWorld, EachReportChangesOnlyWhatItStandsFor)
{
    struct Report {
        const char* message;
        const char* state;
    };
    struct Case {
        const char* what;
        std::vector<Report> reports;
        const char* scene;
    };
    const char* enter = Messages::OnStateEnter;
    const char* exit = Messages::OnStateExit;
    const char* sun = Messages::SunReachesPanels;
    // send runs a frame after each report, so two "WallFill" exits are two clicks and the turbine
    // ends in Click2. Enabling the collider twice changes nothing, so a repeated sunrise looks
    // like a single one.
    const std::vector<Case> cases = {
        {"the sun has risen: its light can be touched",
         {{exit, "sunrise"}},
         "sunlight touchable, turbine Idle, panels Idle"},
        {"a sunrise that ends twice leaves the light touchable",
         {{exit, "sunrise"}, {exit, "sunrise"}},
         "sunlight touchable, turbine Idle, panels Idle"},
        {"the wall has filled: the turbine turns", {{exit, "WallFill"}}, "sunlight still, turbine Click1, panels Idle"},
        {"each filling starts it again",
         {{exit, "WallFill"}, {exit, "WallFill"}},
         "sunlight still, turbine Click2, panels Idle"},
        {"the light reaches the panels: they work", {{sun, nullptr}}, "sunlight still, turbine Idle, panels Click1"},
        {"entering a state does nothing", {{enter, "sunrise"}, {enter, "WallFill"}}, kAtRest},
        {"other states are ignored and names are matched whole",
         {{exit, "Sunrise"}, {exit, "sunrise2"}, {exit, "WallFilled"}, {exit, "Idle"}},
         kAtRest},
        {"a report without a state is ignored", {{exit, nullptr}}, kAtRest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh runtime, so no group from an earlier case hears its reports. The
        // calls stay paired: this one closes the SetUp before it, and the test framework's own
        // TearDown closes the last.
        TearDown();
        SetUp();
        // Cleared after SetUp and before build, so that the error check below covers just this
        // case's group and reports.
        log.clear();
        build();
        // Without this check, a case that expects no change could pass for a group that was never
        // at rest.
        ASSERT_EQ(scene(), kAtRest);
        for (const Report& r : c.reports) send(r.message, r.state);
        EXPECT_EQ(scene(), c.scene);
        for (const auto& line : log.lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
    }
}

TEST_F(EnergyWorld, TheSunReachingThePanelsAgainWithinTheirLockDoesNothing)
{
    build();
    send(Messages::SunReachesPanels);
    // The second report comes about 1.9 s after the first, inside the 2 s lock. The third comes
    // about 2.2 s after it. Click2 then shows two things: the refused report was dropped rather
    // than kept for later, which would give Click3, and it did not start the lock afresh, which
    // would have held until about 3.9 s.
    runtime().run(1.9);
    send(Messages::SunReachesPanels);
    // One more frame, so that a click taken late would still show before the check.
    runtime().step();
    EXPECT_EQ(stateOf(panels), "Click1") << "the panels' 2 s lock holds";
    runtime().run(0.3);
    send(Messages::SunReachesPanels);
    EXPECT_EQ(stateOf(panels), "Click2") << "after the lock the light starts them again";
}

TEST_F(EnergyWorld, ADisabledAndEnabledSequenceNoLongerReacts)
{
    build();
    // As with the quakes, switching off is final. All three reports are sent afterwards, so each
    // of the reactions is shown to be gone.
    energy->setEnabled(false);
    energy->setEnabled(true);
    runtime().step();
    send(Messages::OnStateExit, "sunrise");
    send(Messages::OnStateExit, "WallFill");
    send(Messages::SunReachesPanels);
    EXPECT_EQ(scene(), kAtRest);
}

TEST_F(EnergyWorld, AMissingPartIsNamedAndTheOthersStillWork)
{
    struct Case {
        const char* leftOut;
        const char* scene;
    };
    // All three reports are sent in every case, one for each part. Without "Turbine", for example,
    // the wall's report finds nothing to turn, yet the sunlight still opens and the panels still
    // reach Click1.
    for (const Case& c : {Case{"Sunlight", "sunlight still, turbine Click1, panels Click1"},
                          Case{"Turbine", "sunlight touchable, turbine missing, panels Click1"},
                          Case{"SolarPanels", "sunlight touchable, turbine Click1, panels missing"}}) {
        SCOPED_TRACE(c.leftOut);
        TearDown();
        SetUp();
        build(c.leftOut);
        send(Messages::OnStateExit, "sunrise");
        send(Messages::OnStateExit, "WallFill");
        send(Messages::SunReachesPanels);
        EXPECT_EQ(scene(), c.scene);
        EXPECT_TRUE(
            log.contains(rt::LogLevel::Error,
                         std::string("CustomAnimationsEnergy on \"Interactive\": no child \"") + c.leftOut + "\""));
    }
}

TEST_F(EnergyWorld, APartWithoutItsComponentIsNamed)
{
    struct Case {
        const char* part;
        const char* component;
    };
    for (const Case& c : {Case{"Sunlight", "BoxCollider2D"}, Case{"Turbine", "Animator"},
                          Case{"SolarPanels", "PersonalizedAnimation"}}) {
        SCOPED_TRACE(c.part);
        TearDown();
        SetUp();
        build(c.part);
        // The bare part is added after build has run its frame, so the "has no" error can only
        // come from a lookup made when the report arrives. The fixture's pointer to the part stays
        // null, which is why only the log is checked here.
        group->createChild(c.part);  // the part is there, bare
        send(Messages::OnStateExit, "sunrise");
        send(Messages::OnStateExit, "WallFill");
        send(Messages::SunReachesPanels);
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, std::string("\"") + c.part + "\" has no " + c.component));
    }
}

}  // namespace
