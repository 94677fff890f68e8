// `orbilo check` on broken content, built here in a scratch folder: each fault
// is named with its file and line, and any error fails the run. The real
// content passes (its own test, so a fault there names itself).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/content_check/content_check.h"
#include "app/content_check/content_report.h"
#include "app/content_check/startup_check.h"
#include "app/content_check/worlds_check.h"
#include "app/options.h"
#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "core/app_services.h"
#include "navigation/home_view_controller.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"

namespace {

namespace fs = std::filesystem;

// The languages that get a text file in the scratch content. Those with a planted fault are picked
// by name in the set-up below.
const char* const kLanguages[] = {"ca", "en", "da", "es", "fr", "pt", "it", "de",
                                  "nl", "fi", "no", "ru", "sv", "eu", "zh"};

// The stream is a temporary, closed at the end of its statement, so the file is complete before
// the check reads it.
void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Writes a small resources folder in which each file carries planted faults. The tests name exact
// line numbers, so a line added to one of these texts shifts the expectations below.
class BrokenContentCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder per test: ctest runs the cases side by side.
        root_ = fs::temp_directory_path() / "orbilo-tests" /
                ("broken-content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, so that stale files add no
        // problems.
        fs::remove_all(root_);
        // Not well-formed: the object opened on line 2 is never closed, which shows at line 4.
        write(root_ / "Scenes/broken.xml", "<scene>\n  <object name=\"A\">\n  <object name=\"B\"/>\n</scene>\n");
        write(root_ / "Scenes/world.xml",
              "<scene>\n"
              "  <object name=\"Sequence\"><component type=\"CustomAnimationsEnergy\"/></object>\n"
              "  <instance template=\"Prefabs/Missing\" name=\"Ghost\"/>\n"
              "  <object name=\"Rock\"><component type=\"SpriteRenderer\" picture=\"Images/none\"/></object>\n"
              "  <object name=\"Wall\" id=\"wall\"><component type=\"Animator\" "
              "controller=\"Animations/Wall\"/></object>\n"
              "  <object name=\"Touch\"><component type=\"PersonalizedAnimation\">\n"
              "    <field name=\"animators\"><item>#wall</item></field>\n"
              "    <field name=\"animationsTriggers\"><item>click</item><item>extra</item></field>\n"
              "  </component></object>\n"
              "</scene>\n");
        // The eruption fires "click" and "return" on the lava, and "return" on the children and the birds.
        write(root_ / "Scenes/volcano.xml",
              "<scene>\n"
              "  <object name=\"Sequence\"><component type=\"CustomAnimationsVolcanos\"/></object>\n"
              "  <object name=\"lava\"><component type=\"Animator\" controller=\"Animations/Wall\"/></object>\n"
              "</scene>\n");
        write(root_ / "Prefabs/Thing.xml",
              "<template>\n  <object name=\"Thing\">\n    <component type=\"NoSuchComponent\"/>\n  </object>\n"
              "</template>\n");
        // The sequence waits for "sunrise" and "WallFill": the first is in no machine, the second has no callback.
        write(root_ / "Animations/Wall.xml",
              "<stateMachine default=\"Low\">\n"
              "  <state name=\"Low\" clip=\"Animations/Low\"/>\n"
              "  <state name=\"WallFill\" clip=\"Animations/NoSuchClip\"/>\n"
              // A bool of the trigger's name is not the trigger.
              "  <parameter name=\"click\" type=\"bool\"/>\n"
              "</stateMachine>\n");
        // The clip exists, so the state Low is in order; the fault is one level deeper, in the
        // sound that its event names.
        write(root_ / "Animations/Low.xml",
              "<clip length=\"1\">\n"
              "  <event time=\"0\" method=\"PlayAudioFromResources\" arg=\"Effects/none\"/>\n"
              "</clip>\n");
        write(root_ / "Data/items.xml",
              "<XMLWorldPins>\n  <items>\n"
              "    <item id=\"rock\" image=\"rock\" audio1=\"rock\" textId=\"rock\" />\n"
              "    <item id=\"Experiment_rock\" image=\"rock\" textId=\"Experiment_rock\" />\n"
              "  </items>\n</XMLWorldPins>\n");
        for (const char* language : kLanguages) {
            const std::string name = language;
            // French gets no text at all, Dutch the English one word for word, which must be
            // caught as untranslated. The others get a text with their own code in it, such as
            // "it||it rock.", so that it differs from the English.
            const std::string text = name == "fr" ? ""
                                     : name == "en" || name == "nl"
                                         ? "<text id=\"rock\">Rock||A rock.</text>"
                                         : "<text id=\"rock\">" + name + "||" + name + " rock.</text>";
            // The crafts sheet: two sections of one and two lines; German lost its last line.
            const std::string sheet =
                "    <Experiment_rock>\n"
                "      <text id=\"title\">" +
                name +
                "</text>\n"
                "      <text id=\"subtitol_1\">" +
                name +
                " 1</text>\n"
                "      <text id=\"cont1_1\">" +
                name +
                " a</text>\n"
                "      <text id=\"subtitol_2\">" +
                name +
                " 2</text>\n"
                "      <text id=\"cont2_1\">" +
                name + " b</text>\n" + (name == "de" ? "" : "      <text id=\"cont2_2\">" + name + " c</text>\n") +
                "    </Experiment_rock>\n";
            // The general file holds both the pins' texts and the crafts sheet, the sheet as a
            // sibling of Pins under Texts.
            write(root_ / "Data/Languages/general" / (name + ".xml"), "<Language>\n  <Texts>\n    <Pins>\n      " +
                                                                          text + "\n    </Pins>\n" + sheet +
                                                                          "  </Texts>\n</Language>\n");
        }
        // One picture of the sheet's three.
        write(root_ / "Images/experiments/rock_1.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" "
              "fill=\"#8a6d4b\"/></svg>\n");
    }
    void TearDown() override
    {
        // The checks fill app-wide services; they are emptied so that the next test in this
        // process does not start with this folder's content.
        ResetAppServices();
        fs::remove_all(root_);
    }

