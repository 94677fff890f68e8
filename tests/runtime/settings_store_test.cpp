/*
 * Drives a key and value store that lives in one text file, mostly by opening several stores on
 * the same folder. Opening reads the file, moves a damaged or oversized one aside and clears
 * leftover temporary files, so the tests plant their files and open a LogCapture before they
 * construct the store. They then check the values, the log lines and what is left in the folder. A
 * change is saved before its call returns, which lets a second store read it while the first is
 * still open.
 */
#include <gtest/gtest.h>

#include "temp_folder.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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
    // These three names have to match the ones the store uses, as the tests plant and look for
    // files under them.
    fs::path file() const { return folder / "settings.txt"; }
    fs::path damagedFile() const { return folder / "settings.txt.damaged"; }
    fs::path temporaryFile() const { return folder / "settings.txt.tmp"; }
    std::vector<fs::path> filesInFolder() const
    {
        // Sorted because directory_iterator gives entries in no set order, and cut to file names
        // so they compare with plain text.
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The id of a process that has ended and been reaped, so that no process has
// it (until the system hands it out again, which takes a full round of ids).
std::uint64_t idOfAnEndedProcess()
{
    const pid_t child = fork();
    // _exit ends the child without running exit handlers or flushing buffers inherited from the
    // test process, which could print its output twice.
    if (child == 0) _exit(0);
    int status = 0;
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // taken.
    waitpid(child, &status, 0);
    return std::uint64_t(child);
}

TEST_F(SettingsStoreTest, TypedValuesSurviveReopeningExactly)
{
    // The rows hold what could break a line based form: separators and line breaks in keys and
    // values, backslashes next to an "n", an empty key or value, and trailing blanks that trimming
    // would lose.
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
    // The floats have to come back bit for bit. 0.1f and a third need up to nine significant
    // digits for that, and 1e-45f is the smallest subnormal, which a careless parser turns into
    // zero.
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
    // 7 is not among the stored numbers, so a lost key cannot pass by way of its default.
    for (const auto& [key, value] : ints) EXPECT_EQ(store.getInt(key, 7), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(store.getFloat(key, 7), value) << key;
        // -0.0f == 0.0f holds, so the sign has to be compared separately.
        EXPECT_EQ(std::signbit(store.getFloat(key, 7)), std::signbit(value)) << key;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, EveryChangeIsOnDiskWhenTheCallReturns)
{
    rt::SettingsStore writer(folder);
    writer.setString("language", "fr");
    writer.setInt("launches", 3);
    // The writer is still open here, so the value must come from a save made by the setter and not
    // by the destructor.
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

    // A stored type is not converted: "count" holds the int 5, yet reading it as a float gives the
    // default 1.5 and not 5.0.
    EXPECT_EQ(store.getInt("firstTime", 9), 9);
    EXPECT_EQ(store.getFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("count", "none"), "none");
    // One warning for each of the three reads of the wrong type above.
    EXPECT_EQ(log.count("Stored settings: \""), 3);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "\"firstTime\" holds text, not int"));

    store.setFloat("count", 0.5f);
    EXPECT_EQ(rt::SettingsStore(folder).getFloat("count"), 0.5f) << "a key takes the type of its last write";
}

TEST_F(SettingsStoreTest, ReadsTheDocumentedFileForm)
{
    // The file has a versioned first line, then a type letter, key and value on each line, and a
    // closing "end". Without the C++ escaping, the odd line reads s odd\=key=a\nb. The first
    // equals sign without a backslash splits it, giving the key "odd=key" and a value with a line
    // break between a and b.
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

    // The lengths run from an empty file to one that lacks just its last byte. Even "end" without
    // its line break therefore counts as damaged, because a cut there cannot be told from a longer
    // line that was lost.
    for (std::size_t length = 0; length < complete.size(); ++length) {
        SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
        fs::remove(damagedFile());  // the copy of the previous cut, which a new one does not replace
        const std::string cut = complete.substr(0, length);
        writeFile(file(), cut);

        rt::LogCapture log;
        rt::SettingsStore store(folder);
        EXPECT_FALSE(store.hasKey("language"));
        EXPECT_FALSE(store.hasKey("isMusicEnabled"));
        EXPECT_FALSE(store.hasKey("volume"));
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"" + file().string() + "\" is damaged"));
        EXPECT_EQ(readFile(damagedFile()), cut) << "kept for inspection";
        // The file is moved and not copied, so the next save does not meet the damaged content
        // again.
        EXPECT_FALSE(fs::exists(file()));
    }

    rt::SettingsStore store(folder);
    store.setString("language", "ca");
    EXPECT_EQ(rt::SettingsStore(folder).getString("language"), "ca") << "the store works on after setting a file aside";
}

