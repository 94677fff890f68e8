// The self-check `Tests` on the real app: silent on complete content, one line per gap, each check on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app_fixture.h"
#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "live_world.h"
#include "navigation/configuration_tests.h"
#include "navigation/home_view_controller.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"

namespace {

// Runs the self-check against an app in a chosen state and compares what it logs, level included.
// Tests that need live controllers call startToHome() first; the others build just the state that
// their check reads.
class SelfCheck : public AppTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first; the types are registered here so that the scenes loaded
        // later can create their components by type name.
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
    }

    // The app from its first scene, through the intro, until the home is shown.
    void startToHome()
    {
        rt::installSceneSource(runtime());
        // Stored before the first scene loads, so the run does not depend on a default language.
        runtime().storedSettings().setString("language", "en");
        ASSERT_TRUE(runtime().loadFirstScene("main"));
        // Polls in steps of 0.1 s of simulated time and gives up after 30 s. Running out of time
        // is not an error here; the assertion below reports it.
        for (double t = 0; t < 30 && !runtime().findFirstActive<HomeViewController>(); t += 0.1) runtime().run(0.1);
        // A failed ASSERT leaves just this helper, not the test that called it, which is why
        // callers check the controllers they fetch once more.
        ASSERT_NE(runtime().findFirstActive<HomeViewController>(), nullptr);
        runtime().run(0.5);
    }

    // What `check` logged that begins with "Testing", level and text. The log says an error once per run; each
    // check here is a run of its own.
    std::vector<std::string> testingLines(const std::function<void()>& check)
    {
        // Cleared before the check and not after it, so a test can still look in `log` afterwards
        // for lines that the "Testing" filter leaves out.
        log.clear();
        // One test may expect the same error from several calls: "Pins XML is not loaded!" is
        // awaited three times in the XML test, and would show up once without this.
        rt::log::forgetLoggedErrors();
        check();
        std::vector<std::string> lines;
        for (const rt::LogCapture::Line& line : log.lines())
            if (line.text.starts_with("Testing"))
                lines.push_back(std::string(rt::levelName(line.level)) + " " + line.text);
        // An entry reads like "error Testing: Main XML is not loaded!", so a message logged at
        // another level fails the comparison too.
        return lines;
    }

    // The single checks are called on this instance, while RunAll is static and needs none.
    Tests tests;
};

TEST_F(SelfCheck, CompleteContentLogsNothing)
{
    startToHome();
    // An empty list means that no line began with "Testing"; other log lines are not judged here.
    EXPECT_EQ(testingLines([] { Tests::RunAll(); }), std::vector<std::string>{});
}

