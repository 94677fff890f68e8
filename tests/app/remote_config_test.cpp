/*
 * Checks how remote settings reach the app's global switches. A settings file is written to disk
 * and loaded by the runtime, and the RemoteConfig component carries its values into AppManager,
 * where the tests read them back. The component has to exist and have run a step before a load can
 * be seen in the switches. The switches are shared static state, so they are put back to their
 * defaults between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/remote_config.h"
#include "runtime/services/remote_settings.h"

namespace {

class RemoteSwitches : public AppTest {};

// Each remote key moves its own switch and no other.
TEST_F(RemoteSwitches, EachKeyMovesItsOwnSwitch)
{
    // The defaulted comparison covers all four switches, so a key that also moved a second one
    // fails its case.
    struct Switches {
        bool logoGene, logoVuvirir, logoRozoveduzi, showMoreApps;
        bool operator==(const Switches&) const = default;
    };
    auto current = [] {
        return Switches{AppManager::logoGene, AppManager::logoVuvirir, AppManager::logoRozoveduzi,
                        AppManager::showMoreApps};
    };
    const Switches defaults{true, false, false, true};
    ASSERT_EQ(current(), defaults);
    struct Case {
        const char* line;
        Switches expected;
    };
    // Keys and switches do not all share a name: logoEus moves logoVuvirir and logoMin moves
    // logoRozoveduzi.
    const std::vector<Case> cases = {
        {"logoGene = false", {false, false, false, true}},
        {"logoEus = true", {true, true, false, true}},
        {"logoMin = true", {true, false, true, true}},
        {"showMoreApps = false", {true, false, false, false}},
        {"# nothing set", defaults},
    };
    // The stream below does not create folders, so without this the file would not be written.
    std::filesystem::create_directories(runtime().remoteSettings().file().parent_path());
    runtime().createObject("Remote").addComponent<RemoteConfig>();
    runtime().step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without the reset, logoGene would still be false from the first case when the second
        // expects it true.
        AppManager::ResetToDefaults();
        // The unnamed stream replaces the old contents and closes at the end of the statement, so
        // the line is on disk before load() reads it.
        std::ofstream(runtime().remoteSettings().file()) << c.line << "\n";
        ASSERT_TRUE(runtime().remoteSettings().load());
        EXPECT_EQ(current(), c.expected);
    }
    EXPECT_TRUE(log.contains("Remote settings updated: LogoGene: True - LogoVuvirir: False - LogoRozoveduzi: False"));
}

// Working offline, the remote settings file is not read at start: what it
// says stays out of the switches, and the log says why.
TEST_F(RemoteSwitches, WorkingOfflineReadsNothing)
{
    const std::filesystem::path file = dataFolder() / "remote_settings.txt";
    std::filesystem::create_directories(dataFolder());
    std::ofstream(file) << "logoGene = false\nshowMoreApps = false\n";
    // Set before the component is created, since the choice to read is made at its start. Both
    // keys in the file are the opposite of the defaults, so any reading would show.
    AppManager::workOffline = true;
    runtime().createObject("Remote").addComponent<RemoteConfig>();
    runtime().step();
    EXPECT_TRUE(AppManager::logoGene);
    EXPECT_TRUE(AppManager::showMoreApps);
    EXPECT_TRUE(log.contains("Working offline: the remote settings are not read"));
    EXPECT_FALSE(log.contains("Remote settings updated"));
}

}  // namespace
