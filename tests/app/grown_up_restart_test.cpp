/*
 * Plays whole starts of the app, without a window, on a temporary data folder and checks what one
 * start leaves for the next and which links leave from the settings. Each test hands a script to
 * `startApp`, which resets the services, runs the script and copies status, log and switches into
 * an `AppRun`. Two calls on the same folder stand for a restart, so the folder is emptied before
 * the first call and removed after the second. Much of the checking happens inside the scripts
 * themselves, whose failure shows as a status other than 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "app/log_history.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "audio/audio_manager.h"
#include "bootstrap/register_app_types.h"
#include "core/app_manager.h"
#include "core/app_services.h"
#include "panels/credits_modal_panel_manager.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_image.h"

namespace {

// Into the settings through the gate (the seed 1 draws 40 + 130).
constexpr const char* kThroughTheGate =
    "wait 10\n"
    "click-object InformationButton\n"
    "frames 3\n"
    "click-object Digit1\n"
    "click-object Digit7\n"
    "click-object Digit0\n"
    "frames 3\n"
    "expect-active CreditsCanvas\n";

// Plain copies taken while the session is alive. The session ends with `startApp`, and the next
// call resets the services, so a test that compares two starts has to work from these values.
struct AppRun {
    int status = -1;
    std::vector<std::string> log;
    bool music = true, effects = true, dyslexia = false, calm = false, offline = false;
    // Stays empty when the script ends with no `CreditsCanvas` to be found.
    std::vector<std::string> switchPictures;  // music, effects, dyslexia, calm, offline, as the panel shows them
};

// One start of the app on `dataFolder`, as a grown-up would play it.
AppRun startApp(const std::filesystem::path& dataFolder, const std::string& script)
{
    registerAppTypes();
    ResetAppServices();  // a new process: nothing carried over but the data folder
    Options options;
    options.headless = true;
    options.resources = ORBILO_RESOURCES;
    options.dataDir = dataFolder.string();
    // The digits in `kThroughTheGate` depend on this seed: 40 + 130 = 170, typed as 1, 7, 0. With
    // another seed the sum may differ and the scripts would stop at the gate.
    options.seed = 1;
    // The model holds spaces, a colon and a plus sign, which the mail link has to percent-encode;
    // `GrownUpLinks` compares the result character by character.
    options.device = {{"model", "Test Tablet: 10+"}, {"os", "Linux"}, {"language", "English"}};
    AppRun run;
    LogHistory history;
    // Set up before the session, so that the lines logged while the session is made and started
    // are captured as well.
    rt::LogCapture capture;
    Session session(options);
    HeadlessHost host(session.runtime(), options);
    session.start();
    std::istringstream in(script);
    run.status = ScriptRunner(session.runtime(), host, history).run(in, "restart");
    // The text alone is copied, so a test on an `AppRun` cannot tell a warning from an error.
    for (const rt::LogCapture::Line& line : capture.lines()) run.log.push_back(line.text);
    run.music = AudioManager::isMusicEnabled;
    run.effects = AudioManager::areEffectsEnabled;
    run.dyslexia = AppManager::useDyslexiaFont;
    run.calm = AppManager::calmMode;
    run.offline = AppManager::workOffline;
    // Read before the function returns, since the objects belong to the session's runtime. Once
    // the canvas is found, its `Panel` child and the manager on it are taken for granted.
    if (rt::Object* canvas = session.runtime().findObject("CreditsCanvas")) {
        auto* panel = canvas->findChild("Panel")->getComponent<CreditsModalPanelManager>();
        // The order here is the order of `switchPictures`, and the first test compares the whole
        // list by position. A switch added here needs its picture at the same place there.
        for (const auto* button : {&panel->musicButton, &panel->effectsButton, &panel->dyslexiaButton,
                                   &panel->calmButton, &panel->offlineButton})
            run.switchPictures.push_back((*button)->object().getComponent<rt::UiImage>()->picturePath());
    }
    return run;
}

// True when the fragment lies within a single line; a text spread over two log lines is not found.
bool logged(const AppRun& run, const std::string& fragment)
{
    for (const std::string& line : run.log)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Every choice made in the settings is there again at the next start: the
// stored switches are read back, the panel shows them, and working offline
// keeps the remote settings unread from the very start.
TEST(GrownUpRestart, SettingsChosenBehindTheGateSurviveASecondStart)
{
    // The random number gives each run a folder of its own, so two runs at the same time don't
    // share settings.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                                         ("GrownUpRestart-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder);

    // Each of the five switches is pressed once, so each ends opposite to its default. Both inner
    // panels are closed with their back button before the script goes on to the next button or
    // ends.
    const AppRun first = startApp(folder, std::string(kThroughTheGate) +
                                              "click-object MusicButton\n"
                                              "click-object EffectsButton\n"
                                              "click-object SendsButton\n"
                                              "click-object OfflineSwitch\n"
                                              "click-object SendsPanel/BackButton\n"
                                              "click-object AccessibilityButton\n"
                                              "click-object CalmSwitch\n"
                                              "click-object DyslexiaSwitch\n"
                                              "click-object AccessibilityPanel/BackButton\n"
                                              "wait 5\n");
    ASSERT_EQ(first.status, 0);
    EXPECT_TRUE(logged(first, "Working offline"));
    // The text of the check above is a prefix of this one. Together they show that the switch took
    // effect during this start, but after the start had begun online.
    EXPECT_FALSE(logged(first, "Working offline: the remote settings are not read")) << "read at this start";

    // Opens the settings and presses no switch, so whatever the panel shows now comes from the
    // data folder.
    const AppRun second = startApp(folder, std::string(kThroughTheGate));
    // Removed before the checks, because a failing `ASSERT` returns from the test at once.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(second.status, 0);
    EXPECT_FALSE(second.music);
    EXPECT_FALSE(second.effects);
    EXPECT_TRUE(second.dyslexia);
    EXPECT_TRUE(second.calm);
    EXPECT_TRUE(second.offline);
    EXPECT_TRUE(logged(second, "Working offline: the remote settings are not read"));
    EXPECT_FALSE(logged(second, "Remote settings updated"));
    // Music and effects have a picture of their own for the off state, while the other three share
    // one picture for on. The list therefore reads off, off, on, on, on.
    EXPECT_EQ(second.switchPictures,
              (std::vector<std::string>{"Images/settings/button_nomusic", "Images/settings/button_noeffects",
                                        "Images/settings/switch_on", "Images/settings/switch_on",
                                        "Images/settings/switch_on"}));
}

// No link leaves before the gate is passed; behind it every link button opens
// its link, the mail with this device's details.
TEST(GrownUpLinks, LeaveOnlyFromBehindTheGate)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                                         ("GrownUpLinks-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder);
    // The log is checked twice for links: with two of the three digits typed, and again once the
    // gate is passed, since passing it must not open a link by itself. The four buttons then
    // follow in the order of `expected`.
    const AppRun run = startApp(folder,
                                "wait 10\n"
                                "click-object InformationButton\n"
                                "frames 3\n"
                                "click-object Digit1\n"
                                "click-object Digit7\n"
                                "expect-no-log [link]\n"
                                "click-object Digit0\n"
                                "frames 3\n"
                                "expect-no-log [link]\n"
                                "click-object WebButton\n"
                                "click-object PrivacyButton\n"
                                "click-object StoreButton\n"
                                "click-object MailButton\n");
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.status, 0);
    // Compared whole and in order, so an extra, repeated or swapped link fails. In the mail body
    // the model "Test Tablet: 10+" becomes `Test%20Tablet%3a%2010%2b`, each line break `%0a`, and
    // the language appears as the code `en`, not as the device's word "English".
    const std::vector<std::string> expected = {
        "[link] https://orbilo.app",
        "[link] https://orbilo.app/privacy",
        "[link] https://apps.example.com/app/id1000000001",
        "[link] mailto:hello@orbilo.app?subject=Orbilo&body=%0a%0a%0a%0a" + std::string(38, '_') +
            "%0a%0aDevice%3a%20Test%20Tablet%3a%2010%2b%0aOS%3a%20Linux%0aApp%3a%20Orbilo%20%0a"
            "Version%3a%201.0.0%20%0aLanguage%3a%20en",
    };
    std::vector<std::string> links;
    // `rfind` with position 0 can match at the very beginning of the line and nowhere else, so it
    // tests for a prefix.
    for (const std::string& line : run.log)
        if (line.rfind("[link] ", 0) == 0) links.push_back(line);
    EXPECT_EQ(links, expected);
}

}  // namespace

namespace {

// The language chosen in the list is the language of the next start.
TEST(GrownUpRestart, TheChosenLanguageIsTheNextStartsLanguage)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                                         ("GrownUpLanguage-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder);
    // The title is checked within this start too, so a failure of the change itself is told apart
    // from a failure to store it.
    const AppRun first = startApp(folder, std::string(kThroughTheGate) +
                                              "click-object LanguageButton\n"
                                              "frames 3\n"
                                              "tap-object LanguagePanel/Window/List/Content/es\n"
                                              "wait 4\n"
                                              "expect-text HomeTitle/Text Explora la Tierra\n");
    ASSERT_EQ(first.status, 0);
    // No language is chosen here. The Spanish title can come from nothing but the folder, and the
    // script's own check of it is what the status reports.
    const AppRun second = startApp(folder, "wait 10\nexpect-text HomeTitle/Text Explora la Tierra\n");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(second.status, 0);
}

}  // namespace
