// The plants world's sequence on a small garden built in code: state machines
// that count the triggers they get, the watering spot, the two sunlights, the
// ladybird and the labels beside the group.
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
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/register_types.h"
#include "transitions/scale_beating.h"
#include "worlds/common/personalized_animation.h"
#include "worlds/plants/custom_animations_plants.h"

namespace {

// Hears every start of a sound, as the loudspeaker would.
class StartsHeard : public rt::AudioOutput {
public:
    explicit StartsHeard(std::vector<std::string>& starts) : starts_(starts) {}
    void play(rt::HandleId, const rt::AudioClip& clip, rt::Looping, float) override { starts_.push_back(clip.path()); }
    void stop(rt::HandleId) override {}
    void setVolume(rt::HandleId, float) override {}
    void setLooping(rt::HandleId, rt::Looping) override {}

private:
    std::vector<std::string>& starts_;
};

// Idle, then Click1, Click2, Click3 on each "click"; "return" from anywhere
// goes to Returned. So a state's name says how many clicks arrived (one a frame).
std::shared_ptr<rt::animation::StateMachineDefinition> countingMachine()
{
    using rt::animation::ParameterKind;
    auto machine = std::make_shared<rt::animation::StateMachineDefinition>();
    machine->parameters.push_back({.name = "click", .kind = ParameterKind::Trigger});
    machine->parameters.push_back({.name = "return", .kind = ParameterKind::Trigger});
    machine->parameters.push_back({.name = "sun", .kind = ParameterKind::Bool});
    for (const char* name : {"Idle", "Click1", "Click2", "Click3", "Returned"})
        machine->states.push_back({.name = name});
    // These are positions in the parameter list above, as 4 below is Returned's place among the
    // states; reordering either list without changing them would send the triggers elsewhere.
    constexpr int kClick = 0;
    constexpr int kReturn = 1;
    machine->transitions.push_back({.from = rt::animation::kAnyState, .to = 4, .trigger = kReturn});
    // Gives 0 to 1, 1 to 2 and 2 to 3. No click leads out of Click3 or Returned, so a fourth click
    // would not show and a click after a return changes nothing.
    for (int from = 0; from < 3; ++from)
        machine->transitions.push_back({.from = from, .to = from + 1, .trigger = kClick});
    return machine;
}

// Holds one garden and reads it back as text. build() makes the object tree and keeps pointers to
// its parts, report() stands in for an animation entering or leaving a state, and garden() turns
// the parts into one line to compare. The tree is not built in SetUp(), so a test can choose a
// variant of it or send a message before any frame.
class PlantsWorld : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        ConfigureOrbilo();
        runtime().audio().setOutput(std::make_unique<StartsHeard>(starts));
        rt::Object& audio = runtime().createObject("Audio");
        auto& controller = audio.addComponent<AudioController>();
        controller.effectsPlayer = &audio.createChild("Effects").addComponent<rt::AudioPlayer>();
        controller.unstoppableEffectsPlayer = &audio.createChild("Unstoppable").addComponent<rt::AudioPlayer>();
    }

    rt::Animator& counting(rt::Object& o)
    {
        rt::Animator& animator = o.addComponent<rt::Animator>();
        animator.setController(countingMachine());
        return animator;
    }

    // The interactive group as the scene has it; `withBeat` puts a ScaleBeating
    // below the watering spot.
    void build(bool withBeat = true, bool withDelayedItemsSet = true)
    {
        // The component finds parts by their names in this tree, so a renamed object is a missing
        // one to it. Two tests rename an object to get just that.
        rt::Object& world = runtime().createObject("Main");
        group = &world.createChild("Interactive");
        rootWater = &group->createChild("RootWater");
        roots = &counting(rootWater->createChild("Roots"));
        rt::Object& sleeping = rootWater->createChild("SleepingRoot");
        sleepingRoot = &counting(sleeping);
        sleeping.setActive(false);

        rt::Object& sunlightObject = group->createChild("Sunlight");
        sunlight = &counting(sunlightObject);
        // Sunlight and its collider start off, so an "on" in garden() has to come from the
        // component. The other Sunlight, below WateringSunParent, is a separate object whose state
        // machine sits on its child Rays.
        sunlight->setEnabled(false);
        sunlightCollider = &sunlightObject.addComponent<rt::BoxCollider2D>();
        sunlightCollider->setEnabled(false);

        rt::Object& spotParent = group->createChild("WateringSunParent");
        rt::Object& watering = spotParent.createChild("Watering");
        wateringCollider = &watering.addComponent<rt::BoxCollider2D>();
        if (withBeat) beat = &watering.createChild("Drop").addComponent<ScaleBeating>();
        spotSunlight = &counting(spotParent.createChild("Sunlight").createChild("Rays"));

        rt::Object& plantObject = group->createChild("Plant");
        plant = &counting(plantObject);
        flowers = &counting(plantObject.createChild("Flowers"));
        rt::Object& seedObject = group->createChild("Seed");
        seed = &counting(seedObject);
        sprout = &counting(seedObject.createChild("Sprout"));

        ladybird = &group->createChild("Marieta");
        auto& ladybirdAnimation = ladybird->addComponent<PersonalizedAnimation>();
        ladybirdAnimation.audioClipToPlay = rt::AudioClip::load("Audio/Effects/touch");
        ladybird->setActive(false);

        // A sibling of the group, not a child: with `delayedItems` left unset, the component has
        // to find it there by itself.
        items = &world.createChild("DelayedItems");
        for (const char* name : {"root", "stem", "leaf"}) items->createChild(name);

        plants = &group->addComponent<CustomAnimationsPlants>();
        if (withDelayedItemsSet) plants->delayedItems = items;
        // The component listens only once a first frame has passed, and hides the items it was
        // given in that frame, so a report sent without this step would be lost.
        runtime().step();
    }

    // One frame for each report matters for the counting: a trigger is a flag, so two clicks set
    // before a single step would move a machine by one state, not two. Entering and then leaving
    // RegadoraAction takes two reports, hence Click2.
    void report(const char* message, const char* state)
    {
        runtime().messages().send({.name = message, .data = rt::StateInfo{.name = state}});
        runtime().step();  // the state machines take the triggers
    }

    static std::string stateOf(const rt::Animator* animator) { return animator->currentState().name; }
    static const char* onOff(bool on) { return on ? "on" : "off"; }

    // What a child would see of the garden, in one line.
    std::string garden() const
    {
        // Where two states stand together, as in "seed Click1/Click1", the first is the object's
        // own machine and the second its child's. The line is compared whole, so new wording here
        // means changing kAtRest and the table too.
        return "roots " + stateOf(roots) + ", seed " + stateOf(seed) + "/" + stateOf(sprout) + ", plant " +
               stateOf(plant) + "/" + stateOf(flowers) + ", sun " + onOff(plant->getBool("sun")) + ", sunlight " +
               onOff(sunlight->enabled()) + " touch " + onOff(sunlightCollider->enabled()) + ", watering " +
               onOff(wateringCollider->enabled()) + " beat " + onOff(beat && beat->enabled()) + ", rays " +
               stateOf(spotSunlight) + ", items " + onOff(items->activeSelf()) + ", ladybird " +
               onOff(ladybird->activeSelf());
    }

    std::vector<std::string> starts;
    rt::Object* group = nullptr;
    rt::Object* rootWater = nullptr;
    rt::Object* items = nullptr;
    rt::Object* ladybird = nullptr;
    rt::Animator* roots = nullptr;
    rt::Animator* sleepingRoot = nullptr;
    rt::Animator* sunlight = nullptr;
    rt::Animator* spotSunlight = nullptr;
    rt::Animator* plant = nullptr;
    rt::Animator* flowers = nullptr;
    rt::Animator* seed = nullptr;
    rt::Animator* sprout = nullptr;
    rt::BoxCollider2D* sunlightCollider = nullptr;
    rt::BoxCollider2D* wateringCollider = nullptr;
    ScaleBeating* beat = nullptr;
    CustomAnimationsPlants* plants = nullptr;
};

