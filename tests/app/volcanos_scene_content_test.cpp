// The volcano world as the content wires it: its real animations carry the
// eruption from the children's touch back to rest, exactly one state reports
// itself, and no touch lands on two things.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "games/framework/games_controller.h"
#include "live_world_scene.h"
#include "runtime/animation/animation_library.h"
#include "runtime/animation/animator.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/layers.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"
#include "worlds/common/personalized_animation.h"

namespace {

class VolcanosScene : public LiveWorldScene {
protected:
    void openVolcanos() { openWorld("volcanos", "volcanos", "WorldView/Volcano"); }

    bool runUntilLogged(const std::string& text, int times, double seconds)
    {
        for (double t = 0; t < seconds && log.count(text) < times; t += 0.1) runtime().run(0.1);
        return log.count(text) >= times;
    }

    std::string volcanoState() const { return root_->getComponent<rt::Animator>()->currentState().name; }
};

}  // namespace

TEST_F(VolcanosScene, TheChildrenWakeTheVolcanoOnceAndItComesBackToRest)
{
    openVolcanos();
    EXPECT_TRUE(touchable("Kids"));
    EXPECT_TRUE(part("Kids/Hint/Hand").activeInHierarchy());
    EXPECT_FALSE(part("Mountain/Touch/Hint").activeInHierarchy());
    EXPECT_FALSE(part("cendres").activeSelf());

    touch("Kids");
    ASSERT_TRUE(runUntilLogged("OnVolcanoAction finished...", 1, 4));
    EXPECT_EQ(log.count("On Volcano click in animationManager"), 1);
    EXPECT_FALSE(touchable("Kids"));
    EXPECT_FALSE(touchable("Mountain/Touch")) << "an erupting volcano does not answer";
    EXPECT_FALSE(part("Kids/Hint/Hand").activeInHierarchy());
    EXPECT_TRUE(part("cendres").activeSelf());
    runtime().run(3);
    EXPECT_EQ(part("lava/Flows").getComponent<rt::Animator>()->currentState().name, "Flowing");
    EXPECT_EQ(part("BirdsParent").getComponent<rt::Animator>()->currentState().name, "Away");
    EXPECT_EQ(part("Boy").getComponent<rt::Animator>()->currentState().name, "Watching");

    ASSERT_TRUE(runUntilLogged("OnVolcanoReturnIdle CALLED.", 1, 8));
    runtime().run(4);
    EXPECT_EQ(volcanoState(), "Rest");
    EXPECT_FALSE(part("cendres").activeSelf());
    EXPECT_EQ(part("Boy").getComponent<rt::Animator>()->currentState().name, "Idle");
    EXPECT_EQ(part("lava/Flows").getComponent<rt::Animator>()->currentState().name, "Hidden");
    EXPECT_TRUE(touchable("Mountain/Touch"));
    EXPECT_TRUE(part("Mountain/Touch/Hint").activeInHierarchy());
    EXPECT_FALSE(touchable("Kids")) << "nothing switches the children back on";

    touch("Mountain/Touch");
    ASSERT_TRUE(runUntilLogged("OnVolcanoAction finished...", 2, 4)) << "the volcano erupts again";
    EXPECT_EQ(log.count("On Volcano click in animationManager"), 2);
    EXPECT_EQ(log.count("Play animation..BirdsParent"), 2);
    for (const auto& line : log.lines()) {
        if (line.text.find("AudioController") == std::string::npos) {  // this test has no first scene to play sounds
            EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
        }
    }
}

// The reaction does not look at which state entered: one report per eruption
// means one callback in the whole scene.
TEST_F(VolcanosScene, OnlyTheRumbleReportsItself)
{
    openVolcanos();
    touch("Kids");
    ASSERT_TRUE(runUntilLogged("OnVolcanoReturnIdle CALLED.", 1, 12));
    runtime().run(6);  // the birds back, everything at rest
    EXPECT_EQ(log.count("On State Enter "), 1);
    EXPECT_EQ(log.count("On Volcano click in animationManager"), 1);
}