    // Turns the problems into the printed form, "file:line: level: message", which the tests
    // compare.
    std::vector<std::string> lines(const ContentReport& report) const
    {
        std::vector<std::string> out;
        for (const ContentProblem& problem : report.problems()) out.push_back(problem.text());
        return out;
    }

    fs::path root_;
};

TEST_F(BrokenContentCheck, EachFaultIsNamedWithItsFileAndLine)
{
    const std::vector<std::string> found = lines(checkContent(root_));
    // Beginnings of report lines; their order is free and further lines are allowed. French has no
    // line number because there is no text element to point at. The German sheet has 1 and 1 lines
    // in its two sections, where the English has 1 and 2.
    const std::vector<std::string> expected{
        "Scenes/broken.xml:4: error: ",
        "Scenes/world.xml:3: error: ",
        "Scenes/world.xml:4: error: ",
        "Scenes/world.xml: error: CustomAnimationsEnergy waits for the state sunrise, which no state machine",
        "Animations/Wall.xml:3: error: the state WallFill, which CustomAnimationsEnergy waits for, has no Anim",
        "Animations/Wall.xml:3: error: ",
        "Animations/Low.xml:2: error: the event PlayAudioFromResources plays no sound Audio/Effects/none",
        "Scenes/volcano.xml: error: CustomAnimationsVolcanos fires \"click\" on lava, whose animations have no such",
        "Scenes/volcano.xml: error: CustomAnimationsVolcanos fires \"return\" on Boy, which the scene has no object",
        "Animations/Wall.xml: error: no trigger \"click\", which the touchable item Touch (Scenes/world.xml) fires",
        "Scenes/world.xml: error: the touchable item Touch has 1 animators and 2 triggers; they go in pairs",
        "Prefabs/Thing.xml:3: error: ",
        "Data/items.xml:3: error: the pin rock has no picture Images/pins/rock",
        "Data/items.xml:3: error: the pin rock has no voice-over VoiceOver/en/rock",
        "Data/Languages/general/fr.xml: error: the pin rock has no text of the form Title||Body",
        "Data/Languages/general/nl.xml:4: error: the pin rock has the English text, not one written in this language",
        "Data/items.xml:4: error: the crafts sheet Experiment_rock has no picture Images/experiments/rock_2",
        "Data/items.xml:4: error: the crafts sheet Experiment_rock has no picture Images/experiments/rock_3",
        "Data/Languages/general/de.xml:6: error: the crafts sheet Experiment_rock has 1 1 lines per section, English",
    };
    for (const std::string& line : expected) {
        const bool named =
            std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.starts_with(line); });
        EXPECT_TRUE(named) << "no line starting \"" << line << "\" in\n" << testing::PrintToString(found);
    }
    // The missing template, the missing picture and the missing clip are named as such.
    for (const char* fault : {"Prefabs/Missing", "Images/none", "Animations/NoSuchClip", "NoSuchComponent"}) {
        // Searched anywhere in the line, since the place of these faults is already covered by the
        // beginnings above.
        const bool named = std::any_of(found.begin(), found.end(),
                                       [&](const std::string& f) { return f.find(fault) != std::string::npos; });
        EXPECT_TRUE(named) << fault;
    }
    // A language with all its texts has no line of its own.
    const std::string complete = "Data/Languages/general/it.xml";
    // Italian is the counter-example: without it, a check that complained about each language
    // would pass as well.
    EXPECT_FALSE(
        std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.starts_with(complete); }));
}

