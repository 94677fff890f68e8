// A piece puzzle whose pieces have names: the name of the piece offered is the
// HUD title and, in the languages that have it, is spoken.
#pragma once

#include <string>
#include <vector>

#include "core/language_code.h"
#include "games/puzzles/puzzle_basic.h"

class PuzzleText : public PuzzleBasic {
public:
    bool hasLocalizedPiecesText = true;
    std::string labelXmlText = "PuzzlesCountries";  // group of the games texts holding the names
    bool hasVoiceOver = false;
    std::string audioPath;  // folder of the names' voice-over below the language's folder
    std::vector<LanguageCode> languagesWithVoiceOver;

    void createNewFindable() override;
    void updateText(const std::string& _text);

    static void registerType();
};