TEST_F(SettingsStoreTest, UnreadableContentIsSetAside)
{
    // Each row breaks one rule of the form, and a single bad line is enough to reject the whole
    // file. 99999999999 is a whole number but does not fit an int. The last row gives its length,
    // 11 + 4 + 4 = 19 bytes, as the text would otherwise end at its first zero byte.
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
        // One line for the file, however many keys are asked for afterwards.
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
    // Both values come from the last completed save. The temporary file holds 0 for
    // isMusicEnabled, so any use of it would show.
    EXPECT_EQ(store.getString("language"), "en");
    EXPECT_EQ(store.getInt("isMusicEnabled"), 1);
    EXPECT_FALSE(fs::exists(temporaryFile()));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, temporaryFile().string()));
    // A leftover temporary file is worth a warning but is not an error, since no completed save
    // was lost.
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
    EXPECT_FALSE(fs::exists(damagedFile()));
}

TEST_F(SettingsStoreTest, AnInterruptedFirstWriteLeavesAnEmptyStore)
{
    // The content is complete and well formed, so the store has to ignore it for its name and not
    // for any damage.
    writeFile(temporaryFile(), "settings 1\ns language=fr\nend\n");
    rt::LogCapture log;
    rt::SettingsStore store(folder);
    EXPECT_FALSE(store.hasKey("language")) << "the write never reached its rename, so it never happened";
    EXPECT_FALSE(fs::exists(temporaryFile()));
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
}

TEST_F(SettingsStoreTest, AMissingDataFolderIsCreated)
{
    // Neither level of the path exists yet, so both have to be made.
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
    // The first error comes from opening the store and the second from the change that could not
    // be saved. Neither stops the value from being held in memory.
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "cannot create the data folder"));
    store.setString("language", "it");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "could not save"));
    EXPECT_EQ(store.getString("language"), "it");
    EXPECT_EQ(readFile(blocker), "a file where the data folder should be");
}

TEST_F(SettingsStoreTest, EachDamagedFileIsKeptBesideTheEarlierOnes)
{
    const std::vector<std::string> damaged{"first\n", "second\n", "third\n"};
    for (const std::string& text : damaged) {
        writeFile(file(), text);
        // Constructing the store is enough to set the file aside; no value has to be read.
        rt::SettingsStore store(folder);
    }
    // The oldest keeps the plain name and later ones are numbered from 2, so no earlier copy is
    // overwritten.
    EXPECT_EQ(readFile(folder / "settings.txt.damaged"), "first\n");
    EXPECT_EQ(readFile(folder / "settings.txt.damaged.2"), "second\n");
    EXPECT_EQ(readFile(folder / "settings.txt.damaged.3"), "third\n");
}