TEST_F(BrokenContentCheck, AnErrorFailsTheRunAndWarningsAloneDoNot)
{
    std::ostringstream out, summary;
    // The problems go to the first stream, the closing count to the second; the return value of 1
    // marks the failed run.
    EXPECT_EQ(runContentCheck(root_, out, summary), 1);
    EXPECT_NE(out.str().find("Scenes/broken.xml:4: error: "), std::string::npos) << out.str();
    EXPECT_NE(summary.str().find("error(s)"), std::string::npos);

    // The rule for failing is tested on a report made by hand: a warning leaves hasErrors() false,
    // and one error added to the same report turns it true.
    ContentReport onlyWarnings;
    onlyWarnings.warning("Data/items.xml", 52, "the crafts sheet Experiment_earth has no pictures yet");
    EXPECT_FALSE(onlyWarnings.hasErrors());
    onlyWarnings.error("world earth", 0, "no scene Scenes/earth.xml");
    EXPECT_TRUE(onlyWarnings.hasErrors());
    EXPECT_EQ(onlyWarnings.problems().back().text(), "world earth: error: no scene Scenes/earth.xml");
}

// The readers' log lines become report lines with their file and line; other lines go on the file being checked.
TEST(ContentReportLines, LogLinesKeepTheirFileAndLine)
{
    struct Case {
        rt::LogLevel level;
        std::string logged;
        std::string expected;  // empty: not reported
    };
    // A log line gives its own place only if it begins with a name, a colon and a usable number.
    // "Testing: Main" has no number, and the twenty nines exceed 64 bits, so both keep their whole
    // text and go on Scenes/a.xml. In "x:0:" the name is taken and the 0 dropped. Info lines are
    // not problems.
    const std::vector<Case> cases{
        {rt::LogLevel::Error, "Scenes/home.xml:12: <object>: unknown element",
         "Scenes/home.xml:12: error: <object>: unknown element"},
        {rt::LogLevel::Warning, "a missing picture Images/x", "Scenes/a.xml: warning: a missing picture Images/x"},
        {rt::LogLevel::Error, "Testing: Main XML is not loaded!",
         "Scenes/a.xml: error: Testing: Main XML is not loaded!"},
        {rt::LogLevel::Error, "C:99999999999999999999: too far",
         "Scenes/a.xml: error: C:99999999999999999999: too far"},
        {rt::LogLevel::Error, "x:0: not a scene file", "x: error: not a scene file"},
        {rt::LogLevel::Info, "Language loaded en", ""},
    };
    for (const Case& c : cases) {
        ContentReport report;
        // Given twice on purpose, to show that an equal problem is not listed again.
        report.fromLog({c.level, c.logged}, "Scenes/a.xml");
        report.fromLog({c.level, c.logged}, "Scenes/a.xml");
        if (c.expected.empty()) {
            EXPECT_TRUE(report.problems().empty()) << c.logged;
            // Nothing was reported, so the checks below, which index the first problem, must be
            // skipped.
            continue;
        }
        ASSERT_EQ(report.problems().size(), 1u) << c.logged << ": the same problem twice is one line";
        EXPECT_EQ(report.problems()[0].text(), c.expected);
    }
}

// Works on the app's own configuration and texts, to which a test adds one faulty world or button,
// or changes one setting.
class WorldsWiring : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        runtime().storedSettings().setString("language", "en");
        // Configured first, then loaded, with the language already stored: InitializeAll reads
        // both.
        ConfigureOrbilo();
        OneClassToRuleThemAll::InitializeAll(true);
    }

    static std::vector<std::string> lines(const ContentReport& report)
    {
        std::vector<std::string> out;
        for (const ContentProblem& problem : report.problems()) out.push_back(problem.text());
        return out;
    }
};

