/*
 * Feeds short scripts to the script runner over a bare runtime and checks the exit status, the
 * frames stepped and the error line. A session logs one line, runs the whole script in its
 * constructor and keeps the results, so the test bodies only compare. The host drives time: each
 * frame the runner asks for steps the runtime and may print a planned line, which gives the waits
 * something to find.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "app/host.h"
#include "app/log_history.h"
#include "runtime/log/log.h"
#include "runtime/runtime.h"

namespace {

// A host that steps a bare runtime and prints given log lines on given
// frames, so a script can wait for them.
class LoggingHost final : public Host {
public:
    LoggingHost(rt::Runtime& runtime, std::map<int, std::string> linesAt)
        : runtime_(runtime), linesAt_(std::move(linesAt))
    {
    }
    // The count goes up before the lookup, so frames are numbered from 1. A line planned for frame
    // 5 is printed at the end of the fifth call, and a wait that finds it ends with frames() at 5.
    void frame() override
    {
        runtime_.step();
        ++frames_;
        if (auto line = linesAt_.find(frames_); line != linesAt_.end()) rt::log::info(line->second);
    }
    bool screenshot(const std::string&) override { return false; }
    bool finished() const override { return false; }
    int frames() const { return frames_; }

private:
    rt::Runtime& runtime_;
    std::map<int, std::string> linesAt_;
    int frames_ = 0;
};

// Member order matters: the log history comes first so that it is there before anything is logged,
// and the runtime precedes the host, which is built with a reference to it.
struct Session {
    LogHistory log;
    rt::Runtime runtime;  // 60 frames a second
    LoggingHost host;
    int status = -1;

    Session(std::map<int, std::string> linesAt, const std::string& script) : host(runtime, std::move(linesAt))
    {
        rt::log::info("before the script");
        std::istringstream in(script);
        status = ScriptRunner(runtime, host, log).run(in, "test");
    }
};

struct WaitCase {
    const char* what;
    std::map<int, std::string> linesAt;  // frame -> line
    const char* script;
    int status;
    int frames;  // run when the script ends
};

class WaitLog : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitLog, LooksOnlyAfterTheLineThePreviousWaitMatched)
{
    const WaitCase c = GetParam();
    Session session(c.linesAt, c.script);
    EXPECT_EQ(session.status, c.status);
    EXPECT_EQ(session.host.frames(), c.frames);
}

// In the first case the second wait must skip the ping of frame 5, or it would end there and not
// at 20. With a single ping it gives up after 1 second, 60 frames, at 65. Waiting for "a" passes
// over the "b" of frame 3, so the wait for "b" starts at 6 and fails 30 frames later, at 36;
// expect-log has no such starting point and finds that "b".
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitLog,
    ::testing::Values(
        WaitCase{"TheSecondTimeAnEventHappens", {{5, "ping"}, {20, "ping"}}, "wait-log ping 1\nwait-log ping 1", 0, 20},
        WaitCase{"ALinePrintedBeforeTheScriptCounts", {}, "wait-log before the script 1", 0, 0},
        WaitCase{
            "AnEventThatHappenedOnceIsNotWaitedForTwice", {{5, "ping"}}, "wait-log ping 1\nwait-log ping 1", 1, 5 + 60},
        WaitCase{
            "LinesBeforeTheMatchedOneAreNotLookedAt", {{3, "b"}, {6, "a"}}, "wait-log a 1\nwait-log b 0.5", 1, 6 + 30},
        WaitCase{"ExpectLogStillSeesEveryLine", {{3, "b"}, {6, "a"}}, "wait-log a 1\nexpect-log b", 0, 6},
        WaitCase{"TheTextIsEverythingBeforeTheSeconds", {{4, "a line of words"}}, "wait-log line of 1", 0, 4}),
    [](const auto& info) { return std::string(info.param.what); });

struct BadLine {
    const char* what;
    const char* line;
    // The check looks for this text straight after "failed: ", so a case may give just the
    // beginning of a longer message.
    const char* failure;  // in the error line, after "failed: "
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheArgumentAndShowTheUsage)
{
    const BadLine c = GetParam();
    // The bad line stands second, which gives the "test:2:" below. The first wait takes no frames,
    // while the last would step 60 if it were reached, so a count of 0 shows that the script
    // stopped.
    Session session({}, std::string("wait 0\n") + c.line + "\nwait 1");
    EXPECT_EQ(session.status, 1);
    EXPECT_TRUE(session.log.contains(std::string("test:2: \"") + c.line + "\" failed: " + c.failure)) << c.line;
    EXPECT_EQ(session.host.frames(), 0) << "the failing line stops the script";
}

// The limits fit together: 86400 seconds at 60 frames a second are 5184000 frames. nan needs a
// check of its own kind, since comparing it with either limit is false. The SHARE of rub-object is
// checked before the object is looked up: there is no "Nothing", yet 0 and 1.5 are reported for
// the share.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(
        BadLine{"MissingNumber", "tap 10", "tap: needs Y (usage: tap X Y)"},
        BadLine{"WordForANumber", "tap 10 y", "tap: Y must be a number, not \"y\" (usage: tap X Y)"},
        BadLine{"TooMany", "tap 1 2 3", "tap: too many arguments, from \"3\""},
        BadLine{"WaitLogWithoutSeconds", "wait-log ready", "wait-log: needs SECONDS (usage: wait-log TEXT SECONDS)"},
        BadLine{"WaitLogWithWordsForSeconds", "wait-log is ready", "wait-log: SECONDS must be a number, not \"ready\""},
        BadLine{"MissingText", "expect-log", "expect-log: needs TEXT (usage: expect-log TEXT)"},
        BadLine{"OptionalArgumentShown", "tap-tag", "tap-tag: needs TAG (usage: tap-tag TAG [N])"},
        BadLine{"OptionalNumberChecked", "back soon", "back: SECONDS must be a number, not \"soon\""},
        BadLine{"OptionalNumberLeftOut", "tap-tag Nothing", "no active object number 0 with tag \"Nothing\""},
        BadLine{"FramesPastAnyCount", "frames 42666666336333335",
                "frames: N must be a whole number from 0 to 5184000, not \"42666666336333335\" (usage: frames N)"},
        BadLine{"FramesInPieces", "frames 2.5", "frames: N must be a whole number from 0 to 5184000, not \"2.5\""},
        BadLine{"WaitPastADay", "wait 1e300", "wait: SECONDS must be from 0 to 86400, not \"1e300\""},
        BadLine{"WaitPastADouble", "wait 1e400", "wait: SECONDS must be from 0 to 86400, not \"1e400\""},
        BadLine{"WaitBackwards", "wait -1", "wait: SECONDS must be from 0 to 86400, not \"-1\""},
        BadLine{"WaitForNothing", "wait nan", "wait: SECONDS must be from 0 to 86400, not \"nan\""},
        BadLine{"TapNowhere", "tap nan 10", "tap: X must be from -1000000 to 1000000, not \"nan\""},
        BadLine{"TapOffAnyScreen", "tap 10 -3e38", "tap: Y must be from -1000000 to 1000000, not \"-3e38\""},
        BadLine{"DragToInfinity", "drag 0 0 inf 0 1", "drag: X2 must be from -1000000 to 1000000, not \"inf\""},
        BadLine{"DragForAges", "drag 0 0 10 0 1e9", "drag: SECONDS must be from 0 to 86400, not \"1e9\""},
        BadLine{"TagIndexBelowZero", "tap-tag Pin -1",
                "tap-tag: N must be a whole number from 0 to 5184000, not \"-1\""},
        BadLine{"BackHeldForAges", "back 1e300", "back: SECONDS must be from 0 to 86400, not \"1e300\""},
        BadLine{"WaitLogForAges", "wait-log ready inf", "wait-log: SECONDS must be from 0 to 86400, not \"inf\""},
        BadLine{"CameraSizeOfADouble", "expect-camera 0 0 1e300",
                "expect-camera: SIZE must be from -1000000 to 1000000, not \"1e300\""},
        BadLine{"OptionalTextLeftOut", "expect-text Nothing", "no text label at \"Nothing\""},
        BadLine{"RubNothing", "rub-object Nothing 0.5 1", "no active object \"Nothing\" with a picture to rub"},
        BadLine{"RubNoneOfIt", "rub-object Nothing 0 1", "rub-object: SHARE must be more than 0 and at most 1, not 0"},
        BadLine{"RubMoreThanAll", "rub-object Nothing 1.5 1",
                "rub-object: SHARE must be more than 0 and at most 1, not 1.5"},
        BadLine{"SwipeFromNothing", "swipe-object Nothing 0.2 1", "no active object \"Nothing\""},
        BadLine{"UnknownCommandListsTheCommands", "fly 1 2",
                "unknown command \"fly\"; the commands are:\nwait SECONDS\nframes N\ntap X Y\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ScriptCommands, EveryCommandIsDocumented)
{
    const std::filesystem::path doc = std::filesystem::path(ORBILO_RESOURCES) / ".." / "docs" / "scripted-sessions.md";
    std::ifstream in(doc);
    ASSERT_TRUE(in) << doc;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::istringstream usage(ScriptRunner::usage());
    // Guards the loop, which would pass without checking anything if the list were empty, and pins
    // the form it relies on, one command per line.
    ASSERT_NE(usage.str().find("\nwait-log TEXT SECONDS\n"), std::string::npos) << usage.str();
    for (std::string line; std::getline(usage, line);) {
        // For a command without arguments find gives npos, and substr then keeps the whole line.
        const std::string name = line.substr(0, line.find(' '));
        // Only the opening backtick is part of the search, so the document may write the arguments
        // after the name.
        EXPECT_NE(text.find("`" + name), std::string::npos) << name << " is not in " << doc;
    }
}

}  // namespace

namespace {

// A line's level is part of what a script sees, as "[level] " before its text.
TEST(ScriptLog, TheLevelIsMatchedAsPrinted)
{
    struct Case {
        const char* script;
        int status;
    };
    // Each case gets its own history and logs both lines before its script runs. The host has
    // nothing to print, so the wait has to find a line that is already there.
    for (const Case& c :
         {Case{"expect-no-log [error]", 1}, Case{"expect-log [error] a picture is missing", 0},
          Case{"expect-no-log [warning]", 0}, Case{"expect-log a picture is missing", 0},
          Case{"expect-log-order [info] starting | [error] a picture", 0}, Case{"wait-log [error] a picture 0.1", 0}}) {
        LogHistory log;
        rt::Runtime runtime;
        LoggingHost host(runtime, {});
        rt::log::info("starting");
        rt::log::error("a picture is missing");
        std::istringstream in(c.script);
        EXPECT_EQ(ScriptRunner(runtime, host, log).run(in, "test"), c.status) << c.script;
    }
}

}  // namespace
