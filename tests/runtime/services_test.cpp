/*
 * Pins down the results of several small services that do not depend on each other: MD5 digests, a
 * regular expression wrapper, a random generator, an event log and a file of switches. The digest
 * and generator tests compare with fixed values or with a second implementation, while the event
 * and switch tests write to a temporary folder and read it back. Reported problems are observed
 * through LogCapture, which has to be opened before the call that logs. Some tests clear or reopen
 * it to show which call a line came from.
 */
#include <gtest/gtest.h>

#include "temp_folder.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/services/analytics.h"
#include "runtime/services/detail/md5_digest.h"
#include "runtime/services/md5.h"
#include "runtime/services/random.h"
#include "runtime/services/regex_matcher.h"
#include "runtime/services/remote_settings.h"

namespace {

namespace fs = std::filesystem;

using DataFolderTest = TempFolderTest;

// MD5

TEST(Md5, MatchesTheRfc1321TestSuite)
{
    // The last two rows need more than one 64-byte block. The 62-byte text leaves no room for the
    // padding and the 8-byte length in its first block, and the 80-byte text is longer than a
    // block by itself.
    const std::vector<std::pair<std::string, std::string>> suite{
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) EXPECT_EQ(rt::md5Hex(text), digest) << '"' << text << '"';
}

TEST(Md5, DigestsEveryByteOfTheText)
{
    // The combining accents are digested as they stand, so normalising the text first would change
    // the result.
    EXPECT_EQ(rt::md5Hex("ру\u0301сский язы\u0301к"), "92fcca7bfd4ae68f521e0c7265a880cc") << "UTF-8 bytes";
    // The explicit length of 3 keeps the view from ending at the zero byte, which would leave just
    // "a".
    EXPECT_EQ(rt::md5Hex(std::string_view("a\0b", 3)), "70350f6027bce3713f6b76473084309b") << "past a zero byte";
}

// The web build's own MD5 stands in for the system's crypto library and must
// give the same digests: the RFC's suite, and every length across the padding's
// block boundaries (55, 56, 63, 64 and 119, 120 bytes) with bytes of every value.
TEST(Md5, OwnDigestAgreesWithTheSystemsOne)
{
    for (const char* text : {"", "a", "abc", "message digest", "abcdefghijklmnopqrstuvwxyz"})
        EXPECT_EQ(rt::detail::md5DigestHex(text), rt::md5Hex(text)) << '"' << text << '"';
    EXPECT_EQ(
        rt::detail::md5DigestHex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57edf4a22be3c955ac49da2e2107b67a");
    std::string text;
    // The byte is appended after the comparison, so each pass digests exactly `length` bytes,
    // beginning with none.
    for (int length = 0; length <= 300; ++length) {
        EXPECT_EQ(rt::detail::md5DigestHex(text), rt::md5Hex(text)) << length << " bytes";
        // 37 is odd, so the low byte of length * 37 + 11 goes through all 256 values before it
        // repeats: 11, 48, 85 and so on. A byte of 128 or more would expose a sign extension
        // mistake.
        text += static_cast<char>(length * 37 + 11);
    }
}

// Regular expressions

TEST(RegexMatcher, AnInvalidPatternLogsOnceAndMatchesNothing)
{
    rt::LogCapture log;
    // The group is left open. The constructor has to report this by a log line and valid(),
    // without an exception leaving it.
    rt::RegexMatcher broken("([a-z]+");
    EXPECT_FALSE(broken.valid());
    EXPECT_EQ(log.count("Invalid regular expression \"([a-z]+\""), 1);
    // The last text is the pattern itself, which rules out a fallback to plain text search.
    for (const char* text : {"", "abc", "([a-z]+"}) {
        EXPECT_FALSE(broken.matches(text)) << text;
        EXPECT_FALSE(broken.findsIn(text)) << text;
    }
    // Still the line from the constructor: using a broken matcher adds no more.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RegexMatcher, WholeTextOrSomePart)
{
    rt::RegexMatcher word("[a-z]+@[a-z]+\\.org");
    ASSERT_TRUE(word.valid());
    // matches() needs the pattern to cover the whole text, while findsIn() accepts it anywhere
    // inside. The same address with words around it tells them apart.
    EXPECT_TRUE(word.matches("hello@orbilo.org"));
    EXPECT_FALSE(word.matches("write to hello@orbilo.org"));
    EXPECT_TRUE(word.findsIn("write to hello@orbilo.org today"));
    EXPECT_FALSE(word.findsIn("HELLO@ORBILO.ORG"));
    EXPECT_TRUE(rt::RegexMatcher("[a-z]+@[a-z]+\\.org", rt::LetterCase::Insensitive).matches("HELLO@ORBILO.ORG"));

    rt::RegexMatcher copy = word;  // NOLINT(performance-unnecessary-copy-initialization): the copy is what is tested
    EXPECT_TRUE(copy.matches("a@b.org"));
    EXPECT_EQ(copy.pattern(), word.pattern());
}

// The engine recurses per character; this text used to overflow the stack.
TEST(RegexMatcher, ATextTooLongForTheEngineIsRefusedNotCrashedOn)
{
    // Nested groups under a star make the engine do a lot of work for each character, which is
    // what the length limit has to allow for.
    rt::RegexMatcher nested("((a|b)|(c|d))*");
    // A text of exactly the limit is still tried. Raising kLongestRegexText therefore needs this
    // line to pass without exhausting the stack.
    EXPECT_TRUE(nested.matches(std::string(rt::kLongestRegexText, 'a')));

    // Has to stay longer than kLongestRegexText, or the refusals below no longer happen.
    const std::string longText(100000, 'a');
    {
        rt::LogCapture log;  // a capture each, as the same error twice in a run is shown once
        EXPECT_FALSE(nested.matches(longText));
        EXPECT_EQ(log.count("not tried on a text of 100000 bytes"), 1);
    }
    rt::LogCapture log;
    EXPECT_FALSE(nested.findsIn(longText));
    EXPECT_EQ(log.count("not tried on a text of 100000 bytes"), 1);
}

// Random

TEST(Random, TheGeneratorIsTheReferencePcg32)
{
    // The published output of the reference implementation for seed 42, stream 54.
    rt::Random random(42);
    // The constructor takes just the seed, so the stream has to be fixed inside the class for
    // these values to come out.
    for (std::uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(random.bits(), expected);
}

TEST(Random, ASeedGivesTheSameNumbersEverywhere)
{
    // Recorded sessions replay with these: they must not change between builds or platforms.
    rt::Random random(2024);
    // These lists also pin how range() turns bits into integers. A different mapping, or one more
    // bits() call per draw, would change them even with the generator itself untouched.
    std::vector<int> draws;
    draws.reserve(10);
    for (int i = 0; i < 10; ++i) draws.push_back(random.range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{68, 36, 86, 11, 67, 48, 50, 60, 98, 58}));

    random.seed(2024);
    draws.clear();
    for (int i = 0; i < 10; ++i) draws.push_back(random.range(-3, 4));
    EXPECT_EQ(draws, (std::vector<int>{1, -1, 3, -3, 1, 0, 0, 1, 3, 1})) << "seed() restarts the sequence";
    EXPECT_EQ(random.currentSeed(), 2024u);
}

TEST(Random, DifferentSeedsDiffer)
{
    rt::Random a(1), b(2);
    int same = 0;
    // A comparison adds 1 when both generators give the same 32 bits. Chance makes that very
    // unlikely in 100 draws, so the limit of 3 is generous.
    for (int i = 0; i < 100; ++i) same += a.bits() == b.bits();
    EXPECT_LT(same, 3);
}

TEST(Random, TheSharedInstanceReseeds)
{
    // The shared instance keeps its state between tests, so it is seeded right before it is
    // compared.
    rt::Random::shared().seed(7);
    rt::Random fresh(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rt::Random::shared().range(0, 1000), fresh.range(0, 1000));
}

TEST(Random, IntegerRangesStayInBoundsAndReachEveryValue)
{
    struct Case {
        int min, maxExclusive;
    };
    rt::Random random(99);
    // The cases cover a single value, ranges below and across zero, and the top of int, where
    // [INT_MAX - 2, INT_MAX) holds two values.
    for (Case c : {Case{0, 1}, Case{0, 3}, Case{-5, 5}, Case{1000, 1007}, Case{INT_MAX - 2, INT_MAX}}) {
        // Widened to 64 bits before subtracting, so the width cannot overflow an int. For [-5, 5)
        // there are 10 slots, with -5 counted in slot 0 and 4 in slot 9.
        std::vector<int> seen(std::size_t(std::int64_t(c.maxExclusive) - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            int value = random.range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            ++seen[std::size_t(std::int64_t(value) - c.min)];
        }
        // The widest case has 10 values, so about 200 of the 2000 draws fall on each. The fixed
        // seed makes the outcome the same on each run.
        for (int count : seen) EXPECT_GT(count, 0) << "[" << c.min << ", " << c.maxExclusive << ")";
    }
    for (int i = 0; i < 2000; ++i) {
        // This range holds 2^32 - 1 values, more than an int can count, so the width has to be
        // computed in a wider or unsigned type. The lower bound needs no check, as no int is below
        // INT_MIN.
        int value = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
    EXPECT_EQ(random.range(4, 4), 4) << "an empty range gives its min";
    // A reversed integer range also gives its first argument, without failing.
    EXPECT_EQ(random.range(5, 2), 5);
}

TEST(Random, IntegerDrawsAreEvenlySpread)
{
    rt::Random random(3);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i) ++counts[std::size_t(random.range(0, 6))];
    // 60000 draws over 6 values average 10000 each, with a standard deviation of about 91, so 400
    // allows more than four deviations.
    for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(Random, FloatRangesIncludeBothEnds)
{
    rt::Random random(5);
    // Each starts at the opposite end, so the first draw replaces it.
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float value = random.value01();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        float ranged = random.range(-2.5f, 2.5f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 2.5f);
        // Float bounds may come in either order, unlike the integer overload, which gives its
        // first argument when they are reversed.
        float reversed = random.range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // About 20 of the 20000 draws are expected below 0.001 and as many above 0.999. The check asks
    // for values close to the ends, not for exactly 0 or 1.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

// Analytics

TEST_F(DataFolderTest, AnalyticsKeepsEventsInOrderInMemoryAndInItsLog)
{
    rt::Analytics analytics(folder);
    analytics.send("LoadWorld", {{"WorldName", "earth"}});
    analytics.send("OpenMoreApps");
    // The quotes and the line break check the escaping: an unescaped break would split one event
    // over two lines of the log.
    analytics.send("LoadGame", {{"GameName", "earth_puzzle \"big\"\n"}, {"Try", "2"}});

    const std::vector<rt::AnalyticsEvent> expected{
        {"LoadWorld", {{"WorldName", "earth"}}},
        {"OpenMoreApps", {}},
        {"LoadGame", {{"GameName", "earth_puzzle \"big\"\n"}, {"Try", "2"}}},
    };
    EXPECT_EQ(analytics.events(), expected);
    EXPECT_EQ(analytics.logFile(), folder / "analytics.log");
    // Read while the object is still alive, so an event has to be in the file by the time send()
    // returns.
    EXPECT_EQ(readFile(analytics.logFile()),
              "{\"event\":\"LoadWorld\",\"parameters\":{\"WorldName\":\"earth\"}}\n"
              "{\"event\":\"OpenMoreApps\",\"parameters\":{}}\n"
              "{\"event\":\"LoadGame\",\"parameters\":{\"GameName\":\"earth_puzzle \\\"big\\\"\\n\",\"Try\":\"2\"}}\n");

    // A second object on the same folder starts with an empty list in memory, but adds to the file
    // the first one wrote.
    rt::Analytics nextRun(folder);
    nextRun.send("LoadWorld", {{"WorldName", "water"}});
    EXPECT_EQ(nextRun.events().size(), 1u);
    EXPECT_EQ(readFile(analytics.logFile()).find("{\"event\":\"LoadWorld\""), 0u) << "a new run appends";
    EXPECT_NE(readFile(analytics.logFile()).find("\"water\"}}\n"), std::string::npos);
}

TEST_F(DataFolderTest, AnalyticsWithoutAWritableLogStillRecords)
{
    // Without a folder there is no log file, and events are kept in memory alone.
    rt::Analytics inMemory;
    inMemory.send("OpenMoreApps");
    EXPECT_EQ(inMemory.events().size(), 1u);
    EXPECT_TRUE(inMemory.logFile().empty());

    writeFile(folder / "blocked", "a file where the data folder should be");
    rt::LogCapture log;
    // A plain file stands where the folder is needed, so the append fails. The failure is logged
    // and the event is still recorded.
    rt::Analytics blocked(folder / "blocked");
    blocked.send("LoadWorld", {{"WorldName", "plants"}});
    EXPECT_EQ(blocked.events().size(), 1u);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "cannot append the event \"LoadWorld\""));
}

// Remote settings

TEST_F(DataFolderTest, RemoteSwitchesReadFromTheFileWithDefaults)
{
    writeFile(folder / "remote_settings.txt",
              "# switches for the credits\n"
              "logoGene = false\n"
              "  logoEus=TRUE  \n"
              "logoMin = maybe\n"
              "no equals sign here\n"
              "= nameless\n"
              "showMoreApps =\n");
    rt::RemoteSettings remote(folder);
    EXPECT_FALSE(remote.hasKey("logoGene")) << "nothing is read before load()";

    rt::LogCapture log;
    EXPECT_TRUE(remote.load());
    // The default is the opposite of the stored value, here and on the next line, so falling back
    // to it would show.
    EXPECT_FALSE(remote.getBool("logoGene", true));
    EXPECT_TRUE(remote.getBool("logoEus", false));
    EXPECT_TRUE(remote.getBool("showMoreApps", true)) << "a key without a value reads as its default";
    EXPECT_FALSE(remote.getBool("showMoreApps", false));
    EXPECT_FALSE(remote.hasKey("showMoreApps"));
    EXPECT_TRUE(remote.getBool("absent", true));
    EXPECT_EQ(log.count("is not \"key = value\"; skipped"), 2);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "remote_settings.txt\" line 5"));

    // Emptied so that the warning below can come only from getBool(), not from load().
    log.clear();
    EXPECT_TRUE(remote.getBool("logoMin", true));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "\"logoMin\" is \"maybe\", not true or false"));
}

