#include <gtest/gtest.h>

#include "temp_folder.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"

namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public TempFolderTest {
protected:
    fs::path file() const { return folder / "settings.txt"; }
    fs::path damagedFile() const { return folder / "settings.txt.damaged"; }
    fs::path temporaryFile() const { return folder / "settings.txt.tmp"; }
};

TEST_F(SettingsStoreTest, TypedValuesSurviveReopeningExactly)
{
    const std::vector<std::pair<std::string, std::string>> texts{
        {"language", "en"},
        {"", "an empty key"},
        {"empty", ""},
        {"key=with=equals", "value=with=equals"},
        {"key\nwith\r\nbreaks", "line\nbreak\r\nand \\n written out"},
        {"back\\slash", "C:\\data\\"},
        {"initialTime", "3/14/2025 9:26:53 AM"},
        {"ru", "ру\u0301сский язы\u0301к"},
        {"trailing", "spaces and tab \t "},
    };
    const std::vector<std::pair<std::string, int>> ints{{"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"neg", -42}};
    const std::vector<std::pair<std::string, float>> floats{
        {"tenth", 0.1f},        {"negativeZero", -0.0f}, {"largest", 3.4028235e38f}, {"subnormal", 1e-45f},
        {"third", 1.0f / 3.0f}, {"whole", 2.0f},         {"infinity", INFINITY},
    };
    {
        rt::SettingsStore store(folder);
        for (const auto& [key, value] : texts) store.setString(key, value);
        for (const auto& [key, value] : ints) store.setInt(key, value);
        for (const auto& [key, value] : floats) store.setFloat(key, value);
    }
    rt::LogCapture log;
    rt::SettingsStore store(folder);
    for (const auto& [key, value] : texts) EXPECT_EQ(store.getString(key, "missing"), value) << key;
    for (const auto& [key, value] : ints) EXPECT_EQ(store.getInt(key, 7), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(store.getFloat(key, 7), value) << key;
        EXPECT_EQ(std::signbit(store.getFloat(key, 7)), std::signbit(value)) << key;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, EveryChangeIsOnDiskWhenTheCallReturns)
{
    rt::SettingsStore writer(folder);
    writer.setString("language", "fr");
    writer.setInt("launches", 3);
    EXPECT_EQ(rt::SettingsStore(folder).getString("language"), "fr");

    writer.setString("language", "de");
    writer.deleteKey("launches");
    rt::SettingsStore second(folder);
    EXPECT_EQ(second.getString("language"), "de");
    EXPECT_FALSE(second.hasKey("launches"));

    writer.deleteAll();
    EXPECT_FALSE(rt::SettingsStore(folder).hasKey("language"));
    EXPECT_FALSE(fs::exists(temporaryFile()));
}

TEST_F(SettingsStoreTest, MissingKeyOrAnotherTypeReadsAsTheDefault)
{
    rt::SettingsStore store(folder);
    store.setString("firstTime", "True");
    store.setInt("count", 5);

    rt::LogCapture log;
    EXPECT_EQ(store.getInt("absent", 9), 9);
    EXPECT_EQ(store.getString("absent", "none"), "none");
    EXPECT_EQ(store.getFloat("absent", 1.5f), 1.5f);
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_TRUE(log.lines().empty()) << "a missing key is normal";

    EXPECT_EQ(store.getInt("firstTime", 9), 9);
    EXPECT_EQ(store.getFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("count", "none"), "none");
    EXPECT_EQ(log.count("Stored settings: \""), 3);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "\"firstTime\" holds text, not int"));

    store.setFloat("count", 0.5f);
    EXPECT_EQ(rt::SettingsStore(folder).getFloat("count"), 0.5f) << "a key takes the type of its last write";
}

TEST_F(SettingsStoreTest, ReadsTheDocumentedFileForm)
{
    writeFile(file(), "settings 1\nf volume=0.75\ni launches=3\ns language=en\ns odd\\=key=a\\nb\nend\n");
    rt::SettingsStore store(folder);
    EXPECT_EQ(store.getFloat("volume"), 0.75f);
    EXPECT_EQ(store.getInt("launches"), 3);
    EXPECT_EQ(store.getString("language"), "en");
    EXPECT_EQ(store.getString("odd=key"), "a\nb");

    writeFile(file(), "settings 1\r\ni launches=4\r\nend\r\n");
    EXPECT_EQ(rt::SettingsStore(folder).getInt("launches"), 4) << "a file edited with CR LF line ends";
}

// A file cut off at any byte, as a disk that lost its last blocks would leave it.
TEST_F(SettingsStoreTest, AFileCutOffAnywhereIsSetAsideAndReadsAsEmpty)
{
    {
        rt::SettingsStore store(folder);
        store.setString("language", "es");
        store.setInt("isMusicEnabled", 1);
        store.setFloat("volume", 0.25f);
    }
    const std::string complete = readFile(file());
    ASSERT_FALSE(complete.empty());

    for (std::size_t length = 0; length < complete.size(); ++length) {
        SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
        const std::string cut = complete.substr(0, length);
        writeFile(file(), cut);

        rt::LogCapture log;
        rt::SettingsStore store(folder);
        EXPECT_FALSE(store.hasKey("language"));
        EXPECT_FALSE(store.hasKey("isMusicEnabled"));
        EXPECT_FALSE(store.hasKey("volume"));
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"" + file().string() + "\" is damaged"));
        EXPECT_EQ(readFile(damagedFile()), cut) << "kept for inspection";
        EXPECT_FALSE(fs::exists(file()));
    }

    rt::SettingsStore store(folder);
    store.setString("language", "ca");
    EXPECT_EQ(rt::SettingsStore(folder).getString("language"), "ca") << "the store works on after setting a file aside";
}

