/*
 * Drives a GamesController through a scene built in code and checks which objects are active,
 * which messages went out, what was logged and at which frame. A test calls go() to activate the
 * world and run one frame, opens a game or submenu, then advances time by hand at 60 frames a
 * second, so a delay can be pinned to an exact frame. AppManager's state is static and shared by
 * the controller and the world, so many tests end by checking that it was given back. Checks that
 * something was destroyed come after at least one further step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/audio_controller.h"
#include "games/framework/game_over.h"
#include "games/framework/games.h"
#include "games/framework/games_controller_custom.h"
#include "games/framework/games_submenu.h"
#include "games_fixture.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/rendering/picture.h"
#include "runtime/resources/resources.h"
#include "runtime/services/analytics.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text_label.h"

namespace {

// What must be as it was before OpenGame, once a game turns out not to start.
void expectWorldGivenBack(const GamesWorld& t, const rt::Object& header, const rt::Object& container)
{
    // State and touches are separate switches: the world is usable again only when both are back,
    // so neither check stands in for the other.
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
    EXPECT_TRUE(header.activeSelf());
    EXPECT_TRUE(container.activeSelf());
    (void)t;
}

}  // namespace

// The two delays run from the same moment, not one after the other. The game shows at frame 120
// and the pop-up closes at frame 480, which is 120 plus the 360 frames stepped afterwards, so the
// player sees the paused game behind the instructions for six seconds.
TEST_F(GamesWorld, AGameWithInstructionsIsShownTwoSecondsAfterTheHudAndPausedUntilTheyClose)
{
    go();
    controller->OpenGame("tiny_puzzle");
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(AppManager::globalState, GlobalState::GameOpen);
    EXPECT_FALSE(AppManager::touchEnabled);
    EXPECT_FALSE(header->activeSelf());
    ASSERT_NE(hud(), nullptr);
    // The fixture leaves the modal canvas inactive, so this holds only if opening a game also
    // switches the canvas on. Checking activeSelf would miss a HUD hidden by its parent.
    EXPECT_TRUE(hud()->object().activeInHierarchy());
    EXPECT_TRUE(hud()->popup->activeSelf());
    EXPECT_EQ(hud()->textPopUp->text(), "Put the pieces in their places.");
    EXPECT_TRUE(gamesContainer->activeSelf());

    // The instance has existed since OpenGame returned; only its activation waits. Stopping at
    // frame 119 and then taking one more step fails on a delay that is a single frame too short or
    // too long.
    steps(2 * kFramesPerSecond - 1);
    EXPECT_FALSE(game()->activeSelf()) << "not before 2 s";
    EXPECT_FALSE(sawMessage(Messages::GameOpened)) << "a template stored active runs nothing before it is shown";
    steps(1);
    EXPECT_TRUE(game()->activeInHierarchy()) << "at 2 s";
    EXPECT_TRUE(sawMessage(Messages::GameOpened));
    EXPECT_TRUE(AppManager::gameInPause) << "the instructions are still up";

    steps(6 * kFramesPerSecond - 1);
    EXPECT_TRUE(AppManager::gameInPause) << "the pop-up stays 8 s";
    steps(1);
    EXPECT_FALSE(AppManager::gameInPause);
    EXPECT_FALSE(hud()->popup->activeSelf());
    EXPECT_TRUE(log.contains("Close PopUp"));
    EXPECT_TRUE(sawMessage(Messages::OnCloseInstructions));
}

TEST_F(GamesWorld, AGameWithoutInstructionsIsPlayableInTheFrameItOpens)
{
    go();
    // No step follows this call before the checks, so the game must be shown and unpaused inside
    // OpenGame itself, not by a timer that happens to be short.
    controller->OpenGame("quick_puzzle");
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->activeInHierarchy());
    EXPECT_FALSE(AppManager::gameInPause);
    EXPECT_FALSE(hud()->popup->activeSelf());
    EXPECT_EQ(hud()->title->text(), "") << "no header text asked for";
}

TEST_F(GamesWorld, OpeningReportsTheGameToAnalytics)
{
    go();
    controller->OpenGame("quick_puzzle");
    const std::vector<rt::AnalyticsEvent>& events = runtime().analytics().events();
    ASSERT_FALSE(events.empty());
    // The reported name is the current world's name, an underscore and the game's name: the
    // fixture's world is "fixture", so quick_puzzle becomes fixture_quick_puzzle. Only the last
    // event is compared, which leaves room for events sent earlier.
    EXPECT_EQ(events.back(), (rt::AnalyticsEvent{"LoadGame", {{"GameName", "fixture_quick_puzzle"}}}));
}

TEST_F(GamesWorld, TheGameIsCentredOnTheScreenUnlessItKeepsItsPlace)
{
    // The camera is moved off the origin so that a centred game and one left at its template's
    // place give different answers: x is 4 for the first and 0 for the second.
    rt::Camera::main()->object().setLocalPosition({4, 2, -10});
    go();
    controller->OpenGame("tiny_puzzle");
    EXPECT_NEAR(game()->position().x, 4, 1e-4);
    EXPECT_NEAR(game()->position().y, 2, 1e-4);
    controller->DestroyGame();
    steps(1);
    // The state is set by hand because DestroyGame is called here directly, outside the usual
    // close, and the second open should start from an idle world.
    AppManager::globalState = GlobalState::None;
    controller->OpenGame("quick_puzzle");
    EXPECT_NEAR(game()->position().x, 0, 1e-4) << "resetCameraPostion keeps the template's place";
}

// OpenGame that cannot start a game puts back everything it changed, and the
// world takes touches again.
TEST_F(GamesWorld, AGameThatCannotStartLeavesTheWorldAsItWas)
{
    struct Case {
        const char* name;
        const char* game;
        const char* error;
    };
    // The cases fail at successively later points: before a template is looked for, when none is
    // found, and once an instance exists but has no GameConfig. The last one has the most to undo,
    // since a child has already been put in the container.
    const Case cases[] = {
        {"no name", "", "gameName is null or empty! This way, we cannot open the game..."},
        {"no template", "nowhere", "We are looking for prefab: Worlds/fixture/Prefabs/nowhere"},
        {"no GameConfig", "no_config", "There is no GameConfig element attached to gamePrefab. Fix it, is your job!"},
    };
    go();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pause, log and messages carry over from one case to the next. Without clearing them, an
        // earlier case's error or pause could decide the result of this one.
        AppManager::gameInPause = false;
        log.clear();
        messages.clear();
        controller->OpenGame(c.game);
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, c.error));
        expectWorldGivenBack(*this, *header, *gamesContainer);
        EXPECT_FALSE(AppManager::gameInPause);
        steps(1);
        EXPECT_EQ(gamesContainer->childCount(), 0) << "the half-made instance is gone";
        EXPECT_EQ(controller->gamesHUD.get(), nullptr) << "no HUD for a game that never started";
        // Flags alone could look right while touches still go nowhere, so a real tap on the pin is
        // sent through the input queue. The tap opens the pin, which is why state and touches are
        // reset below.
        tap(screenOf(rock->position()));
        EXPECT_TRUE(log.contains("WorldView Touched Pin opening Pin: rock")) << "the world's pin takes the touch";
        AppManager::globalState = GlobalState::None;  // the fixture has no pop-up to close
        AppManager::touchEnabled = true;
    }
    controller->OpenGame("quick_puzzle");
    EXPECT_NE(game(), nullptr) << "a good game still opens afterwards";
}

TEST_F(GamesWorld, ClosingFromTheHudFadesTheGameForASecondThenGivesTheWorldBack)
{
    go();
    controller->OpenGame("quick_puzzle");
    // Three seconds take the game past its two-second fade-in, so the close starts from a fully
    // shown game and its own fade can be timed alone.
    steps(3 * kFramesPerSecond);
    hud()->CloseGame();
    EXPECT_FALSE(hud()->object().activeSelf()) << "the HUD goes at once";
    // The fade lasts 60 frames: after 59 the game must still exist and hold the global state, and
    // the sixtieth removes it and gives the world back in the same frame.
    steps(kFramesPerSecond - 1);
    ASSERT_NE(game(), nullptr) << "still fading";
    EXPECT_EQ(AppManager::globalState, GlobalState::GameOpen);
    steps(1);
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(gamesContainer->childCount(), 0);
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
    EXPECT_TRUE(header->activeSelf());
    EXPECT_TRUE(sawMessage(Messages::OnGameIsClosed));
    steps(1);
    tap(screenOf(rock->position()));
    EXPECT_TRUE(sawMessage(Messages::OnItemTouchedOnWorldSceneController));
}

// The world's view goes once a game covers it whole, and comes back the moment
// the game starts to go, however it goes.
TEST_F(GamesWorld, AShownGameCoversTheWorldsViewUntilItStartsToClose)
{
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // The lambdas capture the test object, not the controller, so they still reach the right one
    // after SetUp has built a new world and replaced the pointers.
    const Case cases[] = {
        {"the HUD's close button", [this] { hud()->CloseGame(); }},
        {"the game-over screen", [this] { controller->GameIsOver(); }},
        {"its own close", [this] { controller->CloseGame(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go();
        // The self_closing game answers CloseGame(false) by calling CloseGame(true) from its own
        // handler, so its case takes the custom path instead of the ordinary fade.
        controller->OpenGame(std::string(c.name) == "its own close" ? "self_closing" : "quick_puzzle");
        steps(2 * kFramesPerSecond - 1);
        EXPECT_TRUE(view->activeSelf()) << "seen through the fade-in";
        steps(1);
        EXPECT_FALSE(view->activeSelf()) << "covered once the game has faded in";
        c.close();
        // Only the game-over case sets this reference. There the close begins four seconds later,
        // when the screen's time is up, so the view must stay hidden until then; in the other
        // cases it has to be back without a single step.
        if (controller->gameOver) {
            EXPECT_FALSE(view->activeSelf()) << "the finished game still covers it under the screen";
            seconds(4);
        }
        EXPECT_TRUE(view->activeSelf());
        steps(kFramesPerSecond + 1);
        EXPECT_EQ(game(), nullptr);
        EXPECT_TRUE(view->activeSelf());
        // Each case needs a fresh world. The framework has already run SetUp before the first case
        // and will run TearDown after the last, so calling them in this order keeps the two
        // paired.
        TearDown();
        SetUp();
    }
}

TEST_F(GamesWorld, ClosingDuringTheInstructionsNeverShowsTheGame)
{
    go();
    controller->OpenGame("tiny_puzzle");
    // At 1.5 s, 90 frames have passed and the game is due to show at frame 120, while a one-second
    // fade begun now would end at frame 150. Closing therefore has to cancel the pending show, or
    // the game would appear in the middle of its own close.
    seconds(1.5);  // the fade of the close would end after the game's time to show
    controller->CloseGame(false);
    steps(3 * kFramesPerSecond);
    EXPECT_FALSE(sawMessage(Messages::GameOpened));
    EXPECT_TRUE(sawMessage(Messages::OnGameIsClosed));
    EXPECT_EQ(gamesContainer->childCount(), 0);
}

TEST_F(GamesWorld, ASecondGameReusesTheHudAndTheGameOverTemplate)
{
    go();
    controller->OpenGame("quick_puzzle");
    // The address is kept to compare identity: a HUD rebuilt for the second game could look the
    // same but would be another object. The child count further down also catches a second HUD
    // left beside the first.
    const rt::Object* firstHud = controller->gamesHUD.get();
    controller->GameIsOver();
    const rt::Object* template1 = controller->gameOverPrefab.get();
    ASSERT_NE(template1, nullptr);
    controller->CloseGame(true);
    steps(2);
    controller->OpenGame("quick_puzzle");
    EXPECT_EQ(controller->gamesHUD.get(), firstHud);
    EXPECT_EQ(modalCanvas->childCount(), 1) << "one HUD under the canvas";
    controller->GameIsOver();
    EXPECT_EQ(controller->gameOverPrefab.get(), template1);
}

// Both halves open the same template, so the different hasSubmenu values can come only from how
// the game was launched. The flag matters at closing, when it decides whether the world is given
// back or stays under the menu.
TEST_F(GamesWorld, AGameOpenedOverASubmenuCountsAsLaunchedFromItWhateverItsTemplateSays)
{
    go();
    controller->OpenGame("quick_puzzle");
    EXPECT_FALSE(config()->hasSubmenu) << "from a game button";
    controller->CloseGame(true);
    steps(1);
    EXPECT_EQ(AppManager::globalState, GlobalState::None);

    controller->LoadSubmenu("games_menu");
    steps(1);
    tap(screenOf(submenus->child(0)->findChild("quick_puzzle")->position()));
    // A touched item pulses before its game opens; 0.6 s is 36 frames, enough for the pulse to end
    // and OpenGame to run.
    seconds(0.6);
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(config()->hasSubmenu);
    controller->CloseGame(true);
    steps(1);
    EXPECT_EQ(AppManager::globalState, GlobalState::GameOpen) << "the menu is still there";
    EXPECT_EQ(submenus->childCount(), 1);
}

TEST_F(GamesWorld, AGameLaunchedFromASubmenuLeavesTheWorldUnderTheMenu)
{
    go();
    controller->LoadSubmenu("games_menu");
    ASSERT_EQ(submenus->childCount(), 1);
    EXPECT_EQ(AppManager::globalState, GlobalState::GameOpen);
    EXPECT_FALSE(AppManager::touchEnabled);
    EXPECT_FALSE(header->activeSelf());
    steps(1);
    rt::Object& item = *submenus->child(0)->findChild("sub_puzzle");
    tap(screenOf(item.position()));
    EXPECT_TRUE(log.contains("touched MenuItem! sub_puzzle"));
    // The second tap lands while the item is still pulsing. If touches stayed on, one impatient
    // player could start the game twice.
    tap(screenOf(item.position()));
    EXPECT_EQ(log.count("touched MenuItem!"), 1) << "touches are off from the first touch on";
    seconds(0.6);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->name(), "sub_puzzle");

    controller->CloseGame(false);
    // This is 66 frames, a little past the 60-frame fade, so the close has finished and the menu
    // has heard about it.
    seconds(1.1);
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(AppManager::globalState, GlobalState::GameOpen) << "the submenu is still open";
    EXPECT_FALSE(AppManager::touchEnabled);
    EXPECT_TRUE(log.contains("On Game Closed recieved in GameMenu"));
    auto* menu = submenus->child(0)->getComponent<GamesSubmenu>();
    // The menu turned its touches off at the first tap, so it must turn them on again itself once
    // the game has closed; otherwise the player would be stuck in it.
    EXPECT_TRUE(menu->touchesEnabled);
    EXPECT_TRUE(menu->buttonBack->activeSelf());

    menu->CloseButton();
    steps(1);
    EXPECT_EQ(submenus->childCount(), 0);
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(sawMessage(Messages::OnSubmenuIsClosed));
    tap(screenOf(rock->position()));
    EXPECT_TRUE(sawMessage(Messages::OnItemTouchedOnWorldSceneController)) << "the world takes touches again";
}

TEST_F(GamesWorld, TheBackKeyClosesTheGameOrTheSubmenuButNotTheWorld)
{
    struct Case {
        const char* name;
        std::function<void(GamesController&)> open;
        const char* closedBy;
    };
    const Case cases[] = {
        {"a game", [](GamesController& c) { c.OpenGame("quick_puzzle"); }, Messages::OnGameIsClosed},
        {"only a submenu", [](GamesController& c) { c.LoadSubmenu("games_menu"); }, Messages::OnSubmenuIsClosed},
    };
    go();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        c.open(*controller);
        steps(2);
        runtime().input().queue(rt::InputEvent::backDown());
        // The key stays down for 120 frames, twice the length of a game's closing fade. The
        // controller is idle again while the key is still held, and that same press must not then
        // count as a request to leave the world.
        seconds(2);  // held long after the close
        runtime().input().queue(rt::InputEvent::backUp());
        steps(2);
        EXPECT_TRUE(sawMessage(c.closedBy));
        EXPECT_EQ(AppManager::globalState, GlobalState::None);
        EXPECT_EQ(gamesContainer->childCount() + submenus->childCount(), 0);
        // The log is not cleared between cases, so this covers the earlier case as well.
        EXPECT_FALSE(log.contains("the world cannot fade out")) << "the world is not asked to close";
        EXPECT_TRUE(world->activeInHierarchy());
    }
}

TEST_F(GamesWorld, AGameWithItsOwnCloseReceivesTheRequestAndClosesItself)
{
    go();
    controller->OpenGame("self_closing");
    steps(2);
    // Passing false asks for an ordinary close, which a game with its own close receives as a
    // message. Its handler calls CloseGame(true) before this call returns, so the log lines are
    // there without a step and the container empties after one frame instead of 60.
    controller->CloseGame(false);
    EXPECT_TRUE(log.contains("Sending ColseGameCustom message"));
    EXPECT_TRUE(sawMessage(Messages::CloseGameCustom));
    EXPECT_TRUE(log.contains("self-closing game says goodbye"));
    EXPECT_FALSE(hud()->object().activeSelf());
    steps(1);
    EXPECT_EQ(gamesContainer->childCount(), 0);
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(sawMessage(Messages::OnGameIsClosed));
}

TEST_F(GamesWorld, TheGameOverScreenClosesTheGameAfterFourSecondsAndFadesHalfASecond)
{
    go();
    controller->OpenGame("quick_puzzle");
    steps(2);
    controller->GameIsOver();
    rt::Object* screen = controller->gameOver.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->parent(), gameOverContainer);
    EXPECT_FALSE(hud()->object().activeSelf());
    EXPECT_EQ(screen->findChild("Title")->getComponent<rt::TextLabel>()->text(), "Well done!");
    steps(4 * kFramesPerSecond - 1);
    ASSERT_NE(game(), nullptr) << "the finished game stays behind the screen";
    steps(1);
    EXPECT_EQ(game(), nullptr) << "destroyed at once, without a fade";
    // Both searches run over the same list, in order of arrival, so comparing the two positions
    // compares the times of the messages.
    const auto closed = std::find(messages.begin(), messages.end(), Messages::OnGameIsClosed);
    const auto over = std::find(messages.begin(), messages.end(), Messages::OnGameOverClosed);
    ASSERT_NE(closed, messages.end());
    EXPECT_LT(closed, over) << "closed, then the screen's own message";
    // The reference turns false when the object is destroyed, whereas the plain pointer would be
    // left dangling. It has to be made here, while the screen is still alive.
    rt::Ref<rt::Object> kept(screen);
    steps(kFramesPerSecond / 2 - 1);
    EXPECT_TRUE(kept) << "fading";
    steps(1);
    steps(1);
    EXPECT_FALSE(kept) << "destroyed after 0.5 s";
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
}

TEST_F(GamesWorld, APictureOnlyAClosedGameUsedLeavesTheCache)
{
    go();
    controller->OpenGame("tiny_puzzle");
    steps(2 * kFramesPerSecond + 2);
    // A weak pointer is used because a strong one would itself keep the picture in memory and hide
    // the release. The reference returned by load is gone by the end of this statement.
    std::weak_ptr<const rt::Picture> onlyInTheGame = rt::pictures::load("Images/only_in_a_game", rt::IfMissing::Quiet);
    ASSERT_FALSE(onlyInTheGame.expired());
    const int releases = runtime().releaseRequests();
    controller->CloseGame(false);
    // These 72 frames cover the 60-frame fade and leave 12 for the release that follows it.
    seconds(1.2);
    EXPECT_GT(runtime().releaseRequests(), releases);
    EXPECT_TRUE(onlyInTheGame.expired()) << "neither the game nor its template holds it";
    EXPECT_FALSE(rt::pictures::load("Images/piece", rt::IfMissing::Quiet) == nullptr);
}

// A touched menu item gives the game's pictures and the HUD's the time of its
// pulse to be made, after the close before gave them back.
TEST_F(GamesWorld, AGameAboutToOpenHasItsPicturesAndTheHudsAskedForAhead)
{
    go();
    // Opening and closing a game first leaves a HUD in place whose pictures have lost their
    // rasters, the state a player returns to between two games.
    controller->OpenGame("tiny_puzzle");
    controller->CloseGame(true);
    steps(1);
    ASSERT_TRUE(controller->gamesHUD);
    auto natural = [](const rt::PictureRef& p) {
        return rt::bands::forDrawnSize(p->pixelSize(), p->pixelSize(), 1920);
    };
    const rt::PictureRef panel = rt::pictures::load("Images/hud_panel");
    ASSERT_TRUE(panel);
    // The later check would prove nothing if the raster had been there all along, so its absence
    // is established first.
    ASSERT_FALSE(panel->hasRaster(natural(panel))) << "the close gave its raster back";

    controller->LoadSubmenu("games_menu");
    steps(1);
    tap(screenOf(submenus->child(0)->findChild("sub_puzzle")->position()));
    rt::pictures::markFrameDrawn(1920);  // as the next frame drawn picks up what was made
    EXPECT_TRUE(panel->hasRaster(natural(panel))) << "asked for as the touched item begins to pulse";
    // The tap has run two frames, far fewer than the pulse lasts, so the raster was made before
    // any game existed.
    EXPECT_EQ(game(), nullptr) << "the game itself opens after the pulse";

    controller->PrepareGame("tiny_puzzle");
    rt::pictures::markFrameDrawn(1920);
    const rt::PictureRef onlyInTheGame = rt::pictures::load("Images/only_in_a_game");
    ASSERT_TRUE(onlyInTheGame);
    EXPECT_TRUE(onlyInTheGame->hasRaster(natural(onlyInTheGame))) << "the game's picture";

    // Comparing the number of lines before and after catches an unexpected report whatever its
    // wording.
    const int lines = log.count("");
    controller->PrepareGame("no_such_game");
    EXPECT_EQ(log.count(""), lines) << "OpenGame is the one to report a missing game";
}

TEST_F(GamesWorld, MissingPiecesOfTheSceneAreNamed)
{
    // The container is removed before go() because the controller checks its references once the
    // world becomes active.
    controller->GameOverContainer = nullptr;
    go();
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "Where To Load Game Over cannot be null. Fix it in GamesController!"));

    // With the world switched off and the controller's statics reset, Instance() has no active
    // controller to find, so it logs an error and returns null. The lone Games object then meets
    // the same situation on its first frame.
    world->setActive(false);
    GamesController::ResetToDefaults();
    EXPECT_EQ(GamesController::Instance(), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "One active GamesController must exist"));
    rt::Object& lone = runtime().createObject("lone");
    lone.addComponent<Games>();
    runtime().step();
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "We need a GamesController object in scence! Fix it!"));
}

TEST_F(GamesWorld, ASubmenuWithoutItsComponentIsNotOpened)
{
    go();
    controller->LoadSubmenu("no_submenu");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "has no GamesSubmenu"));
    controller->LoadSubmenu("nowhere");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "We are looking for prefab: Worlds/fixture/Prefabs/nowhere"));
    // The step lets a rejected submenu instance be destroyed before the children are counted.
    steps(1);
    EXPECT_EQ(submenus->childCount(), 0);
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
}

// A game button opens the game named after it, gives the HUD a title colour
// that reads on the game, and puts the games' music on; a menu's games leave
// the music and the colour as they were.
TEST_F(GamesWorld, AGameButtonOpensItsGameWithItsTitleColourAndTheGamesMusic)
{
    rt::Object& audio = runtime().createObject("Audio");
    auto& sound = audio.addComponent<AudioController>();
    sound.backgroundMusicPlayer = &audio.createChild("Music").addComponent<rt::AudioPlayer>();
    // The row and its buttons are set up while the world is still inactive, so they are complete
    // when go() activates them.
    auto& row = world->addComponent<GamesControllerCustom>();
    for (const char* name : {"quick_puzzle", "sismograph"}) {
        rt::Object& button = header->createChild(name);
        button.addComponent<rt::RectTransform>();
        row.gameButtons.emplace_back(&button.addComponent<rt::Button>());
    }
    go();
    auto musicPlaying = [&] {
        const auto& clip = sound.backgroundMusicPlayer->clip();
        return clip ? clip->path() : std::string();
    };
    struct Case {
        const char* button;
        rt::Color title;
    };
    // Two games with opposite title colours are used, so a colour that is merely left over cannot
    // pass both rounds.
    const Case cases[] = {{"quick_puzzle", {1, 1, 1, 1}}, {"sismograph", {0, 0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Emptying the player makes each click start the music itself; otherwise the second round
        // would pass on the clip left by the first.
        sound.backgroundMusicPlayer->setClip(nullptr);
        header->findChild(c.button)->getComponent<rt::Button>()->onClick.invoke();
        EXPECT_TRUE(log.contains(std::string("Button Clicked. Received string: ") + c.button));
        EXPECT_EQ(hud() ? hud()->title->color() : rt::Color{}, c.title);
        EXPECT_EQ(musicPlaying(), "Audio/bg_games");
        controller->CloseGame(true);
        steps(1);
    }
    // The sismograph round left the title black. A button would turn it white for quick_puzzle, so
    // black after opening that game from the menu shows that this path leaves the colour alone.
    sound.backgroundMusicPlayer->setClip(nullptr);
    controller->LoadSubmenu("games_menu");
    steps(1);
    tap(screenOf(submenus->child(0)->findChild("quick_puzzle")->position()));
    seconds(0.6);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(musicPlaying(), "") << "a menu's game keeps the music";
    EXPECT_EQ(hud()->title->color(), (rt::Color{0, 0, 0, 1})) << "and the title's colour";
}