// The garden as build() leaves it: the start checked before each case, and the expected end of the
// cases that must change nothing.
constexpr const char* kAtRest =
    "roots Idle, seed Idle/Idle, plant Idle/Idle, sun off, sunlight off touch off, watering on beat on, rays Idle, "
    "items off, ladybird off";

// Each case compares the whole line, so a state that touches something extra fails just as one
// that does nothing. In "grown after the closed flowers", entering Creixement_FlorsTancades turns
// the sunlight and its touch on; leaving Growing then takes only the touch away and shows the
// items and the ladybird, hence "sunlight on touch off".
TEST_F(PlantsWorld, EachStateChangesOnlyWhatItStandsFor)
{
    struct Report {
        const char* message;
        const char* state;
    };
    struct Case {
        const char* what;
        std::vector<Report> reports;
        const char* garden;
    };
    const char* enter = Messages::OnStateEnter;
    const char* exit = Messages::OnStateExit;
    const std::vector<Case> cases = {
        {"the can pours and stops: the roots get water twice",
         {{enter, "RegadoraAction"}, {exit, "RegadoraAction"}},
         "roots Click2, seed Idle/Idle, plant Idle/Idle, sun off, sunlight off touch off, watering on beat on, "
         "rays Idle, items off, ladybird off"},
        {"the water reaches the roots: the seed and the plant grow",
         {{exit, "rootWater"}},
         "roots Idle, seed Click1/Click1, plant Click1/Click1, sun off, sunlight off touch off, watering on beat on, "
         "rays Idle, items off, ladybird off"},
        {"closed flowers: the sunlight can be touched",
         {{enter, "Creixement_FlorsTancades"}},
         "roots Idle, seed Idle/Idle, plant Idle/Idle, sun off, sunlight on touch on, watering on beat on, "
         "rays Idle, items off, ladybird off"},
        {"the sunlight has shone: the plant has sun",
         {{exit, "SunlightAction"}},
         "roots Idle, seed Idle/Idle, plant Idle/Idle, sun on, sunlight off touch off, watering on beat on, "
         "rays Idle, items off, ladybird off"},
        {"the can in use switches the spot off",
         {{enter, "Watering1"}},
         "roots Idle, seed Idle/Idle, plant Idle/Idle, sun off, sunlight off touch off, watering off beat off, "
         "rays Idle, items off, ladybird off"},
        {"the waiting plant switches it on again and calls the sunlight back",
         {{enter, "Watering1"}, {enter, "Waiting"}},
         "roots Idle, seed Idle/Idle, plant Idle/Idle, sun off, sunlight off touch off, watering on beat on, "
         "rays Returned, items off, ladybird off"},
        {"grown after the closed flowers: labels and ladybird, no more sunlight touches",
         {{enter, "Creixement_FlorsTancades"}, {exit, "Growing"}},
         "roots Idle, seed Idle/Idle, plant Idle/Idle, sun off, sunlight on touch off, watering on beat on, "
         "rays Idle, items on, ladybird on"},
        {"open flowers are grown too",
         {{exit, "Flors_Obertes"}},
         "roots Idle, seed Idle/Idle, plant Idle/Idle, sun off, sunlight off touch off, watering on beat on, "
         "rays Idle, items on, ladybird on"},
        {"the other hook of each state does nothing",
         {{exit, "Creixement_FlorsTancades"},
          {exit, "Watering1"},
          {exit, "Waiting"},
          {enter, "SunlightAction"},
          {enter, "rootWater"},
          {enter, "Growing"},
          {enter, "Flors_Obertes"}},
         kAtRest},
        {"names are matched whole", {{enter, "RegadoraActionEnd"}, {exit, "growing"}, {exit, "Grow"}}, kAtRest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest calls SetUp() once for the test, not once for each case, so the loop replaces
        // the world itself. Clicks would otherwise carry over: after the first case the roots
        // would begin at Click2.
        TearDown();
        SetUp();
        build();
        ASSERT_EQ(garden(), kAtRest);
        for (const Report& r : c.reports) report(r.message, r.state);
        EXPECT_EQ(garden(), c.garden);
        // Reads the pending trigger, not the state, because a trigger set on an inactive object
        // need not show in its state.
        EXPECT_FALSE(sleepingRoot->isTriggerSet("click")) << "an inactive root is left alone";
    }
}

// Both states lead to the same grown stage, and its first run does not block a second: the
// ladybird is already on, yet its sound starts again.
TEST_F(PlantsWorld, GrowingThenOpenFlowersRunsTheGrownStageTwice)
{
    build();
    report(Messages::OnStateExit, "Growing");
    EXPECT_EQ(starts, std::vector<std::string>{"Audio/Effects/touch"});
    report(Messages::OnStateExit, "Flors_Obertes");
    EXPECT_EQ(starts, (std::vector<std::string>{"Audio/Effects/touch", "Audio/Effects/touch"}));
}

TEST_F(PlantsWorld, TheLabelsHideOnTheFirstFrame)
{
    build();
    EXPECT_FALSE(items->activeSelf());
}

// The first ResetPlant() call logs a warning and sends nothing; from the second on, return goes to
// Seed, RootWater and Plant, in that order. Seed is at Click1 before the first call and stays
// there, moves to Click2 before the second and then ends in Returned.
TEST_F(PlantsWorld, TheFirstResetOnlyArmsTheLaterOnesSendEverythingBack)
{
    build();
    for (rt::Animator* a : {seed, roots, plant}) a->setTrigger("click");
    runtime().step();

    plants->ResetPlant();
    runtime().step();
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "reseting plant from world click"));
    EXPECT_FALSE(log.contains("Not first time!! Reset!!"));
    EXPECT_EQ(stateOf(seed) + " " + stateOf(plant), "Click1 Click1") << "the first touch resets nothing";

    for (int touch = 2; touch <= 3; ++touch) {
        SCOPED_TRACE(touch);
        log.clear();
        // Sprout is below Seed and gets no return, so its clicks add up over the loop: Click1 at
        // touch 2, Click2 at touch 3. The others are already in Returned at touch 3, where a click
        // does nothing.
        for (rt::Animator* a : {seed, plant, sprout}) a->setTrigger("click");
        runtime().step();
        plants->ResetPlant();
        runtime().step();
        EXPECT_EQ(log.count("Not first time!! Reset!!"), 1);
        EXPECT_EQ(stateOf(seed) + " " + stateOf(plant), "Returned Returned");
        EXPECT_EQ(stateOf(sprout), touch == 2 ? "Click1" : "Click2") << "only the objects' own state machines";
        EXPECT_TRUE(log.contains("triggering return in Seed"));
        EXPECT_TRUE(log.contains("triggering return in Plant"));
        EXPECT_TRUE(log.contains("No animator found")) << "RootWater has no state machine of its own";
        const auto& lines = log.lines();
        // Index of the first line with the text, or the number of lines if there is none. A
        // missing line would count as last, so presence is checked before order.
        const auto at = [&lines](const std::string& text) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].text.find(text) != std::string::npos) return i;
            return lines.size();
        };
        EXPECT_LT(at("triggering return in Seed"), at("No animator found"));
        EXPECT_LT(at("No animator found"), at("triggering return in Plant"));
    }
}

