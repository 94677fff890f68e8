/*
 * These tests check which lines reach the log's sink when the same text is written again. A
 * repeated error is dropped while it is remembered, whereas warnings and information pass each
 * time. The memory has a fixed size and is emptied for each new runtime.
 */
#include "runtime/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

struct Logged {
    rt::LogLevel level;
    std::string text;
};

struct RepeatCase {
    const char* what;
    std::vector<Logged> logged;
    std::vector<std::string> shown;  // the lines that reach the sink, in order
};

class Repeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(Repeats, AnErrorIsShownOnceForTheSameText)
{
    const RepeatCase& c = GetParam();
    rt::LogCapture log;
    // Lines go through the general write call, so one table can mix levels.
    for (const Logged& line : c.logged) rt::log::write(line.level, line.text);
    std::vector<std::string> shown;
    for (const rt::LogCapture::Line& line : log.lines()) shown.push_back(line.text);
    EXPECT_EQ(shown, c.shown);
}

using enum rt::LogLevel;

INSTANTIATE_TEST_SUITE_P(
    Cases, Repeats,
    ::testing::Values(
        RepeatCase{"TheSameErrorEveryFrame", {{Error, "no host"}, {Error, "no host"}, {Error, "no host"}}, {"no host"}},
        RepeatCase{"ErrorsOfOtherTexts", {{Error, "no host"}, {Error, "no canvas"}}, {"no host", "no canvas"}},
        RepeatCase{"ARepeatBetweenOthers",
                   {{Error, "no host"}, {Error, "no canvas"}, {Error, "no host"}},
                   {"no host", "no canvas"}},
        RepeatCase{"TextsThatDifferByASpace", {{Error, "no host"}, {Error, "no host "}}, {"no host", "no host "}},
        RepeatCase{"WarningsAndInformationAlwaysShow",
                   {{Warning, "slow"}, {Warning, "slow"}, {Info, "tick"}, {Info, "tick"}},
                   {"slow", "slow", "tick", "tick"}},
        RepeatCase{"AWarningDoesNotHideTheErrorOfTheSameText",
                   {{Warning, "no host"}, {Error, "no host"}, {Error, "no host"}},
                   {"no host", "no host"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Ever new errors must not grow the memory: the oldest is forgotten and shows again.
TEST(RepeatMemory, HoldsTheLatestErrorsOnly)
{
    rt::LogCapture log;
    rt::log::error("first");
    // Counting from 1 adds one fewer than the limit, so with "first" the memory is exactly full
    // and nothing has been pushed out.
    for (std::size_t i = 1; i < rt::log::kRememberedErrors; ++i) rt::log::error("other " + std::to_string(i));
    rt::log::error("first");
    EXPECT_EQ(log.count("first"), 1) << "still remembered";
    // This new error pushes out the oldest, "first". Its dropped repeat just before did not renew
    // its place, or it would still be remembered below.
    rt::log::error("one more");
    rt::log::error("first");
    EXPECT_EQ(log.count("first"), 2) << "forgotten once the memory was full";
}

TEST(RepeatMemory, EachRunStartsAfresh)
{
    // The capture spans both runtimes, so the count of 2 takes in the error from each run.
    rt::LogCapture log;
    {
        rt::Runtime run;
        rt::log::error("no host");
    }
    rt::Runtime next;
    rt::log::error("no host");
    EXPECT_EQ(log.count("no host"), 2);
}

}  // namespace
