/*
 * Sets up the app in two stages, both started from onCreate. ConfigureOrbilo first fills the
 * static AppPreferences and passes its table of eight worlds to WorldsManager; InitializeAll then
 * runs the audio, choices, text and pin loaders. The component holds no data of its own: the
 * preferences are statics, so they outlive it and the scene it sits in.
 */
#include "bootstrap/initialize_corvane.h"

#include "audio/audio_manager.h"
#include "core/app_preferences.h"
#include "core/grown_up_choices.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "localisation/text_settings.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"

// Single values are assigned, but the language and font lists are appended to. Running this twice
// without AppPreferences::ResetToDefaults in between would leave 30 supported languages instead of
// 15, and each font entry twice.
void ConfigureOrbilo()
{
    using L = LanguageCode;
    AppPreferences::defaultLanguage = L::en;
    for (L l :
         {L::ca, L::en, L::da, L::es, L::fr, L::pt, L::it, L::de, L::nl, L::fi, L::no, L::ru, L::sv, L::eu, L::zh})
        AppPreferences::supportedLanguages.push_back(l);
    AppPreferences::alternativeFonts.emplace_back(L::da, "IntroCondBlack", "");
    AppPreferences::alternativeFonts.emplace_back(L::no, "IntroCondBlack", "");
    AppPreferences::alternativeFonts.emplace_back(L::ru, "IntroCondBlack", "IntroCondBlack");
    // Six of the fifteen languages above. The two lists are separate, so a language added there
    // does not gain a voice-over entry by itself.
    for (L l : {L::en, L::es, L::fr, L::de, L::it, L::zh}) AppPreferences::voiceOverLanguages.push_back(l);

    AppPreferences::pathToMainXml = "Data/Languages/general/";
    AppPreferences::pathToGamesXml = "Data/Languages/games/";
    AppPreferences::pathToSecondaryXml = "";
    AppPreferences::fontsPath = "Fonts/";
    AppPreferences::pathImagesPins = "Images/pins/";
    AppPreferences::pathVoiceOver = "VoiceOver/";
    AppPreferences::pathImagesManualitats = "Images/experiments/";
    // Names a single file, unlike the folder paths above, which end in a slash.
    AppPreferences::pinsXmlFile = "Data/items";
    AppPreferences::pinsLabenOnXml = "Pins";
    AppPreferences::playClickWhenPinTouched = true;
    AppPreferences::appName = "Orbilo";
    AppPreferences::appId = "1000000001";
    AppPreferences::prefabPopUp = "Prefabs/Canvas/PopUpModalPanel";
    AppPreferences::prefabPopUpManualitat = "Prefabs/Canvas/Experiments";
    AppPreferences::prefabGameOver = "Prefabs/Canvas/GameOver";
    AppPreferences::prefagGamesHUD = "Prefabs/Canvas/GamesHUD";
    AppPreferences::prefabGamesOkStars = "Prefabs/Games/okStars";
    AppPreferences::fadeInTime = 2.0f;
    AppPreferences::fadeOutTimePopUps = 1.0f;
    AppPreferences::animatedTimeWhenEnterWorld = 1.0f;
    AppPreferences::delayRangeAnimatedTimeWhenEnterWorld = 2.0f;
    AppPreferences::gamesHintTimePuzzles = 4.0f;
    AppPreferences::gamesDelayBeforeGameOver = 2.0f;
    AppPreferences::gamesHideInstructionsByTime = true;
    AppPreferences::gamesHideInstructionsTime = 8.0f;
    AppPreferences::gamesAllowCloseInstructionsByTouch = false;
    AppPreferences::gamesAllowCloseInstructionsByTouchMinimumTime = 3.0f;
    AppPreferences::gamesDelayBeforeCloseGameOver = 4.0f;
    AppPreferences::tagForPins = "InformationPin";
    // Differs from the class default, "AnimatedItem", so code that needs the tag has to read this
    // field and not repeat either literal.
    AppPreferences::tagForAnimatedItem = "AnimatedPin";
    AppPreferences::creditsIillustration = "The Orbilo studio";
    AppPreferences::contactAddress = "hello@orbilo.app";
    // The store page of this app; "{appId}" stands for AppPreferences::appId.
    AppPreferences::storePageAddress = "https://apps.example.com/app/id{appId}";

    // One row per world, its members in the order of AddNewWorld's first five arguments. The
    // pointers refer to string literals, which lets the table be constexpr.
    struct Entry {
        WorldType type;
        const char *name, *scene, *music, *crafts;
    };
    // Name and scene are separate keys and may differ: the world "water" opens the scene
    // "watercycle", and "Intro" opens "first". Music may be shared, as Home and plants do.
    static constexpr Entry kWorlds[] = {
        {WorldType::Intro, "Intro", "first", "Audio/intro", ""},
        {WorldType::Home, "Home", "home", "Audio/bg_plants", ""},
        {WorldType::World, "earth", "earth", "Audio/bg_earth", "Experiment_earth"},
        {WorldType::World, "earthquake", "earthquake", "Audio/bg_quakes", "Experiment_quakes"},
        {WorldType::World, "energy", "energy", "Audio/bg_energy", "Experiment_energy"},
        {WorldType::World, "plants", "plants", "Audio/bg_plants", "Experiment_plants"},
        {WorldType::World, "volcanos", "volcanos", "Audio/bg_volca", "Experiment_volcanos"},
        {WorldType::World, "water", "watercycle", "Audio/bg_water", "Experiment_water"},
    };
    // Worlds are registered in table order, and the last four arguments are the same for each of
    // them; a world that needs its own value there needs a new Entry member.
    for (const Entry& w : kWorlds)
        WorldsManager::AddNewWorld(w.type, w.name, w.scene, w.music, w.crafts, "", 33.25f, 0, true);
}

// With loadGamesXml false only the games texts are left out; the main and credits texts, pins and
// settings still load.
void OneClassToRuleThemAll::InitializeAll(bool loadGamesXml)
{
    AudioManager::InitAudioSettings();
    GrownUpChoices::Load();
    LanguageManager::LoadXml(LanguageManager::XmlSource::main, false);
    LanguageManager::LoadXml(LanguageManager::XmlSource::credits, false);
    if (loadGamesXml) LanguageManager::LoadXml(LanguageManager::XmlSource::games, false);
    PinsManager::LoadPins();
    TextSettingsManager::LoadSettings();
    rt::log::info("Corvane Libraries loaded ;)");
}

void InitializeCorvane::onCreate()
{
    // Has to come before the loaders: until it runs, AppPreferences holds the class defaults, for
    // example "Xml/" instead of "Data/Languages/general/" for pathToMainXml.
    ConfigureOrbilo();
    OneClassToRuleThemAll::InitializeAll(true);
}

// Registers the name alone, as the component has no fields or methods to expose to scene files.
void InitializeCorvane::registerType() { rt::TypeBuilder<InitializeCorvane>("InitializeCorvane"); }
