/*
 * Checks start-up from three sides: the command line options, the report of the first frame with
 * content, and the whole app run headless. The report is first driven by hand with frame numbers
 * and content counts, then by a real host. The session tests begin with an emptied data folder and
 * reset services, and start the session before asking for a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "app/options.h"
#include "app/session.h"
#include "app/startup_report.h"
#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/rendering/renderer.h"

namespace {

std::optional<Options> parse(std::vector<std::string> args, std::string& error)
{
    args.insert(args.begin(), "orbilo");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken only after the program name is
    // in place, as the insertion may move the strings.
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
    // A missing number, a negative one, trailing letters and a value on a flag that takes none:
    // each must give no options and an error text.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--frames"}, {"--frames", "-1"}, {"--frames", "3x"}, {"--report-startup=1"}}) {
        std::string error;
        EXPECT_FALSE(parse(wrong, error));
        EXPECT_FALSE(error.empty()) << wrong.back();
    }
}

TEST(StartupReport, PrintsTheFirstFrameWithContentOnce)
{
    std::ostringstream out;
    StartupReport report(StartupReport::Clock::now(), out);
    // A second argument of 0 keeps the report silent and the 4 makes it print frame 3; neither the
    // 9 of frame 4 nor finish adds another line.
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
    // The searched text has 4 characters, so finding it first at size - 4 means that it ends the
    // output and occurs once.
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

// The whole app, headless, on the real resources.
class StartupSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so these tests do not share data, and it is removed
        // first so that nothing from an earlier run is read.
        dataFolder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataFolder);
        registerAppTypes();  // so that every module has added its reset
        ResetAppServices();
        options.headless = true;
        options.resources = ORBILO_RESOURCES;
        options.dataDir = dataFolder.string();
    }

    std::filesystem::path dataFolder;
    Options options;
    rt::LogCapture log;
};

TEST_F(StartupSession, TheIntroIsDrawnOnTheFirstFrame)
{
    std::ostringstream out;
    StartupReport report(StartupReport::Clock::now(), out);
    Session session(options);
    HeadlessHost host(session.runtime(), options, &report);
    session.start();
    host.frame();
    EXPECT_EQ(out.str().rfind("startup: first content frame 1 at ", 0), 0u) << out.str();
}

// A camera's onPostRender comes after the frame it belongs to was drawn.
struct PostRenderProbe : rt::Component {
    const HeadlessHost* host = nullptr;
    std::uint64_t drawnBefore = 0;
    // Keeps the count as it stands inside the hook. If the hook ran before the drawing, this would
    // be one short of the count after the frame.
    void onPostRender() override { drawnBefore = host->renderer().framesRendered(); }
};

TEST_F(StartupSession, CamerasHearOfTheFrameAfterItIsDrawn)
{
    options.drawEvery = 1;
    Session session(options);
    HeadlessHost host(session.runtime(), options);
    session.start();
    host.frame();
    ASSERT_TRUE(rt::Camera::main());
    auto& probe = rt::Camera::main()->object().addComponent<PostRenderProbe>();
    // Has to be set before the next frame, since the hook uses the pointer unchecked.
    probe.host = &host;
    for (int i = 0; i < 3; ++i) {
        host.frame();
        EXPECT_EQ(probe.drawnBefore, host.renderer().framesRendered()) << "frame " << i;
    }
}

}  // namespace
