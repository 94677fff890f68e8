/*
 * Shows the end screen and closes it once, either by its own timer or by a direct CloseMe call.
 * Enabling sets the title, plays the sound and starts ForceClose, which waits and then calls
 * CloseMe. That call closes the game through the controller and starts the fade, whose end
 * destroys the screen's object.
 */
#include "games/framework/game_over.h"

#include "audio/audio_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "games/framework/game_fades.h"
#include "games/framework/games_controller.h"
#include "localisation/language_manager.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/ui/text_label.h"

void GameOver::onCreate() { gamesController = rt::runtime().findFirstActive<GamesController>(); }

void GameOver::onEnable()
{
    if (rt::TextLabel* label = title.get())
        label->setText(LanguageManager::GetText(LanguageManager::XmlSource::main, "Messages", "gameOverText"));
    AudioManager::PlayEffect(AudioManager::EffectAudio::gameOver, false, 0);
    startSequence("ForceClose", ForceClose());
}

rt::Sequence GameOver::ForceClose()
{
    co_await rt::seconds(AppPreferences::gamesDelayBeforeCloseGameOver);
    CloseMe();
}

// `closed_` is set before anything else happens, so a repeated call cannot close the game or start
// the fade twice. The controller is optional: without one the screen still fades and goes away.
void GameOver::CloseMe()
{
    if (closed_) return;  // the timer and the back key may both ask
    closed_ = true;
    stopSequence("ForceClose");
    if (GamesController* controller = gamesController.get()) controller->CloseGame(true);
    FadeOut(object(), AppPreferences::fadeOutTimePopUps);
    // Sent as soon as the fade has started, so the screen's object still exists at this point.
    rt::runtime().messages().send({.name = Messages::OnGameOverClosed, .sender = rt::Ref<rt::Entity>(this)});
}

void GameOver::FadeOut(rt::Object& target, float duration)
{
    FadeOutChildren(target, duration);
    // The handle is checked when the fade ends, since the screen may have been destroyed by then.
    rt::Ref<GameOver> self(this);
    // The screen itself always fades for 0.5 s; its descendants take `duration`.
    gameFades::fade(target, 1, 0, 0.5f, [self] {
        if (GameOver* screen = self.get()) screen->CloseAfterFadeOut();
    });
}

void GameOver::FadeOutChildren(rt::Object& target, float duration) { gameFades::fadeChildren(target, 1, 0, duration); }

void GameOver::CloseAfterFadeOut() { rt::runtime().destroy(object()); }

void GameOver::registerType()
{
    rt::TypeBuilder<GameOver>("GameOver").field("title", &GameOver::title).method("CloseMe", &GameOver::CloseMe);
}
