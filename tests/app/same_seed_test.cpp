#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "app/log_history.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "runtime/log/log.h"

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    int scriptStatus = -1;
    std::vector<std::string> log;          // "[level] text"
    std::vector<std::string> screenshots;  // the bytes of each PNG file
};

// One headless session from a fresh data folder: the home, the grown-up gate
// (whose sum is drawn from the seeded random numbers), then a world button.
Outcome runSession(unsigned long long seed, const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    registerAppTypes();  // so that every module has added its reset
    ResetAppServices();
    Options options;
    options.headless = true;
    options.resources = ORBILO_RESOURCES;
    options.dataDir = (folder / "data").string();
    options.seed = seed;
    const std::vector<std::string> shots{(folder / "home.png").string(), (folder / "gate.png").string(),
                                         (folder / "world.png").string()};
    std::istringstream script(
        "wait 10\n"
        "screenshot " +
        shots[0] +
        "\n"
        "click-object InformationButton\n"
        "frames 3\n"
        "screenshot " +
        shots[1] +
        "\n"
        "back\n"
        "frames 3\n"
        "tap-object Button_earth/Touch\n"
        "frames 30\n"
        "screenshot " +
        shots[2] + "\n");

    Outcome outcome;
    {
        LogHistory history;  // the script runner wants one; the capture below records the lines
        rt::LogCapture capture;
        Session session(options);
        HeadlessHost host(session.runtime(), options);
        session.start();
        outcome.scriptStatus = ScriptRunner(session.runtime(), host, history).run(script, "same seed");
        for (const rt::LogCapture::Line& line : capture.lines())
            outcome.log.push_back("[" + std::string(rt::levelName(line.level)) + "] " + line.text);
    }
    for (const std::string& shot : shots) outcome.screenshots.push_back(fileBytes(shot));
    return outcome;
}

// Nothing in a headless session reads the wall clock into what it logs or
// draws (the frame clock is simulated), so the whole log and every pixel must
// repeat; the data folder is the same path both times for the same reason.
TEST(SameSeed, GivesTheSameLogAndTheSameScreenshots)
{
    // Both runs use one folder; a folder of its own keeps parallel test processes apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                                         ("SameSeed-" + std::to_string(std::random_device{}()));
    const Outcome first = runSession(7, folder);
    const Outcome second = runSession(7, folder);
    std::filesystem::remove_all(folder);

    ASSERT_EQ(first.scriptStatus, 0);
    ASSERT_EQ(second.scriptStatus, 0);
    ASSERT_FALSE(first.log.empty());
    ASSERT_TRUE(first.screenshots[0] != first.screenshots[1]) << "the gate did not open";
    ASSERT_TRUE(first.screenshots[0] != first.screenshots[2]) << "the world button did nothing";
    EXPECT_EQ(first.log, second.log);
    ASSERT_EQ(first.screenshots.size(), second.screenshots.size());
    for (std::size_t i = 0; i < first.screenshots.size(); ++i) {
        EXPECT_FALSE(first.screenshots[i].empty()) << "screenshot " << i;
        EXPECT_TRUE(first.screenshots[i] == second.screenshots[i]) << "screenshot " << i << " differs";
    }
}

}  // namespace
