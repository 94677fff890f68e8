/*
 * Checks how the app picks its language, loads its texts, pins and text settings, and answers when
 * some of them are absent or broken. `Languages` runs on the app's own content, while
 * `TextFixtures`, `BrokenContent` and `TextFallback` each point the runtime at a small content
 * folder made for their cases. The managers under test keep their state in static members, so a
 * test that goes through several cases resets that state and the stored settings before it loads
 * again. The order is to configure, store or simulate a language, load, and then look up texts or
 * read the log.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "runtime/persistence/settings_store.h"

namespace {

using Source = LanguageManager::XmlSource;

// Configures the app and loads no texts yet, so each test can decide the stored language or the
// device before the first load.
class Languages : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ConfigureOrbilo();
    }
    // Replaces the simulated device for the whole runtime. It has to be called before the load
    // that picks the language, because the device is consulted at that moment.
    void onDevice(rt::SystemLanguage language, std::string culture)
    {
        rt::DeviceInfo d;
        d.language = language;
        d.culture = std::move(culture);
        rt::setDevice(d);
    }
    // Reads the settings anew at each call, so it shows what was really written and not what the
    // manager holds in memory.
    std::string stored() { return runtime().storedSettings().getString("language"); }
};

TEST_F(Languages, TheFifteenSupportedLanguagesInChooserOrder)
{
    // Turned into code strings so that a failure prints "ca", "en" and so on instead of enum
    // numbers.
    std::vector<std::string> names;
    names.reserve(AppPreferences::supportedLanguages.size());
    for (LanguageCode c : AppPreferences::supportedLanguages) names.emplace_back(LanguageCodeName(c));
    EXPECT_EQ(names, (std::vector<std::string>{"ca", "en", "da", "es", "fr", "pt", "it", "de", "nl", "fi", "no", "ru",
                                               "sv", "eu", "zh"}));
    // The worlds are there after `ConfigureOrbilo` alone, before any text or pin is loaded.
    EXPECT_EQ(WorldsManager::GetAllWorlds().size(), 8u);
}

// `expected` is both the language made active and the one stored; `logLine` need only be part of a
// logged line.
struct FirstLaunch {
    rt::SystemLanguage device;
    const char* culture;
    const char* expected;
    const char* logLine;
};

TEST_F(Languages, FirstLaunchTakesTheDeviceLanguageWhenSupported)
{
    // Four ways a device can answer: a supported language; one the library knows but the app does
    // not support; one the device reports as unknown, where the code is taken from the culture,
    // "hi-IN" giving "hi"; and one the library has no code for, which is logged by its name.
    const FirstLaunch cases[] = {
        {rt::SystemLanguage::French, "fr-FR", "fr", "Language Set to: fr"},
        {rt::SystemLanguage::Japanese, "ja-JP", "en",
         "Language not supported: ja setting to default language especified on AppPreferences."},
        {rt::SystemLanguage::Unknown, "hi-IN", "en", "Language not supported: hi"},
        {rt::SystemLanguage::Afrikaans, "af-ZA", "en", "Language from OS is not definded on the library: Afrikaans"},
    };
    for (const FirstLaunch& c : cases) {
        SCOPED_TRACE(c.culture);
        // Together with emptying the settings this recreates a first launch. An active or a stored
        // language would be used in place of the device's.
        LanguageManager::ResetToDefaults();
        runtime().storedSettings().deleteAll();
        log.clear();
        onDevice(c.device, c.culture);
        // Loading a source settles the active language when there is none yet, so no separate call
        // is needed.
        LanguageManager::LoadXml(Source::main, false);
        EXPECT_EQ(LanguageCodeName(LanguageManager::activeLanguage), c.expected);
        // The choice is stored at once, the default included. The next launch then follows the
        // store and not the device.
        EXPECT_EQ(stored(), c.expected);
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_TRUE(log.contains(std::string("Language loaded ") + c.expected));
    }
}

TEST_F(Languages, LegacyStoredCodesAreReplacedAndStored)
{
    // The first three are old codes with a replacement. The last is a current code that the app
    // does not support, and it is kept as it is.
    const std::pair<const char*, const char*> cases[] = {{"du", "nl"}, {"sw", "sv"}, {"ch", "zh"}, {"ko", "ko"}};
    for (auto [storedCode, expected] : cases) {
        LanguageManager::ResetToDefaults();
        runtime().storedSettings().setString("language", storedCode);
        // After the reset this call reads the store, swaps an old code for its replacement and
        // writes the result back, so the old code is gone after one launch.
        EXPECT_EQ(LanguageCodeName(LanguageManager::GetActiveLanguage()), expected);
        EXPECT_EQ(stored(), expected) << "a stored code is used without a support check";
    }
}

TEST_F(Languages, AlternativeFontsFollowTheLanguage)
{
    LanguageManager::ChangeLanguage(LanguageCode::ru, false);
    EXPECT_TRUE(LanguageManager::isAlterativeFontNeeded);
    ASSERT_TRUE(LanguageManager::alternativeFont1);
    EXPECT_EQ(LanguageManager::alternativeFont1->name, "Fonts/IntroCondBlack");
    // Russian fills both places with the same font object, so code that asks for either one gets a
    // usable font.
    EXPECT_EQ(LanguageManager::alternativeFont2, LanguageManager::alternativeFont1);

    // Danish has a first font and no second. The empty second place is reported as a warning, and
    // the first font stays in use.
    log.clear();
    LanguageManager::ChangeLanguage(LanguageCode::da, false);
    EXPECT_TRUE(LanguageManager::alternativeFont1);
    EXPECT_FALSE(LanguageManager::alternativeFont2);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "Alternative Font 2 is not defined!"));

    // A language that needs no other font must clear what the one before left behind; otherwise
    // Spanish would keep the Danish font.
    LanguageManager::ChangeLanguage(LanguageCode::es, false);
    EXPECT_FALSE(LanguageManager::isAlterativeFontNeeded);
    EXPECT_FALSE(LanguageManager::alternativeFont1);
}

TEST_F(Languages, GetTextAnswersTextEmptyOrThePath)
{
    // The answer is the path built from the group, without the id, so a text that cannot be looked
    // up is recognisable on the screen.
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "gameOverText"), "Texts/Messages/text")
        << "before the source is loaded";
    runtime().storedSettings().setString("language", "en");
    // Loads main, games and credits. The secondary source stays unloaded, which the checks further
    // down rely on.
    OneClassToRuleThemAll::InitializeAll(true);
    std::string text = LanguageManager::GetText(Source::main, "Messages", "gameOverText");
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.find('\n'), std::string::npos) << "backslash-n becomes a line break";
    EXPECT_EQ(text.find("\\n"), std::string::npos);
    // In a loaded source an unknown id or group gives an empty text. Getting the path back instead
    // means that the source has nothing loaded or that the path itself is malformed.
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "noSuchId"), "");
    EXPECT_EQ(LanguageManager::GetText(Source::main, "NoSuchGroup", "x"), "");
    EXPECT_EQ(LanguageManager::GetText(Source::main, "bad group/..", "x"), "Texts/bad group/../text");
    EXPECT_EQ(LanguageManager::GetText(Source::secondary, "Messages", "gameOverText"), "Texts/Messages/text");
    EXPECT_FALSE(LanguageManager::GetText(Source::credits, "UIParental", "title").empty());
    EXPECT_FALSE(LanguageManager::GetText(Source::games, "Instructions", "earth_puzzle").empty());
    // This call takes the whole query, id included, and must find the same text that `GetText`
    // finds from a group and an id.
    EXPECT_EQ(LanguageManager::GetSingleNode(Source::main, "Texts/Messages/text[@id='gameOverText']"), text);
    // A query that cannot be parsed comes back unchanged.
    EXPECT_EQ(LanguageManager::GetSingleNode(Source::main, "Texts/[[["), "Texts/[[[");
}

TEST_F(Languages, EveryLanguageHasTheSameTexts)
{
    runtime().storedSettings().setString("language", "en");
    OneClassToRuleThemAll::InitializeAll(true);
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        SCOPED_TRACE(LanguageCodeName(code));
        // The reload in each round is needed because the lookups below read the texts in memory.
        LanguageManager::ChangeLanguage(code, true);
        EXPECT_FALSE(LanguageManager::GetText(Source::main, "Messages", "gameOverText").empty());
        EXPECT_FALSE(LanguageManager::GetText(Source::credits, "UIParental", "subtitle").empty());
        // The credits texts have one entry per digit, whose id is the digit itself, from "0" to
        // "9".
        for (char digit = '0'; digit <= '9'; ++digit)
            EXPECT_FALSE(LanguageManager::GetText(Source::credits, "UIParental", std::string(1, digit)).empty());
        // A pin's text comes in two parts, and both must be there in each language. The pins
        // themselves were loaded once, before the loop.
        EXPECT_EQ(PinsManager::GetTextFromPin(*PinsManager::GetPin("earth_crust")).size(), 2u);
    }
    // Checked after the loop, so it covers all the language files loaded on the way.
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, "failed to load xml file"));
}

TEST_F(Languages, ChangingToAnUnsupportedLanguageFallsBackAndReloadsOnlyLoadedSources)
{
    runtime().storedSettings().setString("language", "fr");
    OneClassToRuleThemAll::InitializeAll(true);
    // Leaves the French start out of the count below, so the three lines come from the change
    // alone.
    log.clear();
    // A change to an unsupported language is checked and falls back to English, unlike an
    // unsupported code found in the store, which is used as it is.
    LanguageManager::ChangeLanguage(LanguageCode::ko, true);
    EXPECT_EQ(LanguageManager::activeLanguage, LanguageCode::en);
    EXPECT_TRUE(log.contains("New Language not supported, changing to default: en"));
    EXPECT_EQ(log.count("Language loaded en"), 3);
    // A reload must not load a source that nobody had asked for.
    EXPECT_FALSE(LanguageManager::IsXmlLoaded(Source::secondary));
}

TEST_F(Languages, DisplayNames)
{
    // The accents are separate combining characters, U+0301 after у and ы. The comparison goes by
    // bytes, so a name typed in another way could look the same and still differ.
    EXPECT_EQ(LanguageManager::LanguageCodeToHuman(LanguageCode::ru), "ру\u0301сский язы\u0301к");
    // Values without a display name: the empty one, the old codes and a number outside the enum.
    // They must all reach the fallback text.
    for (LanguageCode c :
         {LanguageCode::none, LanguageCode::ch, LanguageCode::ba, LanguageCode::sw, LanguageCode::du, LanguageCode(99)})
        EXPECT_EQ(LanguageManager::LanguageCodeToHuman(c), "No language defined");
}

TEST_F(Languages, TextSettingsPerLanguageWithTheDefaultAsFallback)
{
    // Chinese has a settings asset of its own. French has none, so the change back must bring in
    // the default asset and not keep the Chinese one.
    LanguageManager::ChangeLanguage(LanguageCode::zh, false);
    ASSERT_TRUE(TextSettingsManager::textSettings);
    EXPECT_EQ(TextSettingsManager::textSettings->name, "ScriptableObjects/languages/zh");
    log.clear();
    LanguageManager::ChangeLanguage(LanguageCode::fr, false);
    EXPECT_EQ(TextSettingsManager::textSettings->name, "ScriptableObjects/TextSettings");
    EXPECT_TRUE(log.contains("Loading Settings"));
}

class TextFixtures : public AppTest {
protected:
    // The macro is joined to the path as one string literal at compile time, so it must itself be
    // defined as a quoted string.
    TextFixtures() : AppTest(ORBILO_TEST_FIXTURES "/app/texts") {}
    void SetUp() override
    {
        AppTest::SetUp();
        ConfigureOrbilo();
        // Stored before any load, so the device on which the test runs has no say in the language.
        runtime().storedSettings().setString("language", "en");
    }
};

TEST_F(TextFixtures, LookupMatchesAnyAttributeAndSkipsEmptyMatches)
{
    LanguageManager::LoadXml(Source::main, false);
    // This lookup and the next reach the same text through different attribute values, so the key
    // given to `GetText` is compared with every attribute and not just with `id`.
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "byName"), "Found by another attribute");
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "other"), "Found by another attribute");
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "twoLines"), "First line\nsecond line");
    // Two elements share this id and the first is empty. The lookup goes on to the next match
    // instead of answering with nothing.
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "empty"), "Second of two with the same id");
    // The text inside a nested element is joined with the text around it, in reading order.
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "nested"), "Outer bold text");
}

TEST_F(TextFixtures, PinsKeepTheFirstOfDuplicatesAndSplitTheirTexts)
{
    PinsManager::LoadPins();
    ASSERT_TRUE(PinsManager::IsDataLoaded());
    // The repeated pin is dropped with a warning and the entry read first stays, so the map holds
    // two pins.
    EXPECT_EQ(PinsManager::pins->size(), 2u);
    EXPECT_EQ(PinsManager::GetPin("p1")->image, "p1");
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "appears again"));
    // An unknown id gives null and a line in the log; callers have to check before they use the
    // result.
    EXPECT_EQ(PinsManager::GetPin("nope"), nullptr);
    EXPECT_TRUE(log.contains("Error getting pin with id: nope"));
    EXPECT_TRUE(PinsManager::GetPin("p2")->audio1.empty());
    LanguageManager::LoadXml(Source::main, false);
    // The texts hold nothing for this pin, and the result still has two parts, so code that reads
    // both by index keeps working.
    EXPECT_EQ(PinsManager::GetTextFromPin(*PinsManager::GetPin("p2")),
              (std::vector<std::string>{"No text", "No text"}));
}

class BrokenContent : public AppTest {
protected:
    BrokenContent() : AppTest(ORBILO_TEST_FIXTURES "/app/broken") {}
};

TEST_F(BrokenContent, BrokenTextsPinsAndSettingsAreLoggedAndStartUpGoesOn)
{
    ConfigureOrbilo();
    runtime().storedSettings().setString("language", "en");
    // Each broken file is logged and the next step still runs. The last check of the test, on the
    // closing line of the start-up, shows that the end was reached.
    OneClassToRuleThemAll::InitializeAll(true);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "- failed to load xml file: Data/Languages/general/en"));
    EXPECT_TRUE(LanguageManager::IsXmlLoaded(Source::main)) << "a parse error still counts as loaded";
    // A source can count as loaded and yet have no texts, in which case lookups answer with the
    // path as they do before a load.
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "gameOverText"), "Texts/Messages/text");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Pins file Data/items is not well-formed XML"));
    EXPECT_TRUE(log.contains("Error converting pins to Dictionary!"));
    // The pins behave differently from the texts: a file that cannot be parsed leaves them not
    // loaded.
    EXPECT_FALSE(PinsManager::IsDataLoaded());
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "ScriptableObjects/TextSettings"));
    EXPECT_TRUE(log.contains("Corvane Libraries loaded ;)"));
}

// The texts of a language whose file is missing or broken come from the
// English file of the same source, text by text, with one warning naming the
// file; without an English file to stand in, lookups answer as before.
// Fixture: general/ has en, es, a broken de and no fr; credits/ has only a
// broken fr; games/ has nothing.
class TextFallback : public AppTest {
protected:
    TextFallback() : AppTest(ORBILO_TEST_FIXTURES "/app/fallback") {}
    void SetUp() override
    {
        AppTest::SetUp();
        ConfigureOrbilo();
    }
};

TEST_F(TextFallback, AFileMissingOrBrokenForTheLanguageFallsBackToEnglish)
{
    struct Case {
        // `hello` exists in every readable file of the fixture, `bye` just in English, so the pair
        // tells a whole-file fallback from a single absent text.
        const char* language;
        Source source;
        std::string hello;
        std::string bye;
        std::string warning;  // empty: none expected
    };
    const std::string general = "Data/Languages/general/";
    const std::vector<Case> cases{
        {"fr", Source::main, "Hello", "Goodbye", "Texts of " + general + "fr come from " + general + "en"},
        {"de", Source::main, "Hello", "Goodbye", "Texts of " + general + "de come from " + general + "en"},
        {"es", Source::main, "Hola", "", ""},  // a text missing from a file that loads stays empty
        {"en", Source::main, "Hello", "Goodbye", ""},
        {"fr", Source::credits, "Texts/Messages/text", "Texts/Messages/text", ""},  // broken, and no English
        {"fr", Source::games, "Texts/Messages/text", "Texts/Messages/text", ""},    // no file at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(int(c.source)));
        // Without the reset the language of the case before would stay active and the one stored
        // on the next line would not be read.
        LanguageManager::ResetToDefaults();
        runtime().storedSettings().setString("language", c.language);
        log.clear();
        LanguageManager::LoadXml(c.source, false);
        EXPECT_EQ(LanguageManager::GetText(c.source, "Messages", "hello"), c.hello);
        EXPECT_EQ(LanguageManager::GetText(c.source, "Messages", "bye"), c.bye);
        // The path standing in `hello` doubles as the sign that the source has nothing to answer
        // with, neither its own file nor an English one.
        const bool answers = c.hello != "Texts/Messages/text";
        if (answers) {
            EXPECT_EQ(LanguageManager::GetText(c.source, "Messages", "nowhere"), "") << "missing in English too";
        }
        const std::string query = "Texts/Messages/text[@id='hello']";
        // Without an answer this call returns the full query with its id, whereas `GetText` above
        // returned the shorter path.
        EXPECT_EQ(LanguageManager::GetSingleNode(c.source, query), answers ? c.hello : query);
        // Counts warnings of any wording. Four lookups have been made by now in a case that
        // answers, so a warning for each lookup would give more than one.
        int warnings = 0;
        for (const rt::LogCapture::Line& line : log.lines()) warnings += line.level == rt::LogLevel::Warning;
        if (c.warning.empty()) {
            EXPECT_EQ(warnings, 0);
        } else {
            EXPECT_EQ(warnings, 1) << "one warning for the file, none per lookup";
            EXPECT_TRUE(log.contains(rt::LogLevel::Warning, c.warning));
            // Uses the folder of the main texts because both cases with a warning load that
            // source. A case with a warning for another source would need its own folder here.
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, "- failed to load xml file: " + general + c.language))
                << "the failure itself is still reported";
        }
    }
}

TEST_F(TextFallback, APopUpInALanguageWithoutItsFileShowsTheEnglishPin)
{
    runtime().storedSettings().setString("language", "fr");
    // There is no French file for this source, so the English one is loaded in its place, and the
    // pin's title and description are both looked up there.
    LanguageManager::LoadXml(Source::main, false);
    PinsManager::LoadPins();
    ASSERT_TRUE(PinsManager::IsDataLoaded());
    EXPECT_EQ(PinsManager::GetTextFromPin(*PinsManager::GetPin("volcano")),
              (std::vector<std::string>{"Volcano", "Melted rock comes out of a volcano."}));
}

TEST_F(TextFallback, ALanguageChangeReloadsASourceAnsweredInEnglish)
{
    runtime().storedSettings().setString("language", "fr");
    LanguageManager::LoadXml(Source::main, false);
    EXPECT_TRUE(LanguageManager::IsXmlLoaded(Source::main)) << "the English texts answer for it";

    LanguageManager::ChangeLanguage(LanguageCode::es, true);
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "hello"), "Hola");
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "bye"), "") << "no English left over";

    // The German file is broken, so the fallback has to set in again after a language that loaded
    // normally. Clearing the log first makes the single warning belong to this change.
    log.clear();
    LanguageManager::ChangeLanguage(LanguageCode::de, true);
    EXPECT_EQ(LanguageManager::GetText(Source::main, "Messages", "bye"), "Goodbye");
    EXPECT_EQ(log.count("Texts of Data/Languages/general/de come from"), 1);
}

}  // namespace