// Each player, snapshot and fixed clip of the audio controller, taken away one at a time, is named; the touch clip
// is not checked (a touch without its sound is still a touch).
TEST_F(SelfCheck, TestAudioNamesEachMissingPieceButNotTheTouchClip)
{
    startToHome();
    AudioController* controller = runtime().findFirstActive<AudioController>();
    // The loop below writes through this pointer, so the test stops here if the home came up
    // without a controller.
    ASSERT_NE(controller, nullptr);
    // One piece to remove and the exact lines its absence must log; an empty list means that the
    // check has to stay silent.
    struct Case {
        std::function<void(AudioController&)> takeAway;
        std::vector<std::string> expected;
    };
    // The texts are compared to the letter, so the names in them are those the check prints:
    // emptying voiceOverSnapShot is reported as voiceOverWorldSnapShot. A snapshot counts as
    // missing both when its name is empty and when it names nothing the mixer has, as with
    // "NoSuchSnapshot".
    const std::vector<Case> cases{
        {[](AudioController& c) { c.backgroundMusicPlayer = {}; },
         {"error Testing: audio source BackgroundMusicPlayer is null!"}},
        {[](AudioController& c) { c.effectsPlayer = {}; }, {"error Testing: audio source EffectsPlayer is null!"}},
        {[](AudioController& c) { c.voiceOverPlayer = {}; }, {"error Testing: audio source VoiceOverPlayer is null!"}},
        {[](AudioController& c) { c.backgroundSnapShot.clear(); },
         {"error Testing: the mixer snapshot backgroundSnapShot is missing!"}},
        {[](AudioController& c) { c.voiceOverSnapShot = "NoSuchSnapshot"; },
         {"error Testing: the mixer snapshot voiceOverWorldSnapShot is missing!"}},
        {[](AudioController& c) { c.backgroundOffSnapShot.clear(); },
         {"error Testing: the mixer snapshot backgroundOffSnapShot is missing!"}},
        {[](AudioController& c) { c.effectsClipOk = nullptr; }, {"error Testing: the clip effectsClipOk is missing!"}},
        {[](AudioController& c) { c.effectsClipWrong = nullptr; },
         {"error Testing: the clip effectsClipWrong is missing!"}},
        {[](AudioController& c) { c.effectButtonClick = nullptr; },
         {"error Testing: the clip effectButtonClick is missing!"}},
        {[](AudioController& c) { c.effectButtonBackOrClose = nullptr; },
         {"error Testing: the clip effectButtonBackOrClose is missing!"}},
        {[](AudioController& c) { c.effectsGameOver = nullptr; },
         {"error Testing: the clip effectsGameOver is missing!"}},
        {[](AudioController& c) { c.effectsTouch = nullptr; }, {}},
    };
    // make_tuple copies the twelve fields once, while the controller is still complete, and the
    // lambda keeps that copy for all rounds.
    const auto restore = [controller,
                          complete = std::make_tuple(controller->backgroundMusicPlayer, controller->effectsPlayer,
                                                     controller->voiceOverPlayer, controller->backgroundSnapShot,
                                                     controller->voiceOverSnapShot, controller->backgroundOffSnapShot,
                                                     controller->effectsClipOk, controller->effectsClipWrong,
                                                     controller->effectButtonClick, controller->effectButtonBackOrClose,
                                                     controller->effectsGameOver, controller->effectsTouch)] {
        // The fields are assigned back by position, so this list must keep the order of the
        // make_tuple above. A field added to the cases has to be added to both lists, or it stays
        // removed for the later cases.
        std::tie(controller->backgroundMusicPlayer, controller->effectsPlayer, controller->voiceOverPlayer,
                 controller->backgroundSnapShot, controller->voiceOverSnapShot, controller->backgroundOffSnapShot,
                 controller->effectsClipOk, controller->effectsClipWrong, controller->effectButtonClick,
                 controller->effectButtonBackOrClose, controller->effectsGameOver, controller->effectsTouch) = complete;
    };
    // Each round removes one piece, checks, and puts it back. Without the restore, the lines of
    // earlier cases would pile up in the later ones: case 1 would report the music player as well
    // as the effects player.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].takeAway(*controller);
        EXPECT_EQ(testingLines([this] { tests.TestAudio(); }), cases[i].expected) << "case " << i;
        restore();
    }
}

TEST_F(SelfCheck, TestAudioWithoutAControllerStopsAtItsFirstMessages)
{
    // startToHome() is not called, so neither the manager nor the controller exists. Exactly two
    // lines are expected, which shows that the check ends there and does not go on to the players
    // and clips.
    const std::vector<std::string> lines = testingLines([this] { tests.TestAudio(); });
    // An ASSERT, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "error Testing: AudioManager is not initialized!");
    // The second message is pinned down loosely, by its start and the class it mentions, so its
    // wording may change.
    EXPECT_TRUE(lines[1].starts_with("error Testing: ")) << lines[1];
    EXPECT_NE(lines[1].find("AudioController"), std::string::npos) << lines[1];
}

