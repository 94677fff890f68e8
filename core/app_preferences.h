// The app's static configuration: resource paths, languages, timings,
// template paths, tags and credit options. The class defaults are generic;
// the bootstrap (InitializeCorvane) overrides part of them for this app.
// Times are in seconds; resource paths carry no extension.
#pragma once

#include <string>
#include <vector>

#include "core/language_code.h"

// Pairs a language with the names of its replacement fonts. Entries are kept by value in
// AppPreferences::alternativeFonts, and the bootstrap appends them there one by one. Nothing in
// the type stops two entries from naming the same language.
struct AlternativeFont {
    // Lets emplace_back build an entry in place from a language and two literals, as in (L::da,
    // "IntroCondBlack", ""). The strings are taken by value and moved into the members, so a
    // temporary is not copied again. Since this is the only constructor besides copy and move, an
    // entry cannot be made without a language.
    AlternativeFont(LanguageCode language_, std::string font1_, std::string font2_)
        : language(language_), font1(std::move(font1_)), font2(std::move(font2_))
    {
    }
    // Not checked against AppPreferences::supportedLanguages; the bootstrap fills the two lists
    // separately.
    LanguageCode language;
    std::string font1;  // a font name under AppPreferences::fontsPath
    std::string font2;  // may be empty
};

// X(type, name, class default)
#define APP_PREFERENCES_FIELDS(X)                                          \
    X(std::string, pathToMainXml, "Xml/")                                  \
    X(std::string, pathToGamesXml, "")                                     \
    X(std::string, pathToSecondaryXml, "")                                 \
    X(std::string, pathToCreditsXml, "Data/Languages/credits/")            \
    X(std::string, fontsPath, "Fonts/")                                    \
    X(std::string, pathImagesPins, "Images/pins/")                         \
    X(std::string, pathVoiceOver, "VoiceOver/")                            \
    X(std::string, pathImagesManualitats, "Images/manualitats/")           \
    X(std::string, pathAudioResources, "Audio/")                           \
    X(std::string, pinsXmlFile, "Xml/pins")                                \
    X(std::string, pinsLabenOnXml, "pins")                                 \
    X(std::string, pinsTextSeparator, "||")                                \
    X(std::vector<LanguageCode>, supportedLanguages, {})                   \
    X(std::vector<LanguageCode>, voiceOverLanguages, {})                   \
    X(std::vector<AlternativeFont>, alternativeFonts, {})                  \
    X(LanguageCode, defaultLanguage, LanguageCode::none)                   \
    X(bool, playClickWhenPinTouched, true)                                 \
    X(float, transitionInVoiceOver, 1.0f)                                  \
    X(float, transitionOutVoiceOver, 1.0f)                                 \
    X(float, transitionOutExitWorld, 1.0f)                                 \
    X(float, transitionInEnterWorld, 1.0f)                                 \
    X(float, transitionOutGameOver, 1.0f)                                  \
    X(std::string, appName, "")                                            \
    X(std::string, appId, "")                                              \
    X(std::string, prefabPopUp, "PopUpModalPanel")                         \
    X(std::string, prefabPopUpManualitat, "")                              \
    X(std::string, prefabGameOver, "GameOver")                             \
    X(std::string, prefagGamesHUD, "Prefabs/Canvas/GamesHUD")              \
    X(std::string, prefabGamesOkStars, "Prefabs/Games/okStars")            \
    X(float, fadeInTime, 2.0f)                                             \
    X(float, fadeOutTimePopUps, 0.5f)                                      \
    X(float, animatedTimeWhenEnterWorld, 2.0f)                             \
    X(float, delayRangeAnimatedTimeWhenEnterWorld, 2.0f)                   \
    X(float, gamesHintTimePuzzles, 3.0f)                                   \
    X(float, gamesDelayBeforeGameOver, 4.0f)                               \
    X(bool, gamesHideInstructionsByTime, false)                            \
    X(float, gamesHideInstructionsTime, 5.0f)                              \
    X(bool, gamesAllowCloseInstructionsByTouch, false)                     \
    X(float, gamesAllowCloseInstructionsByTouchMinimumTime, 3.0f)          \
    X(float, gamesDelayBeforeCloseGameOver, 4.0f)                          \
    X(std::string, tagForPins, "InformationPin")                           \
    X(std::string, tagForAnimatedItem, "AnimatedItem")                     \
    X(std::string, creditsIillustration, "Illustrations: the Orbilo team") \
    X(bool, showSoundCredits, false)                                       \
    X(std::string, contactAddress, "")                                     \
    X(std::string, storePageAddress, "")                                   \
    X(std::string, defaultListener, "DefaultListener")                     \
    X(std::string, customReturnSceneFromWorldName, "")

// One set of values for the whole process, in two layers: the class default from the list, then
// what the bootstrap writes over it. For example, fadeOutTimePopUps starts at 0.5 and becomes 1.0,
// while transitionInVoiceOver is left at 1.0. ResetToDefaults drops the second layer too:
// afterwards supportedLanguages is empty and defaultLanguage is LanguageCode::none until
// ConfigureOrbilo runs again.
struct AppPreferences {
// Turns X(float, fadeInTime, 2.0f) into "static inline float fadeInTime = 2.0f;". The inline lets
// many source files include this header and still share one variable. A type or default with a
// bare comma, such as {a, b}, would be split into extra macro arguments, because braces do not
// protect commas; parentheses do.
#define X(type, name, value) static inline type name = value;
    // ResetToDefaults expands the same list, so a field added there is both declared and reset
    // without a second edit. X is undefined right after, because other field lists define it with
    // a different body.
    APP_PREFERENCES_FIELDS(X)
#undef X

    // The class defaults again (a fresh process; used by tests).
    static void ResetToDefaults();
};
