#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/startup_report.h"

namespace {

std::optional<Options> parse(std::vector<std::string> args, std::string& error)
{
    args.insert(args.begin(), "orbilo");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data(), error);
}

TEST(StartupOptions, ReportAndFrameCountAreParsedForEitherHost)
{
    struct Case {
        std::vector<std::string> args;
        bool reportStartup;
        std::optional<int> frames;
    };
    for (const Case& c : std::vector<Case>{
             {{}, false, std::nullopt},
             {{"--report-startup"}, true, std::nullopt},
             {{"--report-startup", "--frames", "3"}, true, 3},
             {{"--frames", "1", "--report-startup", "--headless"}, true, 1},
             {{"--frames", "0"}, false, 0},
         }) {
        std::string error;
        const std::optional<Options> o = parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->reportStartup, c.reportStartup) << c.args.size();
        EXPECT_EQ(o->frames, c.frames) << c.args.size();
    }
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--frames"}, {"--frames", "-1"},
                                                  {"--frames", "3x"}, {"--report-startup=1"}}) {
        std::string error;
        EXPECT_FALSE(parse(wrong, error));
        EXPECT_FALSE(error.empty()) << wrong.back();
    }
}

TEST(StartupReport, PrintsTheFirstFrameWithContentOnce)
{
    std::ostringstream out;
    StartupReport report(StartupReport::Clock::now(), out);
    report.frameDrawn(1, 0);
    report.frameDrawn(2, 0);
    EXPECT_FALSE(report.done());
    EXPECT_EQ(out.str(), "");
    report.frameDrawn(3, 4);
    report.frameDrawn(4, 9);
    report.finish(5);
    EXPECT_TRUE(report.done());
    const std::string line = out.str();
    EXPECT_EQ(line.rfind("startup: first content frame 3 at ", 0), 0u) << line;
    EXPECT_EQ(line.find(" ms\n"), line.size() - 4) << "one line, in milliseconds: " << line;
}

TEST(StartupReport, SaysSoWhenNoFrameHadContent)
{
    std::ostringstream out;
    StartupReport report(StartupReport::Clock::now(), out);
    report.frameDrawn(1, 0);
    report.finish(1);
    EXPECT_EQ(out.str(), "startup: no content frame in 1 frame\n");
}

}  // namespace
