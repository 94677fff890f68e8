/*
 * Adds a title and a voice to the rounds of PuzzleBasic. After each draw the object name of the
 * piece goes through updateText to the HUD and on to speakName. That name is both the text key and
 * the last part of the audio path, so renaming a piece affects both.
 */
#include "games/puzzles/puzzle_text.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/messages.h"
#include "games/framework/games_controller.h"
#include "games/puzzles/language_code_field.h"
#include "localisation/language_manager.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void PuzzleText::createNewFindable()
{
    PuzzleBasic::createNewFindable();
    // After the last piece `draggable` is null, so the last title stays and nothing is spoken.
    if (rt::Object* piece = draggable.get()) updateText(piece->name());
}

void PuzzleText::updateText(const std::string& _text)
{
    std::string title = _text;
    if (hasLocalizedPiecesText)
        title = LanguageManager::GetText(LanguageManager::XmlSource::games, labelXmlText, _text);
    // Looked up on first need, and again whenever the reference is empty.
    if (!gamesController) gamesController = rt::runtime().findFirstActive<GamesController>();
    if (GamesController* controller = gamesController.get())
        controller->UpdateGamesHUD(title);
    else
        rt::log::error("Games Controller is null on PuzzleText");
    // The voice gets the untranslated name, not the title.
    speakName(_text);
}

void PuzzleText::speakName(const std::string& pieceName)
{
    const LanguageCode language = LanguageManager::GetCurrentLanguage();
    if (hasVoiceOver && std::find(languagesWithVoiceOver.begin(), languagesWithVoiceOver.end(), language) !=
                            languagesWithVoiceOver.end())
        AudioManager::PlayVoiceOver(audioPath + "/" + pieceName, 0.5f);
}

void PuzzleText::onEnable()
{
    PuzzleBasic::onEnable();
    instructionsClosedListener_ =
        rt::runtime().messages().addListener(Messages::OnCloseInstructions, *this, [this](const rt::Message&) {
            if (rt::Object* piece = draggable.get()) speakName(piece->name());
        });
}

void PuzzleText::onDisable()
{
    // The callback captures `this`, so it must not outlive the enabled state; onEnable adds a
    // fresh one.
    rt::runtime().messages().removeListener(instructionsClosedListener_);
    instructionsClosedListener_ = {};
    PuzzleBasic::onDisable();
}

void PuzzleText::registerType()
{
    rt::TypeBuilder<PuzzleText>("PuzzleText")
        .base<PuzzleBasic>()
        .field("hasLocalizedPiecesText", &PuzzleText::hasLocalizedPiecesText)
        .field("labelXmlText", &PuzzleText::labelXmlText)
        .field("hasVoiceOver", &PuzzleText::hasVoiceOver)
        .field("audioPath", &PuzzleText::audioPath)
        .field("languagesWithVoiceOver", &PuzzleText::languagesWithVoiceOver);
}