TEST_F(SelfCheck, TestHomeControllerInAWorldStopsAfterItsFirstMessage)
{
    // A world scene is live here in place of the home, so the search for a HomeViewController
    // finds none. The single expected line shows that the check returns at once and does not read
    // fields of an absent controller.
    ASSERT_NE(openLiveWorld(runtime(), "water", "watercycle", "WorldView/Water"), nullptr);
    EXPECT_EQ(
        testingLines([this] { tests.TestHomeController(); }),
        std::vector<std::string>{"error Testing Home Controller: there is no component HomeViewController in scene!"});
}

TEST_F(SelfCheck, TestHomeControllerNamesAnUnwiredHome)
{
    startToHome();
    HomeViewController* home = runtime().findFirstActive<HomeViewController>();
    ASSERT_NE(home, nullptr);
    // Four separate things are broken before one call: the container, the worlds' tag, the layer
    // and the animated items' tag. All four are reported, so no fault hides the ones after it.
    home->buttonsToWorldsContainer = {};
    home->tagWorlds = "NoSuchTag";
    home->LayerName = "NoSuchLayer";
    AppPreferences::tagForAnimatedItem = "NoAnimatedTag";
    // The list also fixes the order of the messages and their levels: a missing animated tag is a
    // warning, the other three are errors.
    EXPECT_EQ(testingLines([this] { tests.TestHomeController(); }),
              (std::vector<std::string>{
                  "error Testing Home Controller: inAppButtonsContainer in HomeViewController cannot be null!",
                  "error Testing Home Controller: There is no object with tag: NoSuchTag",
                  "warning Testing Home Controller: There is no object with tag: NoAnimatedTag",
                  "error Testing Home Controller: There is no layer with name: NoSuchLayer",
              }));
    home->tagWorlds.clear();
    home->LayerName.clear();
    // Now the names are empty instead of unknown. The container is still unwired, so its line
    // comes along too, and each expected line is searched for instead of comparing the whole list.
    const std::vector<std::string> lines = testingLines([this] { tests.TestHomeController(); });
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "error Testing Home Controller: tagWorlds in HomeViewController cannot be null!"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "error Testing Home Controller: LayerName in HomeViewController cannot be null!"),
              lines.end());
    // An empty layer name gives two errors: the one above about the field, and this one from the
    // layer lookup, which ends right after the colon.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "error Testing Home Controller: There is no layer with name: "),
              lines.end());
    home->LayerName = "Default";
    // The tag and the container are still unset, so there are lines before this one; back() picks
    // the layer's message, which is logged last.
    EXPECT_EQ(testingLines([this] { tests.TestHomeController(); }).back(),
              "error Testing Home Controller: There is no layer with name: Default")
        << "layer 0 is the default layer, where everything lies, not the home's own";
}

