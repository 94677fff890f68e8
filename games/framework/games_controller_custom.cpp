/*
 * Makes each authored button open the game that bears the name of the button's object. The
 * listeners are bound once in onCreate, and a click passes through gameButtonClick to the
 * GamesController on the same object.
 */
#include "games/framework/games_controller_custom.h"

#include "audio/audio_manager.h"
#include "games/framework/games_controller.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/ui/button.h"

void GamesControllerCustom::onCreate()
{
    gamesController = object().getComponent<GamesController>();
    initGameButtons();
}

void GamesControllerCustom::initGameButtons()
{
    rt::Ref<GamesControllerCustom> self(this);
    for (const rt::Ref<rt::Button>& ref : gameButtons) {
        rt::Button* button = ref.get();
        if (!button) continue;
        // Copied into the listener, so renaming the object later does not change which game it
        // opens.
        const std::string name = button->object().name();
        button->onClick.addListener([self, name] {
            if (GamesControllerCustom* custom = self.get()) custom->gameButtonClick(name);
        });
    }
}

void GamesControllerCustom::gameButtonClick(const std::string& buttonName)
{
    rt::log::info("Button Clicked. Received string: " + buttonName);
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    GamesController* controller = gamesController.get();
    if (!controller) {
        rt::log::error("The game button " + buttonName + " has no GamesController on " + object().name());
        return;
    }
    // Must precede the colouring, because opening the first game is what creates the HUD and its
    // title.
    controller->OpenGame(buttonName);
    // White is set explicitly for the other games: the HUD is reused, and black would otherwise
    // remain after "sismograph".
    const bool dark = buttonName == "sismograph";
    controller->ChangeHUDTitleColor(dark ? rt::Color{0, 0, 0, 1} : rt::Color{1, 1, 1, 1});
    AudioManager::EnterGame("bg_games");
}

void GamesControllerCustom::registerType()
{
    rt::TypeBuilder<GamesControllerCustom>("GamesControllerCustom")
        .field("gameButtons", &GamesControllerCustom::gameButtons)
        .method("gameButtonClick", &GamesControllerCustom::gameButtonClick);
}