TEST_F(SettingsStoreTest, UnreadableContentIsSetAside)
{
    const std::vector<std::string> damaged{
        "settings 2\nend\n",                  // a format this build does not know
        "<?xml version=\"1.0\"?>\n",          // not ours at all
        "settings 1\nx language=en\nend\n",   // unknown type
        "settings 1\ni launches=1.5\nend\n",  // not a whole number
        "settings 1\ni launches=99999999999\nend\n",
        "settings 1\nf volume=\nend\n",
        "settings 1\ns language\nend\n",        // no "="
        "settings 1\ns language=e\\qn\nend\n",  // unknown escape
        "settings 1\nend\ns language=en\n",     // past the end line
        std::string("settings 1\n\0\0\0\0end\n", 19),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        writeFile(file(), text);
        rt::LogCapture log;
        rt::SettingsStore store(folder);
        EXPECT_FALSE(store.hasKey("language"));
        EXPECT_FALSE(store.hasKey("launches"));
        EXPECT_EQ(log.count("is damaged"), 1);
        EXPECT_TRUE(fs::exists(damagedFile()));
    }
}

TEST_F(SettingsStoreTest, AWriteInterruptedBeforeItsRenameLeavesThePreviousValues)
{
    {
        rt::SettingsStore store(folder);
        store.setString("language", "en");
        store.setInt("isMusicEnabled", 1);
    }
    // What a crash between the write of the temporary file and its rename leaves.
    writeFile(temporaryFile(), "settings 1\ni isMusicEnabled=0\ns langu");

    rt::LogCapture log;
    rt::SettingsStore store(folder);
    EXPECT_EQ(store.getString("language"), "en");
    EXPECT_EQ(store.getInt("isMusicEnabled"), 1);
    EXPECT_FALSE(fs::exists(temporaryFile()));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, temporaryFile().string()));
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
    EXPECT_FALSE(fs::exists(damagedFile()));
}

TEST_F(SettingsStoreTest, AnInterruptedFirstWriteLeavesAnEmptyStore)
{
    writeFile(temporaryFile(), "settings 1\ns language=fr\nend\n");
    rt::LogCapture log;
    rt::SettingsStore store(folder);
    EXPECT_FALSE(store.hasKey("language")) << "the write never reached its rename, so it never happened";
    EXPECT_FALSE(fs::exists(temporaryFile()));
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
}

TEST_F(SettingsStoreTest, AMissingDataFolderIsCreated)
{
    rt::SettingsStore store(folder / "nested" / "data");
    store.setInt("launches", 1);
    EXPECT_EQ(rt::SettingsStore(folder / "nested" / "data").getInt("launches"), 1);
}

TEST_F(SettingsStoreTest, AnUnusableDataFolderKeepsValuesForTheRun)
{
    const fs::path blocker = folder / "not-a-folder";
    writeFile(blocker, "a file where the data folder should be");

    rt::LogCapture log;
    rt::SettingsStore store(blocker);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "cannot create the data folder"));
    store.setString("language", "it");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "could not save"));
    EXPECT_EQ(store.getString("language"), "it");
    EXPECT_EQ(readFile(blocker), "a file where the data folder should be");
}

}  // namespace