// The texts and pins, read at start-up; the credits are neither looked for nor required.
TEST_F(SelfCheck, TestPathsAndTestXmlsNameWhatIsMissing)
{
    // The order matters: the language is stored and the paths configured before InitializeAll
    // reads the texts and pins.
    runtime().storedSettings().setString("language", "en");
    ConfigureOrbilo();
    OneClassToRuleThemAll::InitializeAll(true);
    // Unloaded before the first comparison, so the empty result also shows that absent credits
    // raise no complaint.
    LanguageManager::UnloadXml(LanguageManager::XmlSource::credits);
    EXPECT_EQ(testingLines([this] {
                  tests.TestPaths();
                  tests.TestXmls();
              }),
              std::vector<std::string>{});

    // emplace() without arguments leaves a pins collection that exists but holds nothing. The
    // check must look inside it and not just ask whether it is there.
    PinsManager::pins.emplace();
    EXPECT_EQ(testingLines([this] { tests.TestXmls(); }),
              std::vector<std::string>{"error Testing: Pins XML is not loaded!"})
        << "a pins file without a pin";
    // The default state has to give the same message as the empty collection. It is kept from here
    // on, so the pins line appears again in the next comparison.
    PinsManager::ResetToDefaults();
    EXPECT_EQ(testingLines([this] { tests.TestXmls(); }),
              std::vector<std::string>{"error Testing: Pins XML is not loaded!"});

    LanguageManager::UnloadXml(LanguageManager::XmlSource::main);
    LanguageManager::UnloadXml(LanguageManager::XmlSource::games);
    EXPECT_EQ(
        testingLines([this] { tests.TestXmls(); }),
        (std::vector<std::string>{"error Testing: Main XML is not loaded!", "error Testing: Games XML is not loaded!",
                                  "error Testing: Pins XML is not loaded!"}));

    // The language is appended to the main and games folders but not to the pins file:
    // "Data/Nowhere/" is reported as "Data/Nowhere/en", "Data/nopins" as it stands.
    AppPreferences::pathToMainXml = "Data/Nowhere/";
    AppPreferences::pathToGamesXml = "Data/Elsewhere/";
    AppPreferences::pinsXmlFile = "Data/nopins";
    EXPECT_EQ(testingLines([this] { tests.TestPaths(); }),
              (std::vector<std::string>{
                  "error Testing: We cannot fine the main XML. Check the path. We are looking at: Data/Nowhere/en",
                  "error Testing: We cannot fine the GAMES XML. Check the path. We are looking at: Data/Elsewhere/en",
                  "error Testing: We cannot fine the PINS XML. Check the path. We are looking at: Data/nopins",
              }));
}

TEST_F(SelfCheck, TestPrefabsNamesEachMissingTemplate)
{
    // The template paths come from the configuration alone; no texts and no scene are loaded for
    // this check.
    ConfigureOrbilo();
    EXPECT_EQ(testingLines([this] { tests.TestPrefabs(); }), std::vector<std::string>{});
    AppPreferences::prefabPopUp = "Prefabs/Nope/PopUp";
    AppPreferences::prefabGameOver = "Prefabs/Nope/GameOver";
    // An empty path counts as missing as well, and its message then ends after the colon and
    // space.
    AppPreferences::prefagGamesHUD = "";
    AppPreferences::prefabGamesOkStars = "Prefabs/Nope/Stars";
    EXPECT_EQ(testingLines([this] { tests.TestPrefabs(); }),
              (std::vector<std::string>{
                  "error Testing: Impossible to find prefabPopUp. Looking at:Prefabs/Nope/PopUp",
                  "error Testing: Impossible to find prefabGameOver. Looking at: Prefabs/Nope/GameOver",
                  "error Testing: Impossible to find prefagGamesHUD. Looking at: ",
                  "error Testing: Impossible to find prefabGamesOkStars. Looking at: Prefabs/Nope/Stars",
              }));
}

TEST_F(SelfCheck, TestWorldsNamesEachMissingKind)
{
    // No world has been registered at this point, so each kind is reported and a last line adds
    // that there are none at all.
    EXPECT_EQ(testingLines([this] { tests.TestWorlds(); }),
              (std::vector<std::string>{
                  "error Testing worlds: There is no HOME world defined!",
                  "error Testing worlds: There is no INTRO world defined!",
                  "error Testing worlds: There are no WORLDS defined!",
                  "error Testing worlds: There is no worlds! What's your problem?",
              }));
    // This line does not begin with "Testing", so testingLines() left it out of its result, but it
    // is still in the capture.
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "We cannot find a world by type: ")) << "the registry's own line";
    // One home world removes two of the four lines: the one about HOME and the closing one, which
    // belongs to an empty registry. INTRO and WORLDS are still reported.
    WorldsManager::AddNewWorld(WorldType::Home, "Home", "home", "Audio/bg_home", "", "", 30, 0, true);
    EXPECT_EQ(testingLines([this] { tests.TestWorlds(); }),
              (std::vector<std::string>{"error Testing worlds: There is no INTRO world defined!",
                                        "error Testing worlds: There are no WORLDS defined!"}));
}

}  // namespace
