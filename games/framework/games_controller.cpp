/*
 * Runs one game at a time. OpenGame saves the world's state, InstantiateGame makes the game
 * inactive, StartGame brings up the HUD and ShowGame switches the game on. An ordinary close fades
 * the game out and ends in CloseAfterFadeOut, which destroys it, gives the world back unless a
 * submenu lies beneath, and sends OnGameIsClosed. gameOpen_ turns away a second opening and
 * closing_ a second fade, while openSubmenu_ remembers the menu a game was launched from. The
 * touch, pause and global state in AppManager is shared with the HUD and the world, so each path
 * that takes it must also give it back.
 */
#include "games/framework/games_controller.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "core/world.h"
#include "games/framework/game_config.h"
#include "games/framework/game_fades.h"
#include "games/framework/game_over.h"
#include "games/framework/games_hud_manager.h"
#include "games/framework/games_submenu.h"
#include "localisation/language_manager.h"
#include "navigation/world_scene_controller.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/services/analytics.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"

namespace {
// Filled by the first Instance() call that finds a controller, and reused until it tests empty or
// ResetToDefaults() clears it.
rt::Ref<GamesController> gGamesController;

// Accepts an empty reference, so optional fields such as coveredView can be passed without a test.
void setActive(const rt::Ref<rt::Object>& object, bool active)
{
    if (rt::Object* o = object.get()) o->setActive(active);
}

// Null both before the HUD is made and when the object lacks the component, so callers need a
// single test.
GamesHUDManager* hudOf(const rt::Ref<rt::Object>& hud)
{
    rt::Object* o = hud.get();
    return o ? o->getComponent<GamesHUDManager>() : nullptr;
}
}  // namespace

// A failed search is not remembered: the next call searches, and logs, again. Callers must be
// ready for null.
GamesController* GamesController::Instance()
{
    if (!gGamesController) {
        gGamesController = rt::runtime().findFirstActive<GamesController>();
        if (!gGamesController) rt::log::error("One active GamesController must exist on a scene object of the scene");
    }
    return gGamesController.get();
}

void GamesController::ResetToDefaults() { gGamesController = nullptr; }

void GamesController::onCreate()
{
    sceneController = object().getComponent<WorldSceneController>();
    if (!GameOverContainer) rt::log::error("Where To Load Game Over cannot be null. Fix it in GamesController!");
}

// In a world named "sea", the name "shells" gives "Worlds/sea/Prefabs/shells". Without a current
// world the middle part is empty.
std::string GamesController::prefabPath(const std::string& name)
{
    const World* world = WorldsManager::GetCurrentWorld();
    return "Worlds/" + (world ? world->name : std::string()) + "/Prefabs/" + name;
}

// Games and submenus are placed with depth 0, the game-over screen with depth 10. Without a camera
// the result is a default point, not an error.
rt::Vec3 GamesController::screenCentre(float depth) const
{
    rt::Camera* camera = sceneController ? sceneController->mainCamera() : rt::Camera::main();
    if (!camera) return {};
    // Integer division: a 1025 x 769 screen gives 512 and 384.
    const rt::Runtime& runtime = rt::runtime();
    // Whole pixels: the centre of an odd-sized screen is the pixel left of and below the middle.
    const int halfWidth = runtime.screenWidth() / 2, halfHeight = runtime.screenHeight() / 2;
    // The third value is a distance from the camera: a near plane at 0.3 and a depth of 10 ask for
    // the point 10.3 away.
    return camera->screenToWorld({float(halfWidth), float(halfHeight), camera->nearClipPlane + depth});
}

void GamesController::setHeaderButtons(bool active)
{
    if (WorldSceneController* scene = sceneController.get()) setActive(scene->headerButtons, active);
}

namespace {
// Asks for the natural raster of every picture the tree's sprites and images show.
void requestPicturesUnder(const rt::Object& root)
{
    // The walk tests no active flag, so pictures on switched-off parts of a template are asked for
    // as well.
    for (const rt::SpriteRenderer* sprite : root.getComponents<rt::SpriteRenderer>())
        if (sprite->picture) sprite->picture->requestNaturalRaster();
    for (const rt::UiImage* image : root.getComponents<rt::UiImage>())
        if (const rt::PictureRef& picture = image->picture()) picture->requestNaturalRaster();
    for (int i = 0; i < root.childCount(); ++i) requestPicturesUnder(*root.child(i));
}
}  // namespace

