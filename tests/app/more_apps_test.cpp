// The more-apps button and panel as a child and a parent meet them, downloaded
// from a real HTTPS server (nginx, with a certificate authority the test makes)
// that serves what tools/make-more-apps-package builds from art/more-apps. Each
// session is the app itself, headless, driven by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "../runtime/tls_test_server.h"

#include "app/headless_host.h"
#include "app/log_history.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/runtime.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"

namespace {

// Gives each test its own folder, HTTPS server and freshly built package. Sessions in one test
// share the data folder, so what one downloads the next can find in its cache.
class MoreApps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name and a random number keep tests that run at the same time out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                 ("MoreApps-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        server = std::make_unique<TlsTestServer>(folder / "server");
        // A fatal failure in SetUp skips the test body, so no session starts against a server that
        // did not come up.
        ASSERT_EQ(server->problem(), "");
        const std::string tool = std::string(ORBILO_SOURCE_DIR) + "/tools/make-more-apps-package";
        // Writes the package into the server's document folder, so the server object has to exist
        // first.
        ASSERT_EQ(std::system((tool + " " + server->www().string() + " >/dev/null").c_str()), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // One start of the app on the test's data folder; each script is run in turn,
    // and `between` may look at the log after each one to write the next.
    int session(const std::vector<std::string>& settings, std::vector<std::string> scripts,
                const std::function<std::string(const std::string& next)>& between = {})
    {
        registerAppTypes();
        ResetAppServices();
        Options options;
        options.headless = true;
        options.resources = ORBILO_RESOURCES;
        // The same path for each session of a test and never cleared between them, which is what
        // lets a test check the cache.
        options.dataDir = (folder / "data").string();
        options.seed = 1;
        options.settings.emplace_back("moreAppsServer", "https://localhost:" + std::to_string(server->port()));
        options.settings.emplace_back("moreAppsCaFile", server->caFile());
        for (const std::string& setting : settings) {
            // Splits at the first equals sign, so "language=es" becomes the name language and the
            // value es. Each setting passed in must contain one.
            const auto equals = setting.find('=');
            options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        }
        // Declared before the app so that it records the start and outlives the session it listens
        // to.
        LogHistory history;
        Session app(options);
        HeadlessHost host(app.runtime(), options);
        app.start();
        ScriptRunner runner(app.runtime(), host, history);
        for (std::string& script : scripts) {
            // Called just before its script runs, with the app still alive and the earlier scripts
            // done, so it can read objects on screen and return the script to use.
            if (between) script = between(script);
            std::istringstream text(script);
            // The first script that fails ends the session; its lines are still kept so that the
            // checks can see them.
            if (int status = runner.run(text, "more apps"); status != 0) return keep(history, status);
        }
        return keep(history, 0);
    }

    // The session's lines outlive it, for the checks after it.
    int keep(const LogHistory& history, int status)
    {
        // Appends rather than replaces, so a test that runs several sessions must clear the lines
        // itself if it wants only the last one's.
        for (std::size_t i = 0; i < history.size(); ++i) lines.push_back(history.text(i));
        return status;
    }
    // Looks for a substring in the kept lines, so it is of use only after session() has returned.
    bool logged(const std::string& text) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    int fetches(const std::string& name) const
    {
        const std::string all = server->accessLog();
        // The trailing space marks the end of the path in the access log, so asking for "Android"
        // does not count longer names that begin with it.
        const std::string request = "/Kivaro/Crosselling/production/v2/android/" + name + " ";
        int count = 0;
        for (auto at = all.find(request); at != std::string::npos; at = all.find(request, at + 1)) ++count;
        return count;
    }

    std::filesystem::path folder;
    // A pointer because the server needs the folder, which is not known until SetUp.
    std::unique_ptr<TlsTestServer> server;
    std::vector<std::string> lines;  // of the sessions that ended
};

// The download takes real time, which a headless session runs past quickly:
// up to ten minutes of app time may go by before the button is there.
const char* kOpenPanel = R"(wait 10
wait-log [MoreApps] The more-apps button is ready 600
expect-active MoreAppsButton
tap-object MoreAppsButton
wait-log [MoreApps] More Apps panel loaded 600
wait-log [MoreApps] json content 600
expect-active Crosselling
)";

TEST_F(MoreApps, TheButtonOpensThePanelWithTitlesInTheLanguageAndTheBackKeyGivesTheHomeBack)
{
    struct Case {
        const char* language;
        const char* ocean;
        const char* sky;
    };
    for (const Case& c :
         {Case{"en", "Orbilo: the ocean", "Orbilo: the sky"}, Case{"es", "Orbilo: el océano", "Orbilo: el cielo"},
          Case{"zh", "Orbilo：海洋", "Orbilo：天空"}}) {
        SCOPED_TRACE(c.language);
        // Without this, a line left by the previous language would satisfy the checks for this
        // one.
        lines.clear();
        // The information button stands for the home: it must be hidden while the panel is open
        // and back after the back key. The tap on a world afterwards shows that the panel no
        // longer holds the touches.
        const std::string script = std::string(kOpenPanel) + "expect-text Crosselling/Panel/Apps/app1 " + c.ocean +
                                   "\nexpect-text Crosselling/Panel/Apps/app2 " + c.sky +
                                   "\nexpect-inactive InformationButton\nback\nframes 3\n"
                                   "expect-active InformationButton\n"
                                   "tap-object Button_earth/Touch\nwait 1\n";
        ASSERT_EQ(session({std::string("language=") + c.language}, {script}), 0);
        EXPECT_TRUE(logged("[MoreApps] More Apps panel loaded"));
        EXPECT_TRUE(logged("[MoreApps] More Apps panel destroyed"));
        EXPECT_TRUE(logged("Analytics event {\"event\":\"OpenMoreApps\""));
        EXPECT_TRUE(logged("Analytics event {\"event\":\"LoadWorld\"")) << "the map takes touches again";
    }
    // Counted over the three sessions of the loop, one for each language. The access log belongs
    // to the server, so clearing the lines does not affect it.
    EXPECT_EQ(fetches("Android"), 3) << "the catalogue at every start";
    // One fetch for three sessions also means that the titles of all three languages came from the
    // same package.
    EXPECT_EQ(fetches("crosselling"), 1) << "the package once, then from the cache";
}

TEST_F(MoreApps, AnAppOpensItsStorePageOnlyBehindTheGate)
{
    const std::string open = std::string(kOpenPanel) +
                             "tap-object Crosselling/Panel/Apps/app2\nframes 3\nexpect-active ParentalCanvas\n"
                             "expect-no-log [link]\n";
    // The gate's sum is drawn at random: the answer is typed from what it shows.
    const auto answer = [this](const std::string& next) {
        // The first script passes through unchanged; "answer" is only a marker, replaced once the
        // gate is on screen.
        if (next != "answer") return next;
        std::smatch sum;
        const rt::Object* code = rt::runtime().findObject("Code");
        const rt::TextLabel* label = code ? code->getComponentInChildren<rt::TextLabel>(true) : nullptr;
        // A named string, because the match results point into it and are read further down. With
        // no label it is empty and the search fails cleanly.
        const std::string shown = label ? label->text() : std::string();
        // With no sum on screen the script merely quits, and the link checks at the end of the
        // test are left to fail.
        if (!std::regex_search(shown, sum, std::regex(R"((\d+) \+ (\d+))"))) return std::string("quit\n");
        std::string digits;
        // The sum is typed one digit at a time from the left: for "7 + 5" the total is 12, giving
        // clicks on Digit1 and then Digit2.
        for (char d : std::to_string(std::stoi(sum[1]) + std::stoi(sum[2])))
            digits += std::string("click-object Digit") + d + "\n";
        return digits + "frames 3\n";
    };
    ASSERT_EQ(session({}, {open, "answer"}, answer), 0);
    EXPECT_TRUE(logged("[MoreApps] Open app button clicked. App id: 1000000003"));
    // The opening script has already checked that no link was logged before the gate was answered,
    // so this one came after it.
    EXPECT_TRUE(logged("[link] https://apps.example.com/app/id1000000003"));
}

TEST_F(MoreApps, TheDownloadedButtonFillsItsPlaceInTheHeader)
{
    // Runs inside the live session, once the first script has seen the button become ready; the
    // objects are gone when session() returns.
    const auto probe = [](const std::string& next) {
        if (next != "probe") return next;
        // The downloaded button takes its place's size: its picture and icon fill it.
        const rt::Object* place = rt::runtime().findObject("MoreAppsPhone");
        const rt::Object* button = rt::runtime().findObject("MoreAppsButton");
        // Guards the dereferences only. A missing object is reported by the check after this
        // block, so it cannot slip by as a pass.
        if (place && button) {
            const rt::Rect want = place->getComponent<rt::RectTransform>()->screenRect();
            const rt::Rect got = button->getComponent<rt::RectTransform>()->screenRect();
            // Both corners are compared in screen space, so position and size must match exactly,
            // whatever the parents' scaling.
            EXPECT_EQ(got.min, want.min);
            EXPECT_EQ(got.max, want.max);
        }
        EXPECT_TRUE(place && button);
        // The marker must be replaced by a script that can run; one frame is enough, since the
        // checks are already done.
        return std::string("frames 1\n");
    };
    ASSERT_EQ(session({}, {"wait 10\nwait-log The more-apps button is ready 600\n", "probe"}, probe), 0);
}

TEST_F(MoreApps, WithoutTheServerTheHomeHasNoButtonAndNothingElseChanges)
{
    // Stopped before the session starts, so the catalogue cannot be fetched. The port is still put
    // in the settings, and the app finds nobody answering there.
    server->stop();
    ASSERT_EQ(session({}, {"wait 10\nwait-log MoreAppsButton prefab not found 600\n"
                           "expect-no-log The more-apps button is ready\ntap-object Button_earth/Touch\nwait 1\n"}),
              0);
    EXPECT_TRUE(logged("[MoreApps] MoreAppsButton prefab not found!"));
    // The world still loads on a tap, so the failed download has not blocked the home.
    EXPECT_TRUE(logged("Analytics event {\"event\":\"LoadWorld\""));
}

}  // namespace

