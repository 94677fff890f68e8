/*
 * Compares configured names, paths and references with what the runtime can find, and reports
 * mismatches only through the log, since no check returns a result. Small helpers do the repeated
 * lookups, and the groups share no state, so each can run alone. A failed check does not stop the
 * ones after it, except where a missing component would have to be dereferenced. Several groups
 * look at live state, so the results mean something only once audio is initialized, the texts are
 * loaded and the home scene is active.
 */
#include "navigation/configuration_tests.h"

#include <memory>
#include <string>
#include <string_view>

#include "audio/audio_controller.h"
#include "audio/audio_manager.h"
#include "core/app_preferences.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "navigation/home_view_controller.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/log/log.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/type_builder.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

// `field` is the label printed in the log, not the snapshot's name. An unset name and a name
// unknown to the mixer give the same line.
void checkSnapshot(const std::string& name, std::string_view field)
{
    if (name.empty() || !rt::runtime().audio().mixer().hasSnapshot(name))
        rt::log::error("Testing: the mixer snapshot " + std::string(field) + " is missing!");
}

void checkClip(const std::shared_ptr<rt::AudioClip>& clip, std::string_view field)
{
    // Tests the reference alone; nothing is played, and the clip's content is not looked at.
    if (!clip) rt::log::error("Testing: the clip " + std::string(field) + " is missing!");
}

bool textExists(const std::string& path)
{
    // The text is read and then dropped, without being parsed. A malformed file can therefore pass
    // here; TestXmls asks about the loaded data instead.
    return rt::runtime().resources().text(path, rt::IfMissing::Quiet).has_value();
}

// The template at `path`, read without a warning of its own: the check's line says what is missing.
void checkTemplate(const std::string& path, std::string_view field, std::string_view lookingAt)
{
    // An empty path counts as missing without a load being tried. Otherwise the template is loaded
    // but not instantiated, so the scene stays as it was.
    if (path.empty() || !rt::runtime().resources().loadTemplate(path, rt::IfMissing::Quiet))
        rt::log::error("Testing: Impossible to find " + std::string(field) + ". Looking at:" + std::string(lookingAt) +
                       path);
}

}  // namespace

void Tests::TestAudio()
{
    // Does not return on failure: the controller's fields can be checked whether or not the
    // manager is ready.
    if (!AudioManager::IsInitialized()) rt::log::error("Testing: AudioManager is not initialized!");
    const AudioController* controller = rt::runtime().findFirstActive<AudioController>();
    if (!controller) {
        rt::log::error("Testing: there is no object with an AudioController in the loaded scenes!");
        // Everything below reads through the controller, so the group ends here after a single
        // error.
        return;
    }
    if (!controller->backgroundMusicPlayer) rt::log::error("Testing: audio source BackgroundMusicPlayer is null!");
    if (!controller->effectsPlayer) rt::log::error("Testing: audio source EffectsPlayer is null!");
    if (!controller->voiceOverPlayer) rt::log::error("Testing: audio source VoiceOverPlayer is null!");
    checkSnapshot(controller->backgroundSnapShot, "backgroundSnapShot");
    checkSnapshot(controller->voiceOverSnapShot, "voiceOverWorldSnapShot");
    checkSnapshot(controller->backgroundOffSnapShot, "backgroundOffSnapShot");
    checkClip(controller->effectsClipOk, "effectsClipOk");
    checkClip(controller->effectsClipWrong, "effectsClipWrong");
    checkClip(controller->effectButtonClick, "effectButtonClick");
    checkClip(controller->effectButtonBackOrClose, "effectButtonBackOrClose");
    checkClip(controller->effectsGameOver, "effectsGameOver");
    // The touch clip is optional: a touch without its sound is still a touch.
}

void Tests::TestPaths()
{
    // Only the active language is checked. To cover another one, make it active and run the check
    // again.
    const std::string language(LanguageCodeName(LanguageManager::GetActiveLanguage()));
    // The code is appended directly, with no separator or extension, so the configured path must
    // already end where the code belongs: a prefix "texts/main_" and a code "en" would give
    // "texts/main_en".
    const std::string mainXml = AppPreferences::pathToMainXml + language;
    if (!textExists(mainXml))
        rt::log::error("Testing: We cannot fine the main XML. Check the path. We are looking at: " + mainXml);
    const std::string gamesXml = AppPreferences::pathToGamesXml + language;
    if (!textExists(gamesXml))
        rt::log::error("Testing: We cannot fine the GAMES XML. Check the path. We are looking at: " + gamesXml);
    // The pins path is used as it stands, without a language code, so one file serves whichever
    // language is active.
    if (!textExists(AppPreferences::pinsXmlFile))
        rt::log::error("Testing: We cannot fine the PINS XML. Check the path. We are looking at: " +
                       AppPreferences::pinsXmlFile);
}

