/*
 * Detects app states that last too long. Each rule pairs a time limit with a test that reads the
 * live components and AppManager's static state and remembers nothing itself. StuckWatch adds the
 * memory: since_ holds, at the same index as the rule, the app time at which it began to hold.
 * check() has to be called regularly with advancing app time, because a lapse between two calls
 * goes unseen.
 */
#include "app/stuck_states.h"

#include <cstdio>

#include "core/app_manager.h"
#include "games/framework/games_controller.h"
#include "navigation/camera_zoom.h"
#include "navigation/game_scene_manager.h"
#include "navigation/world_scene_controller.h"
#include "panels/credits_modal_panel_manager.h"
#include "panels/modal_panel_home.h"
#include "panels/parental_modal_panel_manager.h"
#include "runtime/runtime.h"

namespace {

// Pop-ups and games are made under the world controller's pop-up canvas.
bool popUpShown(rt::Runtime& runtime)
{
    for (WorldSceneController* world : runtime.findAllActive<WorldSceneController>()) {
        const rt::Object* canvas = world->modalPanelCanvas.get();
        if (!canvas || !canvas->activeInHierarchy()) continue;
        for (int i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i)->activeInHierarchy()) return true;
    }
    return false;
}

// An active container with no active child counts as showing nothing, and so does a missing or
// inactive container.
bool anyChildShown(const rt::Ref<rt::Object>& container)
{
    const rt::Object* parent = container.get();
    if (!parent || !parent->activeInHierarchy()) return false;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->activeInHierarchy()) return true;
    return false;
}

// A game, a games menu or a game-over screen in its container; or the HUD
// over a game that is still to be shown.
bool gameShown(rt::Runtime& runtime)
{
    for (GamesController* games : runtime.findAllActive<GamesController>())
        if (anyChildShown(games->regularGamesContainer) || anyChildShown(games->submenuContainer) ||
            anyChildShown(games->GameOverContainer))
            return true;
    // Games share the pop-up canvas, so an active child there counts as a game shown even when the
    // three containers are empty.
    return popUpShown(runtime);
}

bool homePanelShown(rt::Runtime& runtime)
{
    return runtime.findFirstActive<ParentalModalPanelManager>() || runtime.findFirstActive<CreditsModalPanelManager>();
}

// Reads the hosts' own flag, whereas homePanelShown looks for a live panel. The rule using both
// fires when the two disagree.
bool homePanelCountedOpen(rt::Runtime& runtime)
{
    for (ModalPanelHome* host : runtime.findAllActive<ModalPanelHome>())
        if (host->isAnyPanelOPened) return true;
    return false;
}

bool loadingScreenUp(rt::Runtime& runtime)
{
    for (GameSceneManager* manager : runtime.findAllActive<GameSceneManager>())
        if (const rt::Object* loading = manager->loadingContainer.get(); loading && loading->activeInHierarchy())
            return true;
    return false;
}

bool cameraInTransition(rt::Runtime& runtime)
{
    for (CameraZoom* zoom : runtime.findAllActive<CameraZoom>())
        if (zoom->zooming || zoom->fading) return true;
    return false;
}

}  // namespace

const std::vector<StuckRule>& stuckRules()
{
    // Built on the first call and kept. Each StuckWatch copies the list by default, so its rules
    // and start times stay its own.
    static const std::vector<StuckRule> rules{
        {"AppManager.globalState at PopUpOpen with no pop-up shown", 10,
         [](rt::Runtime& r) { return AppManager::globalState == GlobalState::PopUpOpen && !popUpShown(r); }},
        {"AppManager.globalState at GameOpen with no game shown", 10,
         [](rt::Runtime& r) { return AppManager::globalState == GlobalState::GameOpen && !gameShown(r); }},
        {"a home panel counted open with none shown", 10,
         [](rt::Runtime& r) { return homePanelCountedOpen(r) && !homePanelShown(r); }},
        {"the loading screen up", 20, loadingScreenUp},
        {"a camera transition under way", 20, cameraInTransition},
        {"no world scene loaded", 20, [](rt::Runtime& r) { return r.loadedSceneCount() < 2; }},
        {"touches off with nothing open (AppManager.touchEnabled false, globalState None)", 30,
         [](rt::Runtime&) { return !AppManager::touchEnabled && AppManager::globalState == GlobalState::None; }},
    };
    return rules;
}

std::optional<std::string> StuckWatch::check(rt::Runtime& runtime, double appSeconds)
{
    // With a limit of 10, a rule first seen to hold at 5.0 passes at 15.0, since the limit must be
    // exceeded, and is reported at 15.1 as "for 10.1 s". The first rule over its limit in list
    // order ends the call, and its start time stays, so it is reported again while it goes on
    // holding.
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        if (!rules_[i].holds(runtime)) {
            // One check at which the rule does not hold restarts its time from nothing, so only an
            // unbroken stretch counts.
            since_[i].reset();
            continue;
        }
        if (!since_[i]) since_[i] = appSeconds;
        if (appSeconds - *since_[i] > rules_[i].limitSeconds) {
            char held[32];
            std::snprintf(held, sizeof held, "%.1f", appSeconds - *since_[i]);
            return rules_[i].state + " for " + held + " s";
        }
    }
    return std::nullopt;
}