void GamesController::PrepareGame(const std::string& gameName)
{
    if (gameName.empty() || gameOpen_) return;
    if (const rt::Object* prefab = rt::runtime().resources().loadTemplate(prefabPath(gameName), rt::IfMissing::Quiet))
        requestPicturesUnder(*prefab);
    // Empty until the first StartGame has made the HUD, so before the first game only the game's
    // own pictures are requested.
    if (const rt::Object* hud = gamesHUD.get()) requestPicturesUnder(*hud);
}

void GamesController::OpenGame(const std::string& gameName)
{
    if (gameName.empty()) {
        rt::log::error("gameName is null or empty! This way, we cannot open the game...");
        return;
    }
    if (gameOpen_) {
        rt::log::warning("The game " + gameName + " is not opened: " +
                         (activeGame ? activeGame->name() : std::string("another game")) + " is still open");
        return;
    }
    const rt::Object* header = sceneController ? sceneController->headerButtons.get() : nullptr;
    // The snapshot has to come before the assignments below and before InstantiateGame, which sets
    // the pause and hides the container; taken later, undoOpening would restore the changed
    // values.
    before_ = {.globalState = AppManager::globalState,
               .touchEnabled = AppManager::touchEnabled,
               .gameInPause = AppManager::gameInPause,
               .containerActive = regularGamesContainer && regularGamesContainer->activeSelf(),
               .headerActive = header && header->activeSelf()};
    AppManager::globalState = GlobalState::GameOpen;
    AppManager::touchEnabled = false;
    if (!InstantiateGame(gameName)) {
        undoOpening();
        return;
    }
    // Raised before StartGame, because CloseGame and CloseAfterFadeOut ignore requests while it is
    // false and the covering sequence tests it too.
    gameOpen_ = true;
    StartGame();
}

// Works for each way InstantiateGame can fail: activeGame is empty if no object was made, and set
// if the object turned out to have no GameConfig.
void GamesController::undoOpening()
{
    if (rt::Object* game = activeGame.get()) rt::runtime().destroy(*game);
    activeGame = nullptr;
    currentGameConfig = nullptr;
    // Saved values are put back rather than fixed ones: over a submenu, touch was already off and
    // the header hidden, and both must stay so when the launch fails.
    AppManager::globalState = before_.globalState;
    AppManager::touchEnabled = before_.touchEnabled;
    AppManager::gameInPause = before_.gameInPause;
    setActive(regularGamesContainer, before_.containerActive);
    setHeaderButtons(before_.headerActive);
    // A submenu that launched the game takes touches again.
    if (GamesSubmenu* submenu = openSubmenu_.get()) submenu->OnGameClosed();
}

// On false the caller must run undoOpening, since the pause, the container and perhaps activeGame
// have changed by then.
bool GamesController::InstantiateGame(const std::string& gamename)
{
    // Holds until the HUD releases it, in ActivateGame for a game without a pop-up or in
    // CloseInstructions for one with it.
    AppManager::gameInPause = true;
    setActive(regularGamesContainer, false);
    const std::string path = prefabPath(gamename);
    const rt::Object* prefab = rt::runtime().resources().loadTemplate(path, rt::IfMissing::Quiet);
    if (!prefab) {
        rt::log::error("We are looking for prefab: " + path);
        return false;
    }
    if (!regularGamesContainer)
        rt::log::error("The GamesController on " + object().name() + " has no regularGamesContainer; " + gamename +
                       " is made as a root object");
    // Made straight under the inactive container, so that a template stored
    // active runs nothing before ShowGame.
    rt::Object* game = rt::runtime().instantiate(*prefab, regularGamesContainer.get(), rt::KeepWorld::Yes);
    if (!game) return false;
    // Recorded before the GameConfig check, so that undoOpening can find and destroy an object
    // that fails it.
    activeGame = game;
    game->setName(gamename);
    // The game's own flag must be off too: StartGame switches the container on at its end, while
    // ShowGame may still be two seconds away.
    game->setActive(false);
    currentGameConfig = game->getComponent<GameConfig>();
    GameConfig* config = currentGameConfig.get();
    if (!config) {
        rt::log::error("There is no GameConfig element attached to gamePrefab. Fix it, is your job!");
        return false;
    }
    openTemplate_ = path;
    // A game opened over a submenu was launched from it, whatever its template
    // says: one template serves both a game button of the world and a menu.
    if (openSubmenu_) config->hasSubmenu = true;
    if (!config->resetCameraPostion) game->setPosition(screenCentre(0));
    // The id selects both the instruction text and the voice-over, so a game "shells" without an
    // id uses "shells" for the two.
    if (config->instructionsIdXML.empty()) config->instructionsIdXML = gamename;
    const World* world = WorldsManager::GetCurrentWorld();
    // Reported only once the game has its config; "shells" in the world "sea" is sent as
    // "sea_shells".
    rt::runtime().analytics().send("LoadGame", {{"GameName", (world ? world->name : std::string()) + "_" + gamename}});
    return true;
}

