// The water-cycle world as the content wires it: its real animations carry the
// cycle from the sun to the sea, and no touch lands on two things.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "games/framework/games_controller.h"
#include "live_world_scene.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/layers.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"
#include "runtime/ui/text_label.h"
#include "worlds/common/personalized_animation.h"

namespace {

class WaterScene : public LiveWorldScene {
protected:
    void openWater() { openWorld("water", "watercycle", "WorldView/Water"); }

    // The stage labels' group, in the view that a game covers (inactive until the first label).
    rt::Object& labels()
    {
        rt::Object* found = runtime().findObject("WorldView/Main")->findChild("Labels");
        EXPECT_NE(found, nullptr);
        return found ? *found : *root_;
    }

    // Lets app time pass until a line with `text` is logged; false after `seconds`.
    bool runUntilLogged(const std::string& text, double seconds)
    {
        for (double t = 0; t < seconds; t += 0.1) {
            if (log.contains(text)) return true;
            runtime().run(0.1);
        }
        return log.contains(text);
    }

    void playTheWholeCycle()
    {
        touch("Sun");
        ASSERT_TRUE(runUntilLogged("OnClouds Created", 12)) << "the sun's light makes the clouds";
        touch("CloudsContainerSnow/Cloud");
        ASSERT_TRUE(runUntilLogged("OnWater Snow and Rain Finished", 5)) << "the snow falls";
        touch("CloudsContainerRain/Cloud");
        for (int i = 0; i < 50 && !colliderOn("River"); ++i) runtime().run(0.1);
        ASSERT_TRUE(colliderOn("River")) << "after the rain the river flows";
        runtime().run(4);
    }
};

}  // namespace

TEST_F(WaterScene, TouchesInTheCyclesOrderCarryItFromTheSunToTheSea)
{
    openWater();
    struct Part {
        const char* path;
        bool touchableAtRest;
    };
    const Part stages[] = {{"Sun", true},
                           {"Sunlight", false},
                           {"CloudsContainerSnow/Cloud", false},
                           {"CloudsContainerRain/Cloud", false},
                           {"River", false},
                           {"UnderWaterContainer/UnderWater", false}};
    for (const Part& stage : stages) EXPECT_EQ(colliderOn(stage.path), stage.touchableAtRest) << stage.path;
    EXPECT_FALSE(labels().activeSelf());

    playTheWholeCycle();
    for (const Part& stage : stages) EXPECT_EQ(colliderOn(stage.path), !stage.touchableAtRest) << stage.path;
    EXPECT_TRUE(part("UnderWaterContainer/touch").activeInHierarchy());
    EXPECT_TRUE(part("SnowArrow").activeInHierarchy());
    struct Label {
        const char* name;
        const char* text;
    };
    for (const Label label :
         {Label{"water_2", "Evaporation"}, Label{"water_3", "Condensation"}, Label{"water_4", "Snow"},
          Label{"water_5", "Rain"}, Label{"water_6", "River"}, Label{"water_7", "Sea"}}) {
        const rt::Object& shown = *labels().findChild(label.name);
        EXPECT_TRUE(shown.activeInHierarchy()) << label.name;
        EXPECT_EQ(shown.localScale(), (rt::Vec3{1, 1, 1})) << label.name;
        const auto* text = shown.getComponentInChildren<rt::TextLabel>();
        ASSERT_NE(text, nullptr) << label.name;
        EXPECT_EQ(text->text(), label.text);
    }
    for (const auto& line : log.lines()) {
        if (line.text.find("AudioController") == std::string::npos) {  // this test has no first scene to play sounds
            EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
        }
    }
}

// With every stage open, no two touchable things share a spot, and none lies
// under the header's buttons (on a 16:9 screen: the way back at the top left,
// the games column down the right edge).
TEST_F(WaterScene, NoTouchLandsOnTwoThingsOrUnderTheHeader)
{
    openWater();
    playTheWholeCycle();
    std::vector<const rt::Collider2D*> touchables;
    for (const rt::Collider2D* collider : runtime().findObject("WorldView")->getComponentsInChildren<rt::Collider2D>())
        if (collider->enabled() && rt::layers::name(collider->layer()) == "World") touchables.push_back(collider);
    ASSERT_EQ(touchables.size(), 15u) << "eight pins, five stages (the risen sun is not one), a fish and a boat";
    const rt::Bounds2D header[] = {{{-13.7f, 4.8f}, {-10.8f, 7.7f}}, {{10.75f, -4.0f}, {13.7f, 3.4f}}};
    for (std::size_t i = 0; i < touchables.size(); ++i) {
        const rt::Collider2D& a = *touchables[i];
        for (const rt::Bounds2D& button : header)
            EXPECT_FALSE(a.bounds().overlaps(button)) << a.object().name() << " under the header";
        for (std::size_t j = i + 1; j < touchables.size(); ++j)
            EXPECT_FALSE(a.bounds().overlaps(touchables[j]->bounds()))
                << a.object().name() << " and " << touchables[j]->object().name();
    }
}

// A game covers the world by hiding its view, which rewinds every state machine
// in it; the touchable parts must still answer afterwards, so that the cycle
// goes on after a game.
TEST_F(WaterScene, AGameOpenedHalfwayLeavesTheCycleToGoOn)
{
    openWater();
    touch("Sun");
    ASSERT_TRUE(runUntilLogged("OnClouds Created", 12));
    const auto* games = runtime().findObject("WorldView")->getComponent<GamesController>();
    ASSERT_NE(games, nullptr);
    ASSERT_NE(games->coveredView.get(), nullptr);
    rt::Object& view = *games->coveredView;  // what a game switches off while it shows
    view.setActive(false);
    runtime().run(1);
    view.setActive(true);
    runtime().run(1);
    touch("CloudsContainerSnow/Cloud");
    ASSERT_TRUE(runUntilLogged("OnWater Snow and Rain Finished", 5)) << "the snow cloud still snows";
    touch("CloudsContainerRain/Cloud");
    for (int i = 0; i < 50 && !colliderOn("River"); ++i) runtime().run(0.1);
    EXPECT_TRUE(colliderOn("River")) << "the rain cloud still rains";
    EXPECT_TRUE(part("Sun/Picture/Awake").activeInHierarchy()) << "the risen sun stays awake";
    EXPECT_FALSE(part("Sun/Picture/Sleepy").activeInHierarchy());
}
