/*
 * Brings up the home canvas in a configured app and drives its panel host, ModalPanelHome, with
 * taps, back key events and calls by name. The credits panel is opened through the parental gate
 * and closed in three ways, and log lines and analytics events show that each opening and closing
 * happened once. Other tests fade the credits button and load the earth scene to follow its modal
 * canvas to the world controller. The host comes from a static Instance(), so the canvas is
 * instantiated and stepped before it is asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "configured_app.h"
#include "core/app_manager.h"
#include "navigation/world_scene_controller.h"
#include "panels/credits_modal_panel_manager.h"
#include "panels/modal_panel_canvas.h"
#include "panels/modal_panel_home.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/input/input.h"
#include "runtime/objects/scene.h"
#include "runtime/register_types.h"
#include "runtime/resources/resources.h"
#include "runtime/resources/scene_source.h"
#include "runtime/services/analytics.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "transitions/fade_in_fade_out.h"

namespace {

constexpr int kFramesPerSecond = 60;

// The home's canvas as the home scene places it, with its panel host, and
// the effects player that the panels' sounds go to.
class HomePanels : public ConfiguredApp {
protected:
    void SetUp() override
    {
        ConfiguredApp::SetUp();
        audioController->effectButtonBackOrClose = rt::AudioClip::load("Audio/Effects/back");

        const rt::Object* canvas = runtime().resources().loadTemplate("Prefabs/Canvas/HomeCanvas");
        ASSERT_NE(canvas, nullptr);
        runtime().instantiate(*canvas);
        runtime().step();
        host = ModalPanelHome::Instance();
        ASSERT_NE(host, nullptr);
        AppManager::touchEnabled = true;  // as the home is once it has come up
    }

    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime().step();
    }
    // The press and the release go into separate frames, so the button sees a full tap at its
    // centre.
    void tap(const rt::Object& element)
    {
        const rt::Vec2 at = element.getComponent<rt::RectTransform>()->screenRect().center();
        runtime().input().queue(rt::InputEvent::touchDown(0, at));
        runtime().step();
        runtime().input().queue(rt::InputEvent::touchUp(0, at));
        runtime().step();
    }
    // Compares whole lines, so a panel that closes twice gives 2 here and not just a match.
    int logCount(const std::string& text) const
    {
        int n = 0;
        for (const auto& line : log.lines()) n += line.text == text;
        return n;
    }

    ModalPanelHome* host = nullptr;
};

enum class CloseWay { Button, BackKeyHeld, ByName };

TEST_F(HomePanels, CreditsReportTheirOpeningAndCloseOnceWhicheverWayTheyAreClosed)
{
    const struct {
        CloseWay close;
        const char* name;
    } ways[] = {{CloseWay::Button, "close button"},
                {CloseWay::BackKeyHeld, "back key held for three frames"},
                {CloseWay::ByName, "by name from content"}};
    // All three ways run on the same host, so each must also leave it able to open the panel
    // again. The log is emptied per round, but analytics events pile up and are counted from
    // eventsBefore.
    for (const auto& way : ways) {
        log.clear();
        const std::size_t eventsBefore = runtime().analytics().events().size();
        // The gate is first told what it guards and then reported as passed, without typing the
        // sum; the order of the two calls matters.
        host->ShowParental("credits");
        host->ParentalOK();
        steps(1);
        rt::Object* panel = runtime().findObject("CreditsCanvas");
        ASSERT_NE(panel, nullptr) << way.name;
        ASSERT_EQ(runtime().analytics().events().size(), eventsBefore + 1) << way.name;
        EXPECT_EQ(runtime().analytics().events().back(), (rt::AnalyticsEvent{"OpenCredits", {}})) << way.name;
        EXPECT_TRUE(host->IsAnyPanelOpened()) << way.name;

        switch (way.close) {
        case CloseWay::Button: tap(*panel->findChild("Panel/CloseButton")); break;
        case CloseWay::BackKeyHeld:
            // The key stays down for three frames, so a handler that acted on every frame it is
            // held would log the close more than once.
            runtime().input().queue(rt::InputEvent::backDown());
            steps(3);
            runtime().input().queue(rt::InputEvent::backUp());
            steps(1);
            break;
        case CloseWay::ByName:
            EXPECT_TRUE(panel->findChild("Panel")->sendMessage("CloseMe"));
            steps(1);
            break;
        }
        EXPECT_EQ(runtime().findObject("CreditsCanvas"), nullptr) << way.name;
        EXPECT_FALSE(host->IsAnyPanelOpened()) << way.name;
        EXPECT_EQ(logCount("close button credits Modal pressed"), 1) << way.name;
        EXPECT_EQ(runtime().analytics().events().size(), eventsBefore + 1) << way.name << ": closing reports nothing";
    }
}

TEST_F(HomePanels, CreditsButtonFadesOutUntouchableAndBackIn)
{
    ASSERT_NE(host->buttonCredits.get(), nullptr) << "the home canvas wires its information button";
    rt::Object& button = host->buttonCredits->object();
    auto* image = button.getComponent<rt::UiImage>();
    EXPECT_FLOAT_EQ(image->opacity(), 1) << "there from the start, without a fade";

    host->HideCreditsButton();
    // Opacity falls evenly over 0.5 s or 30 frames, so 15 frames leave one half.
    steps(kFramesPerSecond / 4);
    EXPECT_NEAR(image->opacity(), 0.5f, 0.02f) << "halfway through 0.5 s";
    steps(kFramesPerSecond / 4);
    EXPECT_FLOAT_EQ(image->opacity(), 0);
    EXPECT_TRUE(button.activeSelf()) << "hidden, not switched off";
    EXPECT_FALSE(button.getComponent<rt::Button>()->interactable);

    host->ShoCreditsButton();
    EXPECT_TRUE(button.getComponent<rt::Button>()->interactable);
    // 60 * 3 / 2 is 90 frames, or 1.5 s. The multiplication comes first, since 3 / 2 alone would
    // be cut to 1 in whole numbers.
    steps(kFramesPerSecond * 3 / 2);
    EXPECT_FLOAT_EQ(image->opacity(), 1) << "fades back in over the component's 1.5 s";

    button.setActive(false);
    host->ShoCreditsButton();
    EXPECT_TRUE(button.activeSelf()) << "an inactive button is switched on";
}

TEST_F(HomePanels, EarthModalCanvasLeadsToTheWorldController)
{
    // The source must be installed before the load, which looks "earth" up through it.
    rt::installSceneSource(runtime());
    rt::Scene* earth = runtime().loadSceneAtOnce("earth");
    ASSERT_NE(earth, nullptr);
    rt::Object* canvas = earth->findRoot("ModalPanelCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* marker = canvas->getComponent<ModalPanelCanvas>();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->sceneController.get(), nullptr);
    EXPECT_NE(marker->sceneController->getComponent<WorldSceneController>(), nullptr);
}

}  // namespace