void GamesController::StartGame()
{
    GameConfig* config = currentGameConfig.get();
    if (!config) return;
    setHeaderButtons(false);
    // The text must be stored before ActivateGame below, which copies it into the header or the
    // pop-up.
    if (config->showHeaderText || config->showPopUp) {
        config->instructions =
            LanguageManager::GetText(LanguageManager::XmlSource::games, "Instructions", config->instructionsIdXML);
        AudioManager::PlayVoiceOver(config->instructionsIdXML, 1);
    }
    rt::Object* canvas = sceneController ? sceneController->modalPanelCanvas.get() : nullptr;
    // The HUD lives under the modal-panel canvas, which the world keeps hidden until a panel needs it.
    if (canvas && !canvas->activeSelf()) canvas->setActive(true);
    // Made once and reused by later games. The canvas is switched on beforehand because the HUD
    // finds its controller in onEnable, and ActivateGame reads the game's config through that
    // controller.
    if (!gamesHUD)
        if (const rt::Object* prefab = rt::runtime().resources().loadTemplate(AppPreferences::prefagGamesHUD))
            gamesHUD = rt::runtime().instantiate(*prefab, canvas, rt::KeepWorld::No);
    if (GamesHUDManager* hud = hudOf(gamesHUD)) {
        hud->ActivateGame();
    } else {
        // Nothing could release the pause: the game is played without its HUD.
        rt::log::error("The games HUD \"" + AppPreferences::prefagGamesHUD +
                       "\" is missing or has no GamesHUDManager; the game starts without it");
        AppManager::gameInPause = false;
    }
    // With a pop-up the game appears two seconds later, behind the instructions and still paused.
    // The delayed call goes by name so that CloseGame can cancel it.
    if (config->showPopUp)
        invoke("ShowGame", 2);
    else
        ShowGame();
    // Comes last: without a pop-up ShowGame has already set the game's own flag, and the game
    // becomes active in the scene only here, with the HUD in place.
    setActive(regularGamesContainer, true);
}

void GamesController::ShowGame()
{
    setActive(activeGame, true);
    if (coveredView) startSequence("coverWorldOnceShown", coverWorldOnceShown());
}

rt::Sequence GamesController::coverWorldOnceShown()
{
    co_await rt::seconds(AppPreferences::fadeInTime);
    // Tested again after the wait, since the game may have begun to close meanwhile and the view
    // must then stay on.
    if (gameOpen_ && !closing_) setActive(coveredView, false);
}

// Stopping the sequence matters even though it tests closing_: a custom close leaves that flag
// false, and a pending wait would switch the view off again.
void GamesController::uncoverWorld()
{
    stopSequence("coverWorldOnceShown");
    setActive(coveredView, true);
}

void GamesController::UpdateGamesHUD(const std::string& title)
{
    if (GamesHUDManager* hud = hudOf(gamesHUD))
        if (rt::TextLabel* label = hud->title.get()) label->setText(title);
}

void GamesController::ChangeHUDTitleColor(rt::Color color)
{
    if (GamesHUDManager* hud = hudOf(gamesHUD))
        if (rt::TextLabel* label = hud->title.get()) label->setColor(color);
}

void GamesController::HideGamesHUD() { setActive(gamesHUD, false); }

