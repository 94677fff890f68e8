// The earthquake world as the content wires it: its real machines run the quake and bring
// the birds back after every quake, one state alone reports itself, and no touch lands on
// two things.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "games/framework/games_controller.h"
#include "live_world_scene.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_machine_definition.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/layers.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"
#include "worlds/common/personalized_animation.h"

namespace {

class EarthquakeScene : public LiveWorldScene {
protected:
    void openEarthquake() { openWorld("earthquake", "earthquake", "WorldView/Quakes"); }

    int linesWith(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : log.lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    static float distance(rt::Vec3 a, rt::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

}  // namespace

// A quake from touch to rest: the birds leave the tree, are away while the ground shakes,
// and are back on it once the quake has ended, and the seismograph has drawn the quake; twice, so that every end of the
// quake sends them back. A touch during a quake starts no second one.
TEST_F(EarthquakeScene, EveryQuakeSendsTheBirdsOffAndBringsThemBack)
{
    openEarthquake();
    rt::Object& flock = part("BirdsParent");
    const rt::Vec3 perch = flock.position();
    for (int quake = 1; quake <= 2; ++quake) {
        SCOPED_TRACE(quake);
        EXPECT_TRUE(part("Ground/Hint").activeInHierarchy()) << "the hand shows where to touch";
        touch("Ground");
        runtime().run(1);
        EXPECT_EQ(linesWith("On State Enter Ground"), quake);
        EXPECT_FALSE(part("Ground/Hint").activeInHierarchy());
        EXPECT_TRUE(part("Ground/Shaking/Town/Home/Family/Sheltering").activeInHierarchy());
        runtime().run(2);
        EXPECT_GT(distance(flock.position(), perch), 5.f) << "the birds have flown off";
        touch("Ground");  // near the end of the shaking
        runtime().run(1.5);
        EXPECT_EQ(linesWith("On State Exit Ground"), quake);
        runtime().run(4);
        EXPECT_EQ(linesWith("On State Enter Ground"), quake) << "a touch during the quake starts no other";
        EXPECT_LT(distance(flock.position(), perch), 0.01f) << "the birds are back on their tree";
        EXPECT_TRUE(part("Ground/Shaking/Town/Home/Family/Standing").activeInHierarchy());
        EXPECT_EQ(part("Ground/Shaking").localPosition(), (rt::Vec3{0, 0, 0})) << "the ground is still again";
        const rt::Object* trace = runtime().findObject("WorldView/Main/Animations/Seismograph/Picture/TraceStart");
        ASSERT_NE(trace, nullptr);
        EXPECT_TRUE(trace->activeInHierarchy()) << "the seismograph has recorded the quake";
        EXPECT_EQ(trace->localScale(), (rt::Vec3{1, 1, 1}));
    }
    for (const auto& line : log.lines()) {
        if (line.text.find("AudioController") == std::string::npos) {  // no first scene to play sounds
            EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
        }
    }
}

// The quake's component reacts to the end of any state that reports itself, so the
// scene gives a report to the quake alone.
TEST_F(EarthquakeScene, OnlyTheQuakeReportsItself)
{
    openEarthquake();
    std::vector<std::string> reporting;
    for (const rt::Animator* animator : runtime().findObject("WorldView")->getComponentsInChildren<rt::Animator>(true))
        for (const rt::animation::State& state : animator->controller()->states)
            for (const rt::animation::CallbackEntry& callback : state.callbacks)
                if (callback.type == "AnimBehaviourManager")
                    reporting.push_back(animator->object().name() + "/" + state.name);
    EXPECT_EQ(reporting, (std::vector<std::string>{"Ground/Quake"}));
}

// With the quake running, no two touchable things share a spot, and none lies under the
// header's buttons (on a 16:9 screen: the way back at the top left, the games column
// down the right edge).
TEST_F(EarthquakeScene, NoTouchLandsOnTwoThingsOrUnderTheHeader)
{
    openEarthquake();
    touch("Ground");
    runtime().run(1.5);
    std::vector<const rt::Collider2D*> touchables;
    for (const rt::Collider2D* collider : runtime().findObject("WorldView")->getComponentsInChildren<rt::Collider2D>())
        if (collider->enabled() && rt::layers::name(collider->layer()) == "World") touchables.push_back(collider);
    const rt::Bounds2D header[] = {{{-13.7f, 4.8f}, {-10.8f, 7.7f}}, {{10.75f, -4.0f}, {13.7f, 3.4f}}};
    for (std::size_t i = 0; i < touchables.size(); ++i) {
        const rt::Collider2D& a = *touchables[i];
        for (const rt::Bounds2D& button : header)
            EXPECT_FALSE(a.bounds().overlaps(button)) << a.object().name() << " under the header";
        for (std::size_t j = i + 1; j < touchables.size(); ++j)
            EXPECT_FALSE(a.bounds().overlaps(touchables[j]->bounds()))
                << a.object().name() << " and " << touchables[j]->object().name();
    }
    for (const char* name : {"Ground", "Seismograph", "Boat", "earthquake_fault", "earthquake_safe"}) {
        bool found = false;
        for (const rt::Collider2D* collider : touchables) found = found || collider->object().name() == name;
        EXPECT_TRUE(found) << name << " can be touched";
    }
}

// A game covers the world by switching its view off; the quake's group lies beside that
// view, so that after a game the birds still come back from a quake.
TEST_F(EarthquakeScene, AfterAGameTheBirdsStillComeBack)
{
    openEarthquake();
    const auto* games = runtime().findObject("WorldView")->getComponent<GamesController>();
    ASSERT_NE(games, nullptr);
    ASSERT_NE(games->coveredView.get(), nullptr);
    rt::Object& view = *games->coveredView;
    view.setActive(false);
    runtime().run(1);
    view.setActive(true);
    runtime().run(1);
    rt::Object& flock = part("BirdsParent");
    const rt::Vec3 perch = flock.position();
    touch("Ground");
    runtime().run(3);
    ASSERT_GT(distance(flock.position(), perch), 5.f);
    runtime().run(6);
    EXPECT_LT(distance(flock.position(), perch), 0.01f);
}
