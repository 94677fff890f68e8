// The energy world as the content wires it: its real animations carry the
// sequence from the sunrise to the turbine, it goes on after a game, and no
// touch lands on two things.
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
#include "worlds/common/personalized_animation.h"

namespace {

class EnergyScene : public LiveWorldScene {
protected:
    void openEnergy() { openWorld("energy", "energy", "WorldView/Energy"); }

    // Lets app time pass until `done` holds; false after `seconds`.
    template <typename Done>
    bool runUntil(Done done, double seconds)
    {
        for (double t = 0; t < seconds && !done(); t += 0.1) runtime().run(0.1);
        return done();
    }

    void riseTheSun()
    {
        touch("Sun/Touch");
        ASSERT_TRUE(runUntil([&] { return touchable("Sunlight"); }, 5)) << "the risen sun's light can be touched";
    }

    void fillTheLake()
    {
        touch("Sunlight");
        ASSERT_TRUE(runUntil([&] { return touchable("Cloud/Touch"); }, 8)) << "the panels call the cloud";
        touch("Cloud/Touch");
        ASSERT_TRUE(runUntil([&] { return part("Turbine/TownLit").activeInHierarchy(); }, 8))
            << "the full wall starts the turbine, which lights the town";
    }

    std::vector<const rt::Collider2D*> touchablesNow()
    {
        std::vector<const rt::Collider2D*> found;
        for (const rt::Collider2D* collider :
             runtime().findObject("WorldView")->getComponentsInChildren<rt::Collider2D>())
            if (collider->enabled() && rt::layers::name(collider->layer()) == "World") found.push_back(collider);
        return found;
    }
};

}  // namespace

TEST_F(EnergyScene, TouchesInTheSequencesOrderCarryItFromTheSunriseToTheTown)
{
    openEnergy();
    struct Part {
        const char* path;
        bool atRest;
    };
    const Part stages[] = {{"Sun/Touch", true}, {"Sunlight", false}, {"Cloud/Touch", false}};
    for (const Part& stage : stages) EXPECT_EQ(touchable(stage.path), stage.atRest) << stage.path;
    EXPECT_FALSE(part("SolarPanels/Lit").activeInHierarchy());
    EXPECT_FALSE(part("Turbine/TownLit").activeInHierarchy());

    riseTheSun();
    EXPECT_FALSE(touchable("Sun/Touch")) << "the risen sun is not touched again";
    fillTheLake();
    EXPECT_TRUE(part("Wall/Flow").activeInHierarchy()) << "the dam lets the water through";
    for (const auto& line : log.lines()) {
        if (line.text.find("AudioController") == std::string::npos) {  // this test has no first scene to play sounds
            EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
        }
    }

    runtime().run(12);
    EXPECT_FALSE(part("Turbine/TownLit").activeInHierarchy()) << "everything goes back to rest";
    EXPECT_FALSE(part("Wall/Flow").activeInHierarchy());
    EXPECT_TRUE(touchable("Sunlight")) << "and can be played again";
    EXPECT_TRUE(touchable("Cloud/Touch"));
}

// At rest and with every stage open, no two touchable things share a spot, and
// none lies under the header's buttons (on a 16:9 screen: the way back at the
// top left, the games column down the right edge).
TEST_F(EnergyScene, NoTouchLandsOnTwoThingsOrUnderTheHeader)
{
    openEnergy();
    const rt::Bounds2D header[] = {{{-13.7f, 4.8f}, {-10.8f, 7.7f}}, {{10.75f, -4.0f}, {13.7f, 3.4f}}};
    auto check = [&](const char* when, std::size_t expected, const char* what) {
        SCOPED_TRACE(when);
        const std::vector<const rt::Collider2D*> touchables = touchablesNow();
        ASSERT_EQ(touchables.size(), expected) << what;
        for (std::size_t i = 0; i < touchables.size(); ++i) {
            const rt::Collider2D& a = *touchables[i];
            for (const rt::Bounds2D& button : header)
                EXPECT_FALSE(a.bounds().overlaps(button)) << a.object().name() << " under the header";
            for (std::size_t j = i + 1; j < touchables.size(); ++j)
                EXPECT_FALSE(a.bounds().overlaps(touchables[j]->bounds()))
                    << a.object().name() << " and " << touchables[j]->object().name();
        }
    };
    check("at rest", 11u, "eight pins, the sleeping sun, the cyclist and the bird");
    riseTheSun();
    fillTheLake();
    runtime().run(10);  // the cloud can be touched again
    check("played", 12u, "eight pins, the sunlight, the cloud, the cyclist and the bird");
}

// A game covers the world by hiding its view; the sequence lies beside it, so
// it goes on after a game.
TEST_F(EnergyScene, AGameOpenedHalfwayLeavesTheSequenceToGoOn)
{
    openEnergy();
    riseTheSun();
    const auto* games = runtime().findObject("WorldView")->getComponent<GamesController>();
    ASSERT_NE(games, nullptr);
    ASSERT_NE(games->coveredView.get(), nullptr);
    rt::Object& view = *games->coveredView;  // what a game switches off while it shows
    view.setActive(false);
    runtime().run(1);
    view.setActive(true);
    runtime().run(1);
    EXPECT_TRUE(touchable("Sunlight"));
    fillTheLake();
    EXPECT_TRUE(part("Sun/Body/Awake").activeInHierarchy()) << "the risen sun stays awake";
}
