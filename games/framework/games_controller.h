// Hosts the mini-games of one world scene, on the same object as its
// WorldSceneController: turns a game name into a running game (its template
// from "Worlds/<world>/Prefabs/<name>", the games HUD, then the game), fades
// it out and destroys it or puts the game-over screen over it, opens the
// games submenus and gives the world back when they close.
#pragma once

#include <string>

#include "core/global_state.h"
#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"
#include "worlds/common/back_step_view.h"

class GameConfig;
class GamesSubmenu;
class WorldSceneController;
namespace rt {
class Object;
}

class GamesController : public rt::Component, public BackStepView {
public:
    rt::Ref<WorldSceneController> sceneController;
    rt::Ref<rt::Object> gameOver;    // the game-over screen shown now
    rt::Ref<rt::Object> gamesHUD;    // made at the first start, kept for the scene's life
    rt::Ref<rt::Object> activeGame;  // the game opened last
    rt::Ref<const rt::Object> gameOverPrefab;
    rt::Ref<rt::Object> regularGamesContainer;  // authored: parent of the games
    rt::Ref<rt::Object> GameOverContainer;      // authored: parent of the game-over screens
    rt::Ref<rt::Object> submenuContainer;       // authored: parent of the submenus
    // Authored, optional: the world's view, which a game covers whole once it has
    // faded in. It is switched off then, so that frames do not draw what nobody
    // sees, and back on as soon as the game starts to close.
    rt::Ref<rt::Object> coveredView;
    rt::Ref<GameConfig> currentGameConfig;

    // The active controller of the loaded scenes, or none with an error logged.
    static GamesController* Instance();
    // Forgets the controller found last (a fresh session).
    static void ResetToDefaults();

    void OpenGame(const std::string& gameName);
    // The game is about to open (its menu item was touched): its template is
    // read now and the pictures of the game and the HUD are asked for at their
    // own size, so that in a window they are made on the raster thread while
    // the item pulses, and the frame that opens the game finds them made. A
    // game that cannot be found is left to OpenGame to report.
    void PrepareGame(const std::string& gameName);
    // False when the game cannot start: its template or its GameConfig is missing.
    bool InstantiateGame(const std::string& gamename);
    void StartGame();
    void ShowGame();
    void UpdateGamesHUD(const std::string& title);
    void ChangeHUDTitleColor(rt::Color color);
    void HideGamesHUD();
    void CloseGame(bool gameOverClosing);
    void CloseAfterFadeOut();
    void DestroyGame();
    void EnableWorld();
    void FadeOut(rt::Object& target, float duration);
    void FadeOutChildren(rt::Object& target, float duration);
    void GameIsOver();
    void LoadSubmenu(const std::string& prefabName);
    void CloseSubmenu();

    // The back key's press belongs to the games while they act on it.
    bool TakeBackStep() override { return backPressTaken_; }

    void onCreate() override;
    void onUpdate() override;
    static void registerType();

private:
    // "Worlds/<current world>/Prefabs/<name>".
    static std::string prefabPath(const std::string& name);
    // The world point of the screen's centre, `depth` beyond the main camera's near plane.
    rt::Vec3 screenCentre(float depth) const;
    void setHeaderButtons(bool active);
    // Puts back what OpenGame changed before the game turned out not to start.
    void undoOpening();
    rt::Sequence coverWorldOnceShown();
    void uncoverWorld();
    void onBackKey();

    struct Before {
        GlobalState globalState;
        bool touchEnabled;
        bool gameInPause;
        bool containerActive;
        bool headerActive;
    };
    Before before_{};
    std::string openTemplate_;  // the template path of the game opened last
    rt::Ref<GamesSubmenu> openSubmenu_;
    bool gameOpen_ = false;  // from a game that started until it is destroyed
    bool closing_ = false;   // a close is under way: further requests wait for it
    bool backPressTaken_ = false;
};