TEST_F(DataFolderTest, RemoteSettingsTellListenersAfterEachLoad)
{
    rt::RemoteSettings remote(folder);
    std::vector<std::string> calls;
    // The listener reads a setting while it runs, so the text it records shows which values were
    // in place: std::to_string gives 1 for true and 0 for false.
    remote.onUpdated([&] { calls.push_back("first:" + std::to_string(remote.getBool("showMoreApps", true))); });
    rt::RemoteSettings::ListenerId second = remote.onUpdated([&] { calls.push_back("second"); });

    rt::LogCapture log;
    EXPECT_FALSE(remote.load());
    EXPECT_TRUE(calls.empty()) << "no file, no update";
    // A missing file is reported as information and not as an error, although load() returns
    // false.
    EXPECT_TRUE(log.contains(rt::LogLevel::Info, "no file"));

    writeFile(remote.file(), "showMoreApps = false\n");
    EXPECT_TRUE(remote.load());
    EXPECT_EQ(calls, (std::vector<std::string>{"first:0", "second"})) << "values are in place before listeners run";

    calls.clear();
    remote.removeListener(second);
    // The new file no longer has showMoreApps, so the listener gets its default of true and
    // records "first:1".
    writeFile(remote.file(), "logoGene = true\n");
    EXPECT_TRUE(remote.load());
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1"})) << "a reload replaces every value";

    fs::remove(remote.file());
    calls.clear();
    EXPECT_FALSE(remote.load());
    EXPECT_TRUE(remote.getBool("logoGene", false)) << "a failed load keeps the last values";
    EXPECT_TRUE(calls.empty());
}

TEST_F(DataFolderTest, RemoteSettingsListenersMayChangeTheListDuringAnUpdate)
{
    rt::RemoteSettings remote(folder);
    writeFile(remote.file(), "logoGene = true\n");
    std::vector<std::string> calls;
    // Both ids are captured by reference and assigned after the listeners are registered. They are
    // read during load(), when they hold the real ids.
    rt::RemoteSettings::ListenerId later = 0;
    rt::RemoteSettings::ListenerId self = 0;
    self = remote.onUpdated([&] {
        calls.push_back("self-removing");
        // The listener removes itself and then goes on using its captures, so load() has to keep
        // the running callback alive until it returns.
        remote.removeListener(self);
        remote.removeListener(later);
        // A listener added during an update waits for the next one. It is added once, since the
        // listener that adds it is gone by the second load.
        remote.onUpdated([&] { calls.push_back("added"); });
    });
    later = remote.onUpdated([&] { calls.push_back("removed before its turn"); });

    remote.load();
    EXPECT_EQ(calls, (std::vector<std::string>{"self-removing"}));
    calls.clear();
    remote.load();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

}  // namespace
