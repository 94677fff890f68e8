/*
 * Plays the water world's chain by sending the reports that a state was entered or left, and
 * checks which triggers, colliders, labels and log lines each one causes. A cut-down group is read
 * from XML and instantiated, and its first frame has to run before reports are sent. The parts
 * share a machine without transitions, so a trigger that was set stays readable as a record, and
 * tests that watch a later stage clear the triggers first. The chain runs from the sun through its
 * rays and the clouds to snow and rain, and the river opens after both falls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/messages.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/detail/animation_files.h"
#include "runtime/animation/state_callback.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/scenefiles/scene_file.h"
#include "worlds/water/custom_animations_water.h"

namespace {

// The water world's interactive group cut down to what the chain drives: each
// part with the Animator and the collider it expects (the touchable ones
// authored off), the labels in their own group. `snowArrow` adds the optional
// arrow.
std::string groupXml(bool snowArrow)
{
    // delayedItems points to the labels by their id, because they sit beside the Water object and
    // not under it. The names and the nesting are what the chain searches for, so the tests' paths
    // depend on them too.
    std::string xml = R"(<template>
  <object name="Root">
    <object name="Water" id="water">
      <component type="CustomAnimationsWater" delayedItems="#labels"/>
      <object name="Sun"><component type="CircleCollider2D" radius="1"/><component type="Animator"/></object>
      <object name="Sunlight">
        <component type="CircleCollider2D" radius="1" enabled="false"/><component type="Animator"/>
      </object>
      <object name="Evaporacio"><component type="Animator"/></object>
      <object name="Vapor" active="false"/>
      <object name="Clouds">
        <object name="CloudA"><component type="Animator"/></object>
        <object name="CloudB"><component type="Animator"/></object>
      </object>
      <object name="CloudsContainerSnow">
        <component type="Animator"/>
        <object name="SnowCloud">
          <component type="BoxCollider2D" size="2 1" enabled="false"/><component type="Animator"/>
        </object>
      </object>
      <object name="CloudsContainerRain">
        <component type="Animator"/>
        <object name="RainCloud">
          <component type="BoxCollider2D" size="2 1" enabled="false"/><component type="Animator"/>
        </object>
      </object>
      <object name="CloudsArrow" active="false"/>
      <object name="Depuradora"><component type="Animator"/></object>
      <object name="WaterKids"><component type="Animator"/></object>
      <object name="River">
        <component type="BoxCollider2D" size="4 1" enabled="false"/><component type="Animator"/>
      </object>
      <object name="UnderWaterContainer">
        <object name="touch" active="false"/>
        <object name="UnderWater"><component type="BoxCollider2D" size="3 2" enabled="false"/></object>
      </object>)";
    // Added while the Water object is still open, which makes the arrow its child like the other
    // parts.
    if (snowArrow) xml += R"(<object name="SnowArrow" active="false"/>)";
    // water_2 is authored at twice the unit size so that a test can tell growing to size 1 from
    // growing to the authored size.
    xml += R"(
    </object>
    <object name="Labels" id="labels">
      <object name="water_2" active="false" scale="2 2 1"/><object name="water_3" active="false"/>
      <object name="water_4" active="false"/><object name="water_5" active="false"/>
      <object name="water_6" active="false"/><object name="water_7" active="false"/>
    </object>
  </object>
</template>)";
    return xml;
}

// Fixture around one instantiated group. Tests call build() first, then send reports through
// enter(), exit() and touch(), and read the effects through the small lookups by path.
class WaterCycle : public AppTest {
protected:
    // The types are registered before build() runs, because the XML refers to components by their
    // type names.
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
    }

    // Builds the group and runs its first frame.
    void build(bool snowArrow = true)
    {
        template_ = rt::scenefiles::loadTemplate(groupXml(snowArrow), "water.xml");
        ASSERT_NE(template_, nullptr);
        // root_ is an instance that lives in the runtime, while the fixture keeps the template.
        // Calling build() again replaces both, but does not remove the earlier instance from the
        // runtime.
        root_ = runtime().instantiate(*template_);
        // One machine for every part: the three triggers the chain sets, and no
        // transition, so that a trigger set stays set until a test clears it.
        const auto machine = rt::animation::detail::readStateMachine(
            R"(<stateMachine><parameter name="click" type="trigger"/><parameter name="touch" type="trigger"/>
               <parameter name="water" type="trigger"/><state name="Idle"/></stateMachine>)",
            "parts.xml", [](std::string_view) { return nullptr; }, rt::animation::CallbackCheck::Full);
        // One definition serves all these animators, yet the triggers are kept per animator:
        // Sunlight can have its "click" set while Evaporacio has not.
        for (rt::Animator* animator : root_->getComponentsInChildren<rt::Animator>(true))
            animator->setController(machine);
        // After this frame the chain hears reports and the labels' group is hidden.
        runtime().step();
    }

    // Paths start below the root, as in "Labels/water_2". A path that leads nowhere fails the test
    // and yields the root, so the reference is still valid and the test can run on to its other
    // checks.
    rt::Object& at(const std::string& path) const
    {
        rt::Object* found = root_->findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : *root_;
    }
    rt::Object& part(const std::string& name) const { return at("Water/" + name); }
    // The part must carry an Animator, since the result is dereferenced at once: "Sunlight" works,
    // "Vapor" does not.
    rt::Animator& animator(const std::string& name) const { return *part(name).getComponent<rt::Animator>(); }
    bool triggered(const std::string& name, const char* trigger) const { return animator(name).isTriggerSet(trigger); }
    // Looks for a box first and otherwise takes the circle, so the named part needs one of the two
    // itself. "River" has a box and "Sun" a circle; for the snow cloud the path has to include its
    // container.
    bool colliderOn(const std::string& name) const
    {
        const rt::Object& object = part(name);
        if (auto* box = object.getComponent<rt::BoxCollider2D>()) return box->enabled();
        return object.getComponent<rt::CircleCollider2D>()->enabled();
    }
    // Asks for the whole hierarchy: a label that is active inside the hidden group does not count
    // as shown.
    bool labelShown(const std::string& name) const { return at("Labels/" + name).activeInHierarchy(); }

    // No transition uses the triggers up, so without this a trigger from an earlier stage would
    // pass for one set by the stage under test.
    void clearTriggers()
    {
        for (rt::Animator* animator : root_->getComponentsInChildren<rt::Animator>(true))
            for (const char* trigger : {"click", "touch", "water"}) animator->resetTrigger(trigger);
    }

    void enter(const std::string& state) { send(Messages::OnStateEnter, state); }
    void exit(const std::string& state) { send(Messages::OnStateExit, state); }
    void send(const char* message, const std::string& state)
    {
        // No frame follows. The tests read triggers and colliders straight after this call, so the
        // chain has to react within send().
        runtime().messages().send({.name = message, .data = rt::StateInfo{.name = state}});
    }
    // The message carries the touched object itself rather than a state, so the path has to exist
    // in the group.
    void touch(const std::string& path)
    {
        runtime().messages().send(
            {.name = Messages::OnItemTouchedOnWorldSceneController, .data = rt::Ref<rt::Object>(&at(path))});
    }

    // The states that take the chain to its end, in the order the scene plays them.
    void playToTheEnd()
    {
        // Leaving Show and ShowRain runs the cloud stage twice, which does no harm here. The last
        // stage starts with the final line, because by then both snow and rain have been left.
        enter("SolIdle");
        exit("RajosSol");
        exit("Show");
        exit("ShowRain");
        exit("snow");
        exit("rain");
    }

    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    int linesWith(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : log.lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    rt::Object* root_ = nullptr;

private:
    std::unique_ptr<rt::Object> template_;
};

}  // namespace

// Besides the untouched start, this sends reports of the wrong kind: RajosSol entered instead of
// left, SolIdle left instead of entered, and Sunrise, which the chain does not react to.
TEST_F(WaterCycle, NoLabelShowsAndNothingMovesBeforeTheSun)
{
    build();
    EXPECT_FALSE(at("Labels").activeSelf()) << "the labels' group is hidden on the first frame";
    EXPECT_TRUE(colliderOn("Sun"));
    for (const char* name : {"Sunlight", "Evaporacio", "Depuradora", "WaterKids", "River"})
        for (const char* trigger : {"click", "touch", "water"}) EXPECT_FALSE(triggered(name, trigger)) << name;
    enter("RajosSol");
    exit("SolIdle");
    exit("Sunrise");
    EXPECT_FALSE(triggered("Sunlight", "click")) << "only entering SolIdle and leaving the others count";
    EXPECT_FALSE(triggered("Evaporacio", "click"));
}

// What each stage leaves touchable: the colliders authored off stay off until their stage.
TEST_F(WaterCycle, CollidersComeOnOnlyWithTheirStage)
{
    // One report and the colliders expected after it. The group is built once before the loop, so
    // a row describes the sum of the reports up to and including its own.
    struct Stage {
        const char* message;
        const char* state;
        bool sun, sunlight, snowCloud, rainCloud, river, underWater;
    };
    // Entering SolIdle swaps the sun's collider for the sunlight's. Leaving Show is enough for
    // both clouds, without ShowRain. Snow alone changes nothing, and the rain after it switches on
    // the river and the underwater view together.
    const Stage stages[] = {
        {"", "", true, false, false, false, false, false},
        {Messages::OnStateEnter, "SolIdle", false, true, false, false, false, false},
        {Messages::OnStateExit, "RajosSol", false, true, false, false, false, false},
        {Messages::OnStateExit, "Show", false, true, true, true, false, false},
        {Messages::OnStateExit, "snow", false, true, true, true, false, false},
        {Messages::OnStateExit, "rain", false, true, true, true, true, true},
    };
    build();
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.state);
        // The send is skipped when the message text is empty, so such a row checks the colliders
        // as they already stand.
        if (*stage.message) send(stage.message, stage.state);
        EXPECT_EQ(colliderOn("Sun"), stage.sun);
        EXPECT_EQ(colliderOn("Sunlight"), stage.sunlight);
        EXPECT_EQ(colliderOn("CloudsContainerSnow/SnowCloud"), stage.snowCloud);
        EXPECT_EQ(colliderOn("CloudsContainerRain/RainCloud"), stage.rainCloud);
        EXPECT_EQ(colliderOn("River"), stage.river);
        EXPECT_EQ(colliderOn("UnderWaterContainer/UnderWater"), stage.underWater);
    }
}

TEST_F(WaterCycle, EachStageStartsTheNextAndLogsItsLine)
{
    build();
    enter("SolIdle");
    EXPECT_TRUE(triggered("Sunlight", "click"));
    EXPECT_FALSE(triggered("Evaporacio", "click"));

    // Leaving one state runs two stages at once: the evaporation with its vapor and first label,
    // and the clouds. No frame passes between them.
    exit("RajosSol");
    EXPECT_TRUE(triggered("Evaporacio", "click"));
    EXPECT_TRUE(part("Vapor").activeSelf());
    EXPECT_TRUE(labelShown("water_2"));
    EXPECT_FALSE(labelShown("water_3"));
    for (const char* cloud : {"Clouds/CloudA", "Clouds/CloudB", "CloudsContainerSnow", "CloudsContainerRain"})
        EXPECT_TRUE(triggered(cloud, "click")) << cloud;
    // The snow cloud has an Animator of its own below the container. It is left out of this
    // "click", but it does get the "touch" of the next stage.
    EXPECT_FALSE(triggered("CloudsContainerSnow/SnowCloud", "click")) << "only a container's own machine";
    EXPECT_FALSE(part("CloudsArrow").activeSelf());

    // ShowRain is left without Show ever being left, so one cloud is enough to run the whole cloud
    // stage.
    exit("ShowRain");
    for (const char* cloud : {"CloudsContainerSnow", "CloudsContainerSnow/SnowCloud", "CloudsContainerRain",
                              "CloudsContainerRain/RainCloud"})
        EXPECT_TRUE(triggered(cloud, "touch")) << cloud << ": both containers, whichever cloud showed";
    EXPECT_TRUE(part("CloudsArrow").activeSelf());
    for (const char* label : {"water_3", "water_4", "water_5"}) EXPECT_TRUE(labelShown(label)) << label;
    EXPECT_FALSE(labelShown("water_6"));

    // The log is not cleared during the test, so these lines cover the stages from the sun to the
    // clouds in one go.
    EXPECT_TRUE(log.contains("Sun Finish, activating all animations"));
    EXPECT_TRUE(log.contains("SunLight Finish,"));
    EXPECT_TRUE(log.contains("OnWater Evaporated Finished"));
    EXPECT_TRUE(log.contains("OnWaterCloudsShowFinished"));
    EXPECT_TRUE(log.contains("Activating collider RainCloud"));
    EXPECT_FALSE(log.contains("Activating collider SnowCloud")) << "the rain cloud showed, not the snow cloud";
    EXPECT_TRUE(log.contains("OnClouds Created"));
}

// Snow and rain in either order: the river and the sea wait for both.
TEST_F(WaterCycle, TheRiverWaitsForBothSnowAndRain)
{
    // kidsAfterFirst says whether the first fall is the rain. The second fall is then the other
    // one, so the value expected for the children is simply reversed.
    struct Order {
        const char* first;
        const char* second;
        bool kidsAfterFirst;
    };
    for (const Order order : {Order{"snow", "rain", false}, Order{"rain", "snow", true}}) {
        SCOPED_TRACE(order.first);
        build();
        enter("SolIdle");
        exit("RajosSol");
        exit("Show");
        // Leaves nothing set by the sun and cloud stages, so what is read next comes from the
        // first fall.
        clearTriggers();

        exit(order.first);
        EXPECT_TRUE(triggered("Depuradora", "click")) << "the treatment plant works after each fall";
        EXPECT_EQ(triggered("WaterKids", "water"), order.kidsAfterFirst) << "the children play in the rain only";
        EXPECT_FALSE(triggered("River", "touch"));
        EXPECT_FALSE(colliderOn("River"));
        EXPECT_FALSE(part("UnderWaterContainer/touch").activeSelf());
        EXPECT_FALSE(part("SnowArrow").activeSelf());
        EXPECT_FALSE(labelShown("water_6"));
        EXPECT_FALSE(labelShown("water_7"));

        // Without this the plant's "click" from the first fall would hide whether the second one
        // sets it, and with rain first the children's "water" would still be set where false is
        // expected.
        clearTriggers();
        exit(order.second);
        EXPECT_TRUE(triggered("Depuradora", "click"));
        EXPECT_EQ(triggered("WaterKids", "water"), !order.kidsAfterFirst);
        EXPECT_TRUE(triggered("River", "touch"));
        EXPECT_TRUE(colliderOn("River"));
        EXPECT_TRUE(colliderOn("UnderWaterContainer/UnderWater"));
        EXPECT_TRUE(part("UnderWaterContainer/touch").activeSelf());
        EXPECT_TRUE(part("SnowArrow").activeSelf());
        EXPECT_TRUE(labelShown("water_6"));
        EXPECT_TRUE(labelShown("water_7"));
        // Both orders share one runtime. If the first group stayed, its chain would hear the
        // reports meant for the second one as well.
        runtime().destroy(*root_);
        runtime().step();
    }
}

TEST_F(WaterCycle, BothCloudsShownRunTheCloudStageTwice)
{
    build();
    enter("SolIdle");
    exit("RajosSol");
    exit("Show");
    // The first pass has already set "touch" on the four cloud machines; it has to be gone for the
    // second pass to be visible.
    clearTriggers();
    runtime().run(60);  // the labels have popped in
    ASSERT_EQ(at("Labels/water_3").localScale().x, 1);

    // The second of the two cloud reports. The log is not cleared, so the count of 2 is one line
    // from Show and one from ShowRain.
    exit("ShowRain");
    EXPECT_EQ(linesWith("OnClouds Created"), 2);
    for (const char* cloud : {"CloudsContainerSnow", "CloudsContainerSnow/SnowCloud", "CloudsContainerRain",
                              "CloudsContainerRain/RainCloud"})
        EXPECT_TRUE(triggered(cloud, "touch")) << cloud << " gets its touch again";
    // Read before another frame runs: the labels had reached size 1, and the repeated stage has
    // put them back to 0 at once.
    for (const char* label : {"water_3", "water_4", "water_5"})
        EXPECT_EQ(at(std::string("Labels/") + label).localScale().x, 0) << label << " pops in again from nothing";
}

TEST_F(WaterCycle, ALabelSpringsInFromNothingToItsFullSize)
{
    build();
    enter("SolIdle");
    exit("RajosSol");
    const rt::Object& label = at("Labels/water_2");
    // The size is already 0 when the report returns, so the label never shows at its authored size
    // of 2.
    EXPECT_EQ(label.localScale().x, 0);
    runtime().run(6);
    // Only a lower bound is checked on the way, which leaves the shape of the growth open.
    EXPECT_GT(label.localScale().x, 0);
    runtime().run(60);  // 0.8 s and more
    EXPECT_EQ(label.localScale(), (rt::Vec3{1, 1, 1})) << "unit size, whatever size it was authored at";
}

TEST_F(WaterCycle, OnlyATouchOnTheUnderwaterViewHidesItsHint)
{
    build();
    playToTheEnd();
    rt::Object& hint = part("UnderWaterContainer/touch");
    ASSERT_TRUE(hint.activeSelf());
    // The list holds the view's own container and the hint beside it, so a check that accepted a
    // parent or a neighbour of the underwater view would fail here.
    for (const char* other : {"Water/River", "Water/Sun", "Water/UnderWaterContainer",
                              "Water/UnderWaterContainer/touch", "Labels/water_6"}) {
        touch(other);
        EXPECT_TRUE(hint.activeSelf()) << other;
    }
    touch("Water/UnderWaterContainer/UnderWater");
    EXPECT_FALSE(hint.activeSelf());
    // Snow and rain have both been left before and that is remembered, so one more fall is enough
    // to show the hint again.
    exit("snow");
    EXPECT_TRUE(hint.activeSelf()) << "another snowfall runs the last stage again";
}

TEST_F(WaterCycle, WithoutTheSnowArrowTheRiverAndTheSeaStillOpen)
{
    // Builds the group without the arrow and plays the whole chain, so the last stage has to get
    // past the missing child to the river, the view and the labels.
    build(false);
    playToTheEnd();
    EXPECT_TRUE(colliderOn("River"));
    EXPECT_TRUE(triggered("River", "touch"));
    EXPECT_TRUE(colliderOn("UnderWaterContainer/UnderWater"));
    EXPECT_TRUE(labelShown("water_7"));
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, "")) << "the arrow is optional";
}

TEST_F(WaterCycle, ADisabledAndEnabledChainNoLongerReacts)
{
    build();
    auto& chain = *at("Water").getComponent<CustomAnimationsWater>();
    chain.setEnabled(false);
    chain.setEnabled(true);
    // A frame in which the enabled chain could start listening again. The sun's collider then
    // serves as evidence, since a chain that heard SolIdle would switch it off.
    runtime().step();
    enter("SolIdle");
    EXPECT_TRUE(colliderOn("Sun"));
    EXPECT_FALSE(triggered("Sunlight", "click"));
    EXPECT_FALSE(log.contains("Sun Finish"));
}

TEST_F(WaterCycle, AMissingPartIsNamedAndTheRestGoesOn)
{
    build();
    // Removed after the first frame and before the reports, so the part existed when the chain
    // started and is missing when its stage needs it.
    runtime().destroy(part("Evaporacio"));
    runtime().step();
    enter("SolIdle");
    exit("RajosSol");
    // The message names the component, the object it sits on and the child it looked for. The
    // label and the clouds checked next belong to the same report, RajosSol, so the failed lookup
    // did not cut it short.
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "CustomAnimationsWater on \"Water\": no child \"Evaporacio\""));
    EXPECT_TRUE(labelShown("water_2")) << "the stage goes on without it";
    EXPECT_TRUE(triggered("Clouds/CloudA", "click"));
}
