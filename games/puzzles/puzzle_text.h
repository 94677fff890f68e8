// A piece puzzle whose pieces have names: the name of the piece offered is the
// HUD title and, in the languages that have it, is spoken.
#pragma once

#include <string>
#include <vector>

#include "core/language_code.h"
#include "games/puzzles/puzzle_basic.h"
#include "runtime/messages/dispatcher.h"

class PuzzleText : public PuzzleBasic {
public:
    bool hasLocalizedPiecesText = true;
    std::string labelXmlText = "PuzzlesCountries";  // group of the games texts holding the names
    bool hasVoiceOver = false;
    std::string audioPath;  // folder of the names' voice-over below the language's folder
    std::vector<LanguageCode> languagesWithVoiceOver;

    void createNewFindable() override;
    void updateText(const std::string& _text);

    void onEnable() override;
    void onDisable() override;
    static void registerType();

private:
    void speakName(const std::string& pieceName);

    // The first piece comes while the instructions are still spoken, and the
    // audio service plays one voice-over at a time: its name is spoken again
    // when the instructions close.
    rt::ListenerId instructionsClosedListener_;
};