// A file over 1 MiB is not ours (the app stores a few short keys): it is set
// aside without being read, and the store starts empty and saves as usual.
TEST_F(SettingsStoreTest, AFileOverOneMebibyteIsSetAsideUnread)
{
    // 1 << 20 is 1048576 bytes. A file of exactly this size is still read; one byte more is
    // refused.
    constexpr std::size_t kLimit = std::size_t{1} << 20;
    struct Case {
        const char* name;
        std::size_t size;
        bool read;
    };
    const std::vector<Case> cases{
        {"just within", kLimit, true}, {"one byte over", kLimit + 1, false}, {"far over", 8 * kLimit, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the copy checked below, under the name without a number, belongs to this
        // case.
        fs::remove(damagedFile());
        const std::string head = "settings 1\ns language=en\ns padding=";
        const std::string tail = "\nend\n";
        // The padding fills the text up to exactly c.size and keeps it well formed, so size is the
        // sole ground for refusing it.
        const std::string text = head + std::string(c.size - head.size() - tail.size(), 'x') + tail;
        ASSERT_EQ(text.size(), c.size);
        writeFile(file(), text);

        rt::LogCapture log;
        rt::SettingsStore store(folder);
        EXPECT_EQ(store.hasKey("language"), c.read);
        EXPECT_EQ(log.contains(rt::LogLevel::Error, "\"" + file().string() + "\" is larger than 1 MiB"), !c.read);
        if (c.read) continue;
        EXPECT_EQ(fs::file_size(damagedFile()), c.size) << "set aside whole";
        // Setting the large file aside frees its name, so this save can write a new one there.
        store.setString("language", "fr");
        EXPECT_EQ(rt::SettingsStore(folder).getString("language"), "fr");
    }
}

// Stored settings that cannot be read today (a permission, a read error, a
// lock held by another program) may be readable on the next run: the store
// must not write over them. It starts empty, says so once, and keeps this
// run's changes in memory.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const std::string stored = "settings 1\ns language=eu\ni isMusicEnabled=0\nend\n";
    struct Case {
        const char* name;
        std::function<void()> makeUnreadable;
        std::function<void()> check;  // the unreadable file is still as it was
        bool needsUnprivilegedUser;   // root reads a file whatever its permissions
    };
    const std::vector<Case> cases{
        {"no read permission",
         [&] {
             // Written before the permissions are taken away, as the file could not be opened for
             // writing afterwards.
             writeFile(file(), stored);
             fs::permissions(file(), fs::perms::none);
         },
         [&] {
             // Reading is allowed again first, or the test itself could not compare the content.
             fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
             EXPECT_EQ(readFile(file()), stored);
             EXPECT_EQ(rt::SettingsStore(folder).getString("language"), "eu") << "readable again on a later run";
         },
         true},
        {"a folder in its place",
         [&] {
             fs::create_directory(file());
             writeFile(file() / "inside.txt", stored);
         },
         [&] {
             EXPECT_TRUE(fs::is_directory(file()));
             EXPECT_EQ(readFile(file() / "inside.txt"), stored);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The effective user decides file access, so it is checked here and not the real one.
        if (c.needsUnprivilegedUser && geteuid() == 0) {
            std::cout << "skipped \"" << c.name << "\": running as root, which reads any file\n";
            continue;
        }
        // remove_all also takes a folder with files in it, which a plain remove would refuse.
        fs::remove_all(file());
        c.makeUnreadable();
        {
            // The scope closes the store before the folder is examined, so a late save from its
            // destructor would be caught too.
            rt::LogCapture log;
            rt::SettingsStore store(folder);
            EXPECT_FALSE(store.hasKey("language"));
            // Setting, deleting one key and deleting everything are all tried, since any of them
            // would normally rewrite the file.
            store.setString("language", "ko");
            store.setInt("isMusicEnabled", 1);
            store.deleteKey("isMusicEnabled");
            store.deleteAll();
            store.setString("language", "ja");
            EXPECT_EQ(store.getString("language"), "ja") << "changes hold for the run";
            // The failed read is reported on opening. The five changes after it must stay silent,
            // although none of them reaches the disk.
            EXPECT_EQ(log.count("cannot read \"" + file().string() + "\""), 1);
            EXPECT_EQ(log.lines().size(), 1u) << "one line, not one per change";
        }
        EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"settings.txt"}) << "nothing set aside, nothing left";
        c.check();
    }
}

// Temporary files carry their writer's process id: another process (or a
// store opened later in this one) removes only those of a writer that died.
TEST_F(SettingsStoreTest, OnlyTemporaryFilesOfEndedWritersAreRemoved)
{
    // Stands for a writer that died in the middle of a save.
    const std::string ended = std::to_string(idOfAnEndedProcess());
    struct Case {
        std::string name;
        bool removed;
    };
    // A file is removed when its name has the whole form, "settings.txt.", a process id, "-", a
    // number and ".tmp", and that process has ended, or when it is the plain "settings.txt.tmp".
    // The last four rows each miss part of the form: no process id, no number after the dash,
    // another file's name, and no ".tmp".
    const std::vector<Case> cases{
        {"settings.txt." + std::to_string(getpid()) + "-1.tmp", false},   // a write of this process in progress
        {"settings.txt." + std::to_string(getppid()) + "-7.tmp", false},  // another live process
        {"settings.txt." + ended + "-3.tmp", true},
        {"settings.txt.tmp", true},  // what earlier versions wrote
        {"settings.txt.backup.tmp", false},
        {"settings.txt." + ended + "-x.tmp", false},
        {"other.txt." + ended + "-1.tmp", false},
        {"settings.txt." + ended + "-3", false},
    };
    {
        // A completed save comes first, to show that clearing leftovers does not disturb the real
        // settings.
        rt::SettingsStore store(folder);
        store.setString("language", "sv");
    }
    // Planted between the two stores, because leftovers are looked for when a store opens.
    for (const Case& c : cases) writeFile(folder / c.name, "settings 1\ns langu");

    rt::LogCapture log;
    rt::SettingsStore store(folder);
    EXPECT_EQ(store.getString("language"), "sv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed);
        // The warning has to name the files that were removed and none of those that were left.
        EXPECT_EQ(log.contains(rt::LogLevel::Warning, "\"" + (folder / c.name).string() + "\""), c.removed);
        if (!c.removed) {
            EXPECT_EQ(readFile(folder / c.name), "settings 1\ns langu");
        }
    }
    // A temporary file bearing this process's own id is still in the folder, and it must not get
    // in the way of a new save.
    store.setString("language", "da");
    EXPECT_EQ(rt::SettingsStore(folder).getString("language"), "da");
}

}  // namespace