namespace {

TEST_F(MoreApps, ATitleMissingInTheLanguageShowsTheEnglishOneAndSaysSo)
{
    // The sky app keeps its Spanish title and loses its Catalan one.
    const std::filesystem::path source = folder / "source";
    // Works on a copy, so the art in the source tree stays as it is.
    std::filesystem::copy(std::string(ORBILO_SOURCE_DIR) + "/art/more-apps", source,
                          std::filesystem::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, before the same file is opened
    // for writing.
    nlohmann::json apps = nlohmann::json::parse(std::ifstream(source / "moreapps.json"));
    apps["app2"]["title"]["ca"] = "";
    // Also a temporary, so the text is flushed and the file closed before the tool reads it.
    std::ofstream(source / "moreapps.json") << apps.dump(1);
    const std::string tool = std::string(ORBILO_SOURCE_DIR) + "/tools/make-more-apps-package";
    // Builds over the package that SetUp made, before any session has fetched it. The flag is
    // passed because a title is now empty.
    ASSERT_EQ(
        std::system((tool + " --allow-missing-titles " + source.string() + " " + server->www().string() + " >/dev/null")
                        .c_str()),
        0);
    // Catalan has lost its title and must show the English one; Spanish kept its own, which shows
    // that the fallback goes by language and not by app.
    for (const auto& [language, sky] : {std::pair{"ca", "Orbilo: the sky"}, std::pair{"es", "Orbilo: el cielo"}}) {
        SCOPED_TRACE(language);
        // The Catalan session logs the fallback line, which would make the Spanish check fail if
        // it were still here.
        lines.clear();
        ASSERT_EQ(session({std::string("language=") + language},
                          {std::string(kOpenPanel) + "expect-text Crosselling/Panel/Apps/app2 " + sky + "\n"}),
                  0);
        // Checks both ways: the line must be there for Catalan and absent for Spanish. The
        // language is a plain character pointer, so it is made a string to compare the text and
        // not the address.
        EXPECT_EQ(logged("[MoreApps] No title for this language (ca). Showing English."),
                  std::string(language) == "ca");
    }
}

TEST_F(MoreApps, WorkingOfflineFetchesNothingAndShowsNoButton)
{
    // The server is left running here, so having no requests in its log shows that the app did not
    // ask, not that it could not get through.
    ASSERT_EQ(session({"offline=1"}, {"wait 10\nwait-log MoreAppsButton prefab not found 600\n"
                                      "expect-no-log The more-apps button is ready\n"}),
              0);
    EXPECT_TRUE(logged("working offline"));
    EXPECT_EQ(fetches("Android"), 0);
    EXPECT_EQ(fetches("crosselling"), 0);
}

}  // namespace