void Tests::TestXmls()
{
    // Asks for loaded data, not for a file. If TestPaths reports nothing and this does, the path
    // is right and the loading is the place to look.
    if (!LanguageManager::IsXmlLoaded(LanguageManager::XmlSource::main))
        rt::log::error("Testing: Main XML is not loaded!");
    if (!LanguageManager::IsXmlLoaded(LanguageManager::XmlSource::games))
        rt::log::error("Testing: Games XML is not loaded!");
    if (!PinsManager::IsDataLoaded()) rt::log::error("Testing: Pins XML is not loaded!");
}

void Tests::TestPrefabs()
{
    // The last argument is only the text between "Looking at:" and the path, so this line prints
    // the path without a space and the next three print one.
    checkTemplate(AppPreferences::prefabPopUp, "prefabPopUp", "");
    checkTemplate(AppPreferences::prefabGameOver, "prefabGameOver", " ");
    checkTemplate(AppPreferences::prefagGamesHUD, "prefagGamesHUD", " ");
    checkTemplate(AppPreferences::prefabGamesOkStars, "prefabGamesOkStars", " ");
}

void Tests::TestHomeController()
{
    const HomeViewController* home = rt::runtime().findFirstActive<HomeViewController>();
    if (!home) {
        rt::log::error("Testing Home Controller: there is no component HomeViewController in scene!");
        // The remaining checks dereference the home controller, so they are skipped without one.
        return;
    }
    if (!home->buttonsToWorldsContainer)
        rt::log::error("Testing Home Controller: inAppButtonsContainer in HomeViewController cannot be null!");
    if (home->tagWorlds.empty())
        rt::log::error("Testing Home Controller: tagWorlds in HomeViewController cannot be null!");
    if (home->LayerName.empty())
        rt::log::error("Testing Home Controller: LayerName in HomeViewController cannot be null!");
    // The lookup runs even if tagWorlds was just reported as empty, so a single unset field can
    // produce two lines.
    if (rt::runtime().findObjectsWithTag(home->tagWorlds).empty())
        rt::log::error("Testing Home Controller: There is no object with tag: " + home->tagWorlds);
    // A warning rather than an error: HomeViewController uses this tag only to recognize a touched
    // item, and opening worlds does not depend on it.
    if (rt::runtime().findObjectsWithTag(AppPreferences::tagForAnimatedItem).empty())
        rt::log::warning("Testing Home Controller: There is no object with tag: " + AppPreferences::tagForAnimatedItem);
    // Index 0 is treated as missing too, so the home layer needs a positive index.
    if (rt::layers::byName(home->LayerName) <= 0)
        rt::log::error("Testing Home Controller: There is no layer with name: " + home->LayerName);
}

void Tests::TestWorlds()
{
    if (!WorldsManager::GetWorldByType(WorldType::Home))
        rt::log::error("Testing worlds: There is no HOME world defined!");
    if (!WorldsManager::GetWorldByType(WorldType::Intro))
        rt::log::error("Testing worlds: There is no INTRO world defined!");
    // One world of this type is enough to pass; the scenes that the worlds name are not checked
    // here.
    if (!WorldsManager::GetWorldByType(WorldType::World))
        rt::log::error("Testing worlds: There are no WORLDS defined!");
    if (WorldsManager::GetAllWorlds().empty())
        rt::log::error("Testing worlds: There is no worlds! What's your problem?");
}

void Tests::RunAll()
{
    // This instance is a local variable and is not attached to an object, so a check called from
    // here must not use object().
    Tests tests;
    tests.TestAudio();
    tests.TestPaths();
    tests.TestXmls();
    tests.TestPrefabs();
    tests.TestHomeController();
    tests.TestWorlds();
}

void Tests::registerType()
{
    // These names are what content calls, so renaming one breaks its callers. A new check has to
    // be added both here and in RunAll.
    rt::TypeBuilder<Tests>("Tests")
        .method("TestAudio", &Tests::TestAudio)
        .method("TestPaths", &Tests::TestPaths)
        .method("TestXmls", &Tests::TestXmls)
        .method("TestPrefabs", &Tests::TestPrefabs)
        .method("TestHomeController", &Tests::TestHomeController)
        .method("TestWorlds", &Tests::TestWorlds);
}
