/*
 * Shows a game's header and instructions and decides when its pause ends. GamesController calls
 * ActivateGame for each start; without a pop-up the pause ends there, otherwise in
 * CloseInstructions, reached by a touch or a timer. The HUD object outlives the single game, so
 * texts and button states are set afresh each time.
 */
#include "games/framework/games_hud_manager.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "games/framework/game_config.h"
#include "games/framework/games_controller.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text_label.h"

namespace {
// Null without a controller or without a current game; callers then fall back to empty texts.
GameConfig* configOf(const rt::Ref<GamesController>& controller)
{
    GamesController* c = controller.get();
    return c ? c->currentGameConfig.get() : nullptr;
}
}  // namespace

void GamesHUDManager::onStart()
{
    rt::Ref<GamesHUDManager> self(this);
    if (rt::Button* back = buttonBack.get())
        back->onClick.addListener([self] {
            if (GamesHUDManager* hud = self.get()) hud->CloseGame();
        });
    // The preference is read once, here; switching it on later adds no listener.
    if (rt::Button* close = buttonCloseInstructions.get(); close && AppPreferences::gamesAllowCloseInstructionsByTouch)
        close->onClick.addListener([self] {
            if (GamesHUDManager* hud = self.get()) hud->CloseInstructions();
        });
}

// Runs anew for later games because HideGamesHUD switches the object off between them. The button
// is locked each time, so a touch left over from opening the game cannot dismiss the instructions
// at once.
void GamesHUDManager::onEnable()
{
    gamesController = rt::runtime().findFirstActive<GamesController>();
    if (rt::Button* close = buttonCloseInstructions.get()) close->interactable = false;
    if (AppPreferences::gamesAllowCloseInstructionsByTouch)
        startSequence("EnableCloseInstructions", EnableCloseInstructions());
}

rt::Sequence GamesHUDManager::EnableCloseInstructions()
{
    co_await rt::seconds(AppPreferences::gamesAllowCloseInstructionsByTouchMinimumTime);
    if (rt::Button* close = buttonCloseInstructions.get()) close->interactable = true;
}

void GamesHUDManager::ActivateGame()
{
    // Has to come first: onEnable fills gamesController, and the config is read through it on the
    // next line.
    object().setActive(true);
    GameConfig* config = configOf(gamesController);
    if (config && config->showPopUp) {
        ShowPopUpWithInstructions();
    } else {
        if (rt::Object* p = popup.get()) p->setActive(false);
        AppManager::gameInPause = false;
    }
    // The empty text clears the title left by the previous game.
    if (rt::TextLabel* label = title.get())
        label->setText(config && config->showHeaderText ? config->instructions : std::string());
}

void GamesHUDManager::ShowPopUpWithInstructions()
{
    GameConfig* config = configOf(gamesController);
    const std::string text = config ? config->instructions : std::string();
    // The rich label wins when both are assigned; the plain one is then left untouched.
    if (rt::RichTextLabel* rich = textPopUpnMeshPro.get())
        rich->setText(text);
    else if (rt::TextLabel* plain = textPopUp.get())
        plain->setText(text);
    if (rt::Object* p = popup.get()) {
        p->setActive(true);
    } else {
        // Nothing to dismiss: a game kept paused for it would never start.
        rt::log::error("The games HUD has no instructions pop-up; the game starts at once");
        AppManager::gameInPause = false;
    }
    // The timer and the close button may both be in use, and whichever comes first ends the
    // instructions.
    if (AppPreferences::gamesHideInstructionsByTime) startSequence("ClosePopUp", ClosePopUp());
    if (config) AudioManager::PlayVoiceOver(config->instructionsIdXML, 1);
}

rt::Sequence GamesHUDManager::ClosePopUp()
{
    co_await rt::seconds(AppPreferences::gamesHideInstructionsTime);
    rt::log::info("Close PopUp");
    CloseInstructions();
}

void GamesHUDManager::CloseInstructions()
{
    // After a touch the timer must not fire as well, or it would send OnCloseInstructions a second
    // time, perhaps during a later game.
    if (AppPreferences::gamesHideInstructionsByTime) stopSequence("ClosePopUp");
    if (rt::Object* p = popup.get()) p->setActive(false);
    AudioManager::StopVoiceOver();
    AppManager::gameInPause = false;
    rt::log::info("Sending OnCloseInstructions");
    // Sent after the pause is lifted, so listeners already see the game running.
    rt::runtime().messages().send({.name = Messages::OnCloseInstructions, .sender = rt::Ref<rt::Entity>(this)});
}

void GamesHUDManager::CloseGame()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    // An ordinary close only begins its fade here, so ExitGames below runs while the game is still
    // fading out.
    if (GamesController* controller = gamesController.get()) controller->CloseGame(false);
    AudioManager::ExitGames();
}

void GamesHUDManager::registerType()
{
    rt::TypeBuilder<GamesHUDManager>("GamesHUDManager")
        .field("title", &GamesHUDManager::title)
        .field("buttonBack", &GamesHUDManager::buttonBack)
        .field("popup", &GamesHUDManager::popup)
        .field("textPopUp", &GamesHUDManager::textPopUp)
        .field("buttonCloseInstructions", &GamesHUDManager::buttonCloseInstructions)
        .field("titleMeshPro", &GamesHUDManager::titleMeshPro)
        .field("textPopUpnMeshPro", &GamesHUDManager::textPopUpnMeshPro)
        .method("CloseInstructions", &GamesHUDManager::CloseInstructions)
        .method("CloseGame", &GamesHUDManager::CloseGame);
}