// With the eruption at its height and again at rest, no two touchable things
// share a spot, and none lies under the header's buttons (on a 16:9 screen: the
// way back at the top left, the games column down the right edge).
TEST_F(VolcanosScene, NoTouchLandsOnTwoThingsOrUnderTheHeader)
{
    openVolcanos();
    const auto check = [this](const char* when, std::size_t expected) {
        SCOPED_TRACE(when);
        std::vector<const rt::Collider2D*> touchables;
        for (const rt::Collider2D* collider :
             runtime().findObject("WorldView")->getComponentsInChildren<rt::Collider2D>())
            if (collider->enabled() && rt::layers::name(collider->layer()) == "World") touchables.push_back(collider);
        EXPECT_EQ(touchables.size(), expected);
        const rt::Bounds2D header[] = {{{-13.7f, 4.8f}, {-10.8f, 7.7f}}, {{10.75f, -4.0f}, {13.7f, 3.4f}}};
        for (std::size_t i = 0; i < touchables.size(); ++i) {
            const rt::Collider2D& a = *touchables[i];
            for (const rt::Bounds2D& button : header)
                EXPECT_FALSE(a.bounds().overlaps(button)) << a.object().name() << " under the header";
            for (std::size_t j = i + 1; j < touchables.size(); ++j)
                EXPECT_FALSE(a.bounds().overlaps(touchables[j]->bounds()))
                    << a.object().name() << " and " << touchables[j]->object().name();
        }
    };
    check("at rest: eight pins, the children, the volcano, the cloud and the goat", 12);
    touch("Kids");
    ASSERT_TRUE(runUntilLogged("OnVolcanoAction finished...", 1, 4));
    check("erupting: the children and the volcano do not answer", 10);
    ASSERT_TRUE(runUntilLogged("OnVolcanoReturnIdle CALLED.", 1, 8));
    runtime().run(4);
    check("at rest again: the volcano answers, the children no more", 11);
}

// A game covers the world by hiding its view; the eruption lies beside it and
// still answers afterwards.
TEST_F(VolcanosScene, AGameOpenedAndClosedLeavesTheVolcanoToErupt)
{
    openVolcanos();
    const auto* games = runtime().findObject("WorldView")->getComponent<GamesController>();
    ASSERT_NE(games, nullptr);
    ASSERT_NE(games->coveredView.get(), nullptr);
    rt::Object& view = *games->coveredView;
    view.setActive(false);
    runtime().run(1);
    view.setActive(true);
    runtime().run(1);
    touch("Kids");
    EXPECT_TRUE(runUntilLogged("OnVolcanoAction finished...", 1, 4));
    EXPECT_EQ(log.count("On Volcano click in animationManager"), 1) << "the rumble is still heard";
    EXPECT_FALSE(touchable("Kids"));
    EXPECT_EQ(part("BirdsParent").getComponent<rt::Animator>()->currentState().name, "FlyAway");
}

// Nothing of the eruption flashes: a picture that appears or disappears (a switch,
// or a jump of its opacity) does so at most three times in any second, however
// its clip loops.
TEST_F(VolcanosScene, NoClipFlashesFasterThanThreeTimesASecond)
{
    const std::filesystem::path folder = std::filesystem::path(ORBILO_RESOURCES) / "Animations" / "Volcanos";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (text.find("<clip") == std::string::npos) continue;
        const std::string path = "Animations/Volcanos/" + entry.path().stem().string();
        const auto clip = rt::animation::library().clip(path);
        ASSERT_NE(clip, nullptr) << path;
        ++clips;
        for (const auto& curve : clip->curves) {
            const std::string& property = curve.property ? curve.property->name : std::string();
            if (property != "active" && property != "opacity") continue;
            std::vector<float> flips;  // when the picture appears or disappears at once
            const auto& keys = curve.curve.keys();
            for (std::size_t i = 1; i < keys.size(); ++i) {
                const float change = std::abs(keys[i].value[0] - keys[i - 1].value[0]);
                const bool sudden = property == "active" || keys[i].time - keys[i - 1].time < 0.2f;
                if (change >= 0.5f && sudden) flips.push_back(keys[i].time);
            }
            if (clip->wrap == rt::animation::Wrap::Loop && !keys.empty() &&
                std::abs(keys.back().value[0] - keys.front().value[0]) >= 0.5f)
                flips.push_back(clip->length);  // the jump back to the start of each loop
            const float seconds = std::max(clip->length, 1.0f);
            EXPECT_LE(static_cast<float>(flips.size()) / seconds, 3.0f) << path << " " << curve.path;
            for (std::size_t i = 3; i < flips.size(); ++i)
                EXPECT_GE(flips[i] - flips[i - 3], 1.0f) << path << " " << curve.path << ": four flips within a second";
        }
    }
    EXPECT_GT(clips, 0) << folder;
}