// A world registered in code without its scene, music or crafts record, and a home button to a world nobody
// registered, each open nothing when touched; the check names them before a child finds them.
TEST_F(WorldsWiring, NamesAWorldWithoutItsPiecesAndAButtonToNowhere)
{
    ContentReport complete;
    // A button to a registered world, so the first report shows that correct wiring adds no line.
    runtime().createObject("Button_earth").addComponent<InAppButtonConfig>().worldName = "earth";
    checkWorlds(complete);
    EXPECT_EQ(lines(complete), std::vector<std::string>{});

    // The registration itself succeeds although nothing it names exists; the scene, the music and
    // the crafts record are looked up when checkWorlds runs, and each gives a line of its own.
    WorldsManager::AddNewWorld(WorldType::World, "atlantis", "atlantis", "Audio/bg_atlantis", "Experiment_atlantis", "",
                               30, 0, true);
    runtime().createObject("Button_nowhere").addComponent<InAppButtonConfig>().worldName = "nowhere";
    // A fresh report for the second run, as problems are added to the one passed in. The earth
    // button from above is still there and must stay unmentioned.
    ContentReport report;
    checkWorlds(report);
    // The whole list is compared, so the untouched worlds must add nothing. The button is reported
    // under the home scene and by its object name, even though it was created in code here.
    EXPECT_EQ(lines(report),
              (std::vector<std::string>{
                  "world atlantis: error: no scene Scenes/atlantis.xml",
                  "world atlantis: error: no music Audio/bg_atlantis",
                  "world atlantis: error: no crafts record Experiment_atlantis in the pins file",
                  "Scenes/home.xml: error: the world button Button_nowhere leads to the unregistered world nowhere",
              }));
}

// The app reaches its home from the first scene, and what the self-check `Tests` then logs is part of the report.
TEST_F(WorldsWiring, StartUpReachesTheHomeAndReportsTheSelfCheck)
{
    // Has to be installed before start-up, which loads the first scene by name.
    rt::installSceneSource(runtime());
    ContentReport report;
    // Asserted, because the second half of the test checks the home that this call leaves open.
    ASSERT_TRUE(checkStartUpAndHome(runtime(), report));
    EXPECT_EQ(lines(report), std::vector<std::string>{});

    // Changed after a start without problems, so the line below can come from this setting alone.
    AppPreferences::tagForAnimatedItem = "NoAnimatedTag";
    ContentReport unwired;
    checkHome(unwired);
    // The self-check's message carries no file and line of its own, so it is put on the home
    // scene, and it keeps its level: a warning stays a warning.
    EXPECT_EQ(lines(unwired), std::vector<std::string>{"Scenes/home.xml: warning: Testing Home Controller: There is no "
                                                       "object with tag: NoAnimatedTag"});
}

// "check" is a command: first on the line, with --resources at most.
TEST(CheckCommand, IsFirstOnTheLineAndTakesOnlyTheResources)
{
    // Whether a command line is accepted and, if so, whether it asks for the check.
    struct Case {
        std::vector<std::string> args;
        bool parses;
        bool check;
    };
    // The fourth line differs from the first by the option in front: "check" is not recognised
    // once another argument has come before it. The last two refuse options of the normal run
    // after the command.
    const std::vector<Case> cases{
        {{"check"}, true, true},
        {{"check", "--resources", "res"}, true, true},
        {{"--headless"}, true, false},
        {{"--headless", "check"}, false, false},
        {{"check", "--script", "a.script"}, false, false},
        {{"check", "--screenshot", "a.png"}, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Stands in the place of the program's name, argv[0], so the arguments proper begin at
        // index 1.
        args.insert(args.begin(), "orbilo");
        std::vector<char*> argv;
        argv.reserve(args.size());
        // These pointers lead into the strings of `args`, so the insertion above must come first:
        // it moves the strings and would leave earlier pointers dangling.
        for (std::string& a : args) argv.push_back(a.data());
        std::string error;
        const std::optional<Options> options = parseOptions(int(argv.size()), argv.data(), error);
        EXPECT_EQ(options.has_value(), c.parses) << testing::PrintToString(c.args) << ": " << error;
        // The check flag exists just for an accepted line; a refused one must explain itself in
        // `error` instead.
        if (options) {
            EXPECT_EQ(options->check, c.check) << testing::PrintToString(c.args);
        } else {
            EXPECT_FALSE(error.empty()) << testing::PrintToString(c.args);
        }
    }
}

TEST(RealContent, PassesTheCheck)
{
    const ContentReport report = checkContent(ORBILO_RESOURCES);
    // Warnings do not fail this test. The errors are collected as texts, so a failure prints each
    // with its file and line instead of a bare count.
    std::vector<std::string> errors;
    for (const ContentProblem& problem : report.problems())
        if (problem.level == rt::LogLevel::Error) errors.push_back(problem.text());
    EXPECT_EQ(errors, std::vector<std::string>{});
    // No fixture does this here. The comparison above is an EXPECT, so the reset is reached even
    // when it fails.
    ResetAppServices();
}

}  // namespace