TEST_F(PlantsWorld, TheRootsOwnStateMachineIsSentBackToo)
{
    build();
    rt::Animator& own = counting(*rootWater);
    runtime().step();
    // The first call arms and the second resets, with no frame needed between them. One step then
    // takes Idle straight to Returned.
    plants->ResetPlant();
    plants->ResetPlant();
    runtime().step();
    EXPECT_EQ(stateOf(&own), "Returned");
    EXPECT_TRUE(log.contains("triggering return in RootWater"));
}

TEST_F(PlantsWorld, WithoutABeatTheWateringSpotOnlySwitchesItsCollider)
{
    build(false);
    plants->SetWateringEnabled(false);
    EXPECT_FALSE(wateringCollider->enabled());
    plants->SetWateringEnabled(true);
    EXPECT_TRUE(wateringCollider->enabled());
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
}

TEST_F(PlantsWorld, WithoutTheWateringSpotNothingHappens)
{
    build();
    // The rename comes after the first frame and still hides the spot from the component, so the
    // spot is looked up by name at the time of the call.
    group->findChild("WateringSunParent")->findChild("Watering")->setName("Puddle");
    plants->SetWateringEnabled(false);
    EXPECT_TRUE(wateringCollider->enabled());
    EXPECT_TRUE(beat->enabled());
}