// With true, the finished game is closed at once without a fade. With false, the call only starts
// the close, and the game lives on until the fade has ended.
void GamesController::CloseGame(bool gameOverClosing)
{
    if (gameOverClosing) {
        CloseAfterFadeOut();
        return;
    }
    if (!gameOpen_ || closing_) return;
    HideGamesHUD();
    GameConfig* config = currentGameConfig.get();
    // Done before the fade, so that the world is already visible behind the game as it becomes
    // transparent.
    uncoverWorld();
    // Such a game handles its own ending: it gets the message, nothing fades here, and gameOpen_
    // stays true until CloseAfterFadeOut or DestroyGame is called.
    if (config && config->customClose) {
        rt::log::info("Sending ColseGameCustom message");
        if (rt::Object* game = activeGame.get()) game->sendMessage("CloseGameCustom");
        rt::runtime().messages().send({.name = Messages::CloseGameCustom, .sender = rt::Ref<rt::Entity>(this)});
        return;
    }
    closing_ = true;
    // Closed during the instructions: the game must not appear while it fades.
    cancelInvoke("ShowGame");
    if (rt::Object* game = activeGame.get())
        FadeOut(*game, AppPreferences::fadeOutTimePopUps);
    else
        CloseAfterFadeOut();
    if (WorldSceneController* scene = sceneController.get())
        if (rt::Object* canvas = scene->modalPanelCanvas.get())
            FadeOutChildren(*canvas, AppPreferences::fadeOutTimePopUps);
}

// The children fade without a callback; only the fade of the target itself ends in
// CloseAfterFadeOut, so one call closes the game once.
void GamesController::FadeOut(rt::Object& target, float duration)
{
    FadeOutChildren(target, duration);
    rt::Ref<GamesController> self(this);
    // Captures a handle instead of this, because the controller may be gone by the time the fade
    // ends.
    gameFades::fade(target, 1, 0, duration, [self] {
        if (GamesController* controller = self.get()) controller->CloseAfterFadeOut();
    });
}

void GamesController::FadeOutChildren(rt::Object& target, float duration)
{
    gameFades::fadeChildren(target, 1, 0, duration);
}

void GamesController::DestroyGame()
{
    HideGamesHUD();
    int destroyed = 0;
    if (rt::Object* container = regularGamesContainer.get())
        for (int i = 0; i < container->childCount(); ++i) {
            rt::Object& game = *container->child(i);
            game.setActive(false);
            rt::runtime().destroy(game);
            ++destroyed;
        }
    // From here OpenGame accepts a new game. currentGameConfig is left alone because
    // CloseAfterFadeOut still consults it.
    gameOpen_ = false;
    closing_ = false;
    activeGame = nullptr;
    uncoverWorld();
    if (destroyed > 0) {
        // The game's template goes too, with the pictures and sounds only it held.
        rt::runtime().resources().releaseTemplate(openTemplate_);
        rt::runtime().releaseUnusedResourcesAtEndOfFrame();
    }
}

void GamesController::CloseAfterFadeOut()
{
    if (!gameOpen_) return;  // the game has already been closed (a fade and the game-over screen both ending)
    DestroyGame();
    // Otherwise the back key would go on addressing the finished screen instead of what lies below
    // it.
    gameOver = nullptr;
    GameConfig* config = currentGameConfig.get();
    // Over a submenu the world stays disabled; CloseSubmenu enables it later.
    if (!config || !config->hasSubmenu) EnableWorld();
    rt::log::info("Sending OnGameIsClosed");
    // Sent last, so a listener finds the flags cleared and may open the next game straight away.
    rt::runtime().messages().send({.name = Messages::OnGameIsClosed, .sender = rt::Ref<rt::Entity>(this)});
}

void GamesController::EnableWorld()
{
    if (WorldSceneController* scene = sceneController.get()) scene->EnableWorld();
}

// The game stays open beneath the screen: gameOpen_ is cleared only when the close goes through
// DestroyGame.
void GamesController::GameIsOver()
{
    HideGamesHUD();
    // Loaded for the first finished game and kept for the later ones.
    if (!gameOverPrefab) gameOverPrefab = rt::runtime().resources().loadTemplate(AppPreferences::prefabGameOver);
    const rt::Object* prefab = gameOverPrefab.get();
    rt::Object* screen =
        prefab ? rt::runtime().instantiate(*prefab, GameOverContainer.get(), rt::KeepWorld::No) : nullptr;
    if (!screen) {
        // No screen would ever close the finished game: close it as the screen would.
        rt::log::error("The game-over screen \"" + AppPreferences::prefabGameOver +
                       "\" cannot be shown; the finished game closes at once");
        CloseGame(true);
        return;
    }
    gameOver = screen;
    screen->setPosition(screenCentre(10));
    if (!screen->activeSelf()) screen->setActive(true);
}

