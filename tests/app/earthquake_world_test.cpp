/*
 * Sends state reports through the runtime's message dispatcher and checks how
 * CustomAnimationsQuakes answers them: a state's end sets the "return" trigger on the flock's
 * Animator and on its first child's, a state's beginning sets nothing. The animators get a machine
 * that never uses up the trigger, so a test can read it after the report. A test calls build,
 * which also runs one frame, then report, then returned. The flag-based checks are paired with log
 * checks where part of the group is missing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_fixture.h"
#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/detail/animation_files.h"
#include "runtime/animation/state_callback.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/register_types.h"
#include "runtime/scenefiles/scene_file.h"
#include "worlds/earthquake/custom_animations_quakes.h"

namespace {

// The earthquake world's interactive group cut down to the birds: the flock
// ("BirdsParent") and its birds (first child) with a state machine each, and a
// second child that must never be sent anything.
constexpr const char* kGroup = R"(<template>
  <object name="Quakes">
    <component type="CustomAnimationsQuakes"/>
    <object name="BirdsParent">
      <component type="Animator"/>
      <object name="Birds"><component type="Animator"/></object>
      <object name="Nest"><component type="Animator"/></object>
    </object>
  </object>
</template>)";

class EarthquakeWorld : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The templates name their components as text, so the types are registered before a test
        // loads one.
        rt::registerRuntimeTypes();
        registerAppTypes();
    }

    // Builds the group from `xml` and runs its first frame.
    void build(const char* xml = kGroup)
    {
        template_ = rt::scenefiles::loadTemplate(xml, "earthquake.xml");
        ASSERT_NE(template_, nullptr);
        // The runtime owns the instance and root_ only points to it; a test that builds several
        // groups destroys each one itself.
        root_ = runtime().instantiate(*template_);
        // A machine with the one trigger and no transition, so that a trigger set stays set.
        const auto machine = rt::animation::detail::readStateMachine(
            R"(<stateMachine><parameter name="return" type="trigger"/><state name="Idle"/></stateMachine>)",
            "birds.xml", [](std::string_view) { return nullptr; }, rt::animation::CallbackCheck::Full);
        // All animators share one definition, but each keeps its own set triggers, which is how
        // the flock, the birds and the nest can be told apart.
        for (rt::Animator* animator : root_->getComponentsInChildren<rt::Animator>(true))
            animator->setController(machine);
        runtime().step();
    }

    bool returned(const std::string& path) const
    {
        rt::Object* found = root_->findChild(path);
        // ASSERT cannot be used in a function that returns a value, so a wrong path fails the test
        // here and then counts as not returned. An object that is found must have an Animator.
        EXPECT_NE(found, nullptr) << path;
        return found && found->getComponent<rt::Animator>()->isTriggerSet("return");
    }
    void clearTriggers()
    {
        for (rt::Animator* animator : root_->getComponentsInChildren<rt::Animator>(true))
            animator->resetTrigger("return");
    }
    void report(const char* message, const std::string& state)
    {
        // No frame runs after the send. The tests read the triggers straight away, so the reaction
        // has to happen inside this call.
        runtime().messages().send({.name = message, .data = rt::StateInfo{.name = state}});
    }

    rt::Object* root_ = nullptr;

private:
    std::unique_ptr<rt::Object> template_;
};

}  // namespace

TEST_F(EarthquakeWorld, EveryStateThatEndsSendsTheFlockAndItsBirdsBack)
{
    build();
    // Whichever state reports its end, the reaction is the same, and it repeats.
    for (const char* state : {"Shake", "Rest", "", "Shake"}) {
        SCOPED_TRACE(state);
        // Nothing uses up a set trigger here, so without this the second round would pass on what
        // the first one left behind.
        clearTriggers();
        report(Messages::OnStateExit, state);
        EXPECT_TRUE(returned("BirdsParent"));
        EXPECT_TRUE(returned("BirdsParent/Birds"));
        EXPECT_FALSE(returned("BirdsParent/Nest")) << "only the first child is sent \"return\"";
    }
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
}

TEST_F(EarthquakeWorld, AStateThatBeginsSendsNothing)
{
    build();
    // The state has the same name as in the test above; only the message differs, so the message
    // decides.
    report(Messages::OnStateEnter, "Shake");
    EXPECT_FALSE(returned("BirdsParent"));
    EXPECT_FALSE(returned("BirdsParent/Birds"));
}

TEST_F(EarthquakeWorld, ADisabledAndEnabledGroupNoLongerReacts)
{
    build();
    auto& quakes = *root_->getComponent<CustomAnimationsQuakes>();
    // Switching the component off ends its reaction for good: switching it on again and giving it
    // a frame does not bring the reaction back.
    quakes.setEnabled(false);
    quakes.setEnabled(true);
    runtime().step();
    report(Messages::OnStateExit, "Shake");
    EXPECT_FALSE(returned("BirdsParent"));
    EXPECT_FALSE(returned("BirdsParent/Birds"));
}

// A group authored without part of what the reaction drives: the fault is named, nothing
// crashes, and what can still be sent is sent.
TEST_F(EarthquakeWorld, AMissingPartIsNamedAndTheRestIsSent)
{
    struct Case {
        const char* name;
        const char* group;
        const char* error;
        bool flockReturns;
        bool birdsReturn;
    };
    // In the first case a "BirdsParent" does exist, but one level down under "Town", so only a
    // direct child of the group counts. The second case shows that a flock without a machine does
    // not keep its birds from being sent back.
    const Case cases[] = {
        {"no flock", R"(<template><object name="Quakes"><component type="CustomAnimationsQuakes"/>
             <object name="Town"><object name="BirdsParent"><component type="Animator"/></object></object>
           </object></template>)",
         "CustomAnimationsQuakes on \"Quakes\": no child \"BirdsParent\"", false, false},
        {"flock without a machine", R"(<template><object name="Quakes"><component type="CustomAnimationsQuakes"/>
             <object name="BirdsParent"><object name="Birds"><component type="Animator"/></object></object>
           </object></template>)",
         "CustomAnimationsQuakes on \"Quakes\": \"BirdsParent\" has no Animator", false, true},
        {"flock without birds", R"(<template><object name="Quakes"><component type="CustomAnimationsQuakes"/>
             <object name="BirdsParent"><component type="Animator"/></object>
           </object></template>)",
         "CustomAnimationsQuakes on \"Quakes\": \"BirdsParent\" has no child", true, false},
        {"birds without a machine", R"(<template><object name="Quakes"><component type="CustomAnimationsQuakes"/>
             <object name="BirdsParent"><component type="Animator"/><object name="Birds"/></object>
           </object></template>)",
         "CustomAnimationsQuakes on \"Quakes\": \"BirdsParent/Birds\" has no Animator", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must log its own error; one left from the case before would satisfy the check.
        log.clear();
        build(c.group);
        report(Messages::OnStateExit, "Shake");
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, c.error));
        // returned() is no use here, as it fails on a missing object and needs an Animator. These
        // lookups take a missing object or component as "not sent back".
        rt::Object* flock = root_->findChild("BirdsParent");
        auto* flockMachine = flock ? flock->getComponent<rt::Animator>() : nullptr;
        EXPECT_EQ(flockMachine && flockMachine->isTriggerSet("return"), c.flockReturns);
        rt::Object* birds = root_->findChild("BirdsParent/Birds");
        auto* birdsMachine = birds ? birds->getComponent<rt::Animator>() : nullptr;
        EXPECT_EQ(birdsMachine && birdsMachine->isTriggerSet("return"), c.birdsReturn);
        // The old group goes before the next one is built, so that only one component hears the
        // next report.
        runtime().destroy(*root_);
        runtime().step();
    }
}