TEST_F(PlantsWorld, WateringFinishedClicksTheRoots)
{
    build();
    plants->OnWatering1ActionFinished();
    runtime().step();
    EXPECT_EQ(stateOf(roots), "Click1");
    EXPECT_TRUE(log.contains("OnWatering1 finished..."));
    EXPECT_TRUE(log.contains("Activating group animation Roots"));
}

TEST_F(PlantsWorld, AMissingGroupIsReportedAndSkipped)
{
    build();
    // The roots are still there and active, but their parent no longer answers to its name, so the
    // group gets no click.
    rootWater->setName("Puddle");
    report(Messages::OnStateEnter, "RegadoraAction");
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "No animation found!"));
    EXPECT_EQ(stateOf(roots), "Idle");
}

TEST_F(PlantsWorld, LabelsFallBackOnTheSiblingAndPopInElastically)
{
    build(true, false);
    // With nothing assigned, the first frame has no items to hide; the sibling is searched for
    // when a label is first asked for.
    for (int i = 0; i < items->childCount(); ++i) EXPECT_TRUE(items->child(i)->activeSelf());
    plants->ActiveLabel("stem");
    const rt::Object* stem = items->findChild("stem");
    EXPECT_TRUE(items->activeSelf());
    EXPECT_FALSE(items->findChild("root")->activeSelf()) << "the other labels are hidden first";
    EXPECT_FALSE(items->findChild("leaf")->activeSelf());
    EXPECT_TRUE(stem->activeSelf());
    EXPECT_EQ(stem->localScale(), (rt::Vec3{0, 0, 0}));

    float largest = 0;
    // At 60 frames a second, 48 make the 0.8 s. The peak is tracked over all of them because the
    // scale settles at 1, where the last frame no longer shows the overshoot.
    for (int frame = 0; frame < 48; ++frame) {  // 0.8 s
        runtime().step();
        largest = std::max(largest, stem->localScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "it springs past its size";
    EXPECT_NEAR(stem->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(stem->localScale().z, 1, 1e-4f);

    plants->ActiveLabel("leaf");
    EXPECT_TRUE(stem->activeSelf()) << "once found, the labels are not hidden again";
    EXPECT_TRUE(items->findChild("leaf")->activeSelf());
}

TEST_F(PlantsWorld, ADisabledComponentStopsListeningForGood)
{
    build();
    plants->setEnabled(false);
    plants->setEnabled(true);
    // A frame in which the component could start listening again; the report after it still finds
    // the roots unmoved.
    runtime().step();
    report(Messages::OnStateEnter, "RegadoraAction");
    EXPECT_EQ(stateOf(roots), "Idle");
}

TEST_F(PlantsWorld, NothingIsHeardBeforeTheFirstFrame)
{
    // build() is not used because it runs a frame, and here the message must go out before the
    // first step. The roots are still Idle two steps later, so the message is not kept for the
    // component either.
    rt::Object& group = runtime().createObject("Interactive");
    rt::Animator& early = counting(group.createChild("RootWater").createChild("Roots"));
    group.addComponent<CustomAnimationsPlants>();
    runtime().messages().send({.name = Messages::OnStateEnter, .data = rt::StateInfo{.name = "RegadoraAction"}});
    runtime().step();
    runtime().step();
    EXPECT_EQ(stateOf(&early), "Idle");
}

}  // namespace