// Takes no snapshot as OpenGame does, and changes shared state only after the menu has proved
// usable, so the early returns have nothing to restore.
void GamesController::LoadSubmenu(const std::string& prefabName)
{
    const std::string path = prefabPath(prefabName);
    const rt::Object* prefab = rt::runtime().resources().loadTemplate(path, rt::IfMissing::Quiet);
    if (!prefab) {
        rt::log::error("We are looking for prefab: " + path);
        return;
    }
    rt::Object* menu = rt::runtime().instantiate(*prefab, submenuContainer.get(), rt::KeepWorld::Yes);
    if (!menu) return;
    auto* submenu = menu->getComponent<GamesSubmenu>();
    if (!submenu) {
        // Nothing could close it again, and the world would stay untouchable under it.
        rt::log::error("The submenu " + path + " has no GamesSubmenu; it is not opened");
        rt::runtime().destroy(*menu);
        return;
    }
    if (!submenu->resetCameraPostion) menu->setPosition(screenCentre(0));
    menu->setActive(true);
    submenu->gamesController = this;
    // While this is set, InstantiateGame marks each new game as having a submenu, which keeps the
    // world disabled after that game closes.
    openSubmenu_ = submenu;
    setHeaderButtons(false);
    AppManager::touchEnabled = false;
    // Also lets onUpdate handle the back key while no game is open.
    AppManager::globalState = GlobalState::GameOpen;
}

// Forgets the menu without destroying it. The reference is cleared first, so a game opened by a
// listener of the message does not count as launched from the menu.
void GamesController::CloseSubmenu()
{
    openSubmenu_ = nullptr;
    EnableWorld();
    rt::log::info("Sending OnSubmenuIsClosed");
    rt::runtime().messages().send({.name = Messages::OnSubmenuIsClosed, .sender = rt::Ref<rt::Entity>(this)});
}

void GamesController::onUpdate()
{
    if (!rt::runtime().input().backKeyHeld()) {
        backPressTaken_ = false;
        return;
    }
    // Outside GameOpen the press is not taken, and TakeBackStep reports false. Of a press held for
    // 40 frames, the first acts and the other 39 return here.
    if (AppManager::globalState != GlobalState::GameOpen || backPressTaken_) return;
    // One press, one step back: a held key does not close what opens under it.
    backPressTaken_ = true;
    onBackKey();
}

// Goes from the top layer down and stops at the first one open: the game-over screen, then the
// game, then the submenu.
void GamesController::onBackKey()
{
    if (rt::Object* screen = gameOver.get()) {
        if (auto* over = screen->getComponent<GameOver>()) over->CloseMe();
        return;
    }
    if (gameOpen_) {
        // As the HUD's close button: the voice-over stops and the world's music comes back.
        if (GamesHUDManager* hud = hudOf(gamesHUD); hud && hud->object().activeInHierarchy())
            hud->CloseGame();
        else
            CloseGame(false);
        return;
    }
    // Only a submenu is open: the key does what its back button does.
    if (GamesSubmenu* submenu = openSubmenu_.get()) submenu->CloseButton();
}

// "ShowGame" is also the name StartGame passes to invoke() and CloseGame to cancelInvoke(); keep
// these strings equal.
void GamesController::registerType()
{
    rt::TypeBuilder<GamesController>("GamesController")
        .field("regularGamesContainer", &GamesController::regularGamesContainer)
        .field("GameOverContainer", &GamesController::GameOverContainer)
        .field("submenuContainer", &GamesController::submenuContainer)
        .field("coveredView", &GamesController::coveredView)
        .method("OpenGame", &GamesController::OpenGame)
        .method("PrepareGame", &GamesController::PrepareGame)
        .method("ShowGame", &GamesController::ShowGame)
        .method("UpdateGamesHUD", &GamesController::UpdateGamesHUD)
        .method("HideGamesHUD", &GamesController::HideGamesHUD)
        .method("CloseGame", &GamesController::CloseGame)
        .method("CloseAfterFadeOut", &GamesController::CloseAfterFadeOut)
        .method("DestroyGame", &GamesController::DestroyGame)
        .method("EnableWorld", &GamesController::EnableWorld)
        .method("GameIsOver", &GamesController::GameIsOver)
        .method("LoadSubmenu", &GamesController::LoadSubmenu)
        .method("CloseSubmenu", &GamesController::CloseSubmenu);
}
