/*
 * Plays a seeded monkey, which makes random gestures, against a two-button scene and against the
 * whole app, and checks why each play ended: time up, a fault or the app quitting. The MonkeyPlay
 * tests put a TinyHost on the fixture's runtime, give the monkey the fixture's log history and a
 * chosen list of stuck rules, then call play with a number of app seconds. An empty rule list
 * keeps stuck states out of tests about something else. Tests change the world in mid-play through
 * the host's afterFrame hook and watch gestures through onGesture. The gesture chooser, the script
 * command and the command-line options are checked without relying on a long play.
 */
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/fault_lines.h"
#include "app/headless_host.h"
#include "app/host.h"
#include "app/log_history.h"
#include "app/monkey_gestures.h"
#include "app/monkey_session.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "app_fixture.h"
#include "core/app_manager.h"
#include "games/framework/games_controller.h"
#include "runtime/register_types.h"
#include "runtime/scenefiles/scene_file.h"

namespace {

// A canvas with two buttons that do nothing: something for the monkey to aim at.
constexpr const char* kTinyScene = R"(<scene>
  <object name="Canvas" layer="UI">
    <component type="RectTransform"/>
    <component type="Canvas"/>
    <object name="Left">
      <component type="RectTransform" anchoredPosition="-300 0" sizeDelta="200 120"/>
      <component type="Image" color="#FFFFFF"/>
      <component type="Button"/>
    </object>
    <object name="Right">
      <component type="RectTransform" anchoredPosition="300 0" sizeDelta="200 120"/>
      <component type="Image" color="#FFFFFF"/>
      <component type="Button"/>
    </object>
  </object>
</scene>)";

// Steps the runtime, and lets a test act after a given frame.
class TinyHost final : public Host {
public:
    // Keeps only a reference, so the runtime must outlive the host.
    explicit TinyHost(rt::Runtime& runtime) : runtime_(runtime) {}
    void frame() override
    {
        runtime_.step();
        // The hook runs after the step and gets the clock's frame number, so a state it sets is
        // first met by the following step. App time runs at 60 frames a second here: acting on
        // frame 90 means acting about 1.5 s into the play.
        if (afterFrame) afterFrame(runtime_.clock().frame);
    }
    // Claims success without writing a picture, so a play on this host leaves no image behind.
    bool screenshot(const std::string&) override { return true; }
    bool finished() const override { return runtime_.quitRequested(); }
    // May stay empty; frame() tests it before the call. Whatever a test's lambda captures by
    // reference must live until the play returns.
    std::function<void(std::uint64_t frame)> afterFrame;

private:
    rt::Runtime& runtime_;
};

// Gives each test a runtime with the tiny scene loaded, touches on and no global state set, so
// that a stuck state can only come from what the test itself does.
class MonkeyPlay : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        runtime().registerScene("tiny", [](rt::Scene& s) { return rt::scenefiles::loadScene(kTinyScene, "tiny", s); });
        // Loads by name, so the scene has to be registered under "tiny" first.
        runtime().loadFirstScene("tiny");
        // The tiny scene takes touches, as a world that is ready does.
        AppManager::touchEnabled = true;
        // This field and touchEnabled are static and outlive a single test, so both are set here
        // rather than taken as the previous test left them.
        AppManager::globalState = GlobalState::None;
    }

    // The stuck rules whose state names contain `fragment`.
    static std::vector<StuckRule> rulesNaming(const std::string& fragment)
    {
        // Matching is by substring, so a fragment may pick no rule or several. With no rule
        // picked, a play could not report a stuck state and a TimeUp check would pass for nothing;
        // MonkeyStuck therefore asserts that its fragments pick exactly one.
        std::vector<StuckRule> picked;
        for (const StuckRule& rule : stuckRules())
            if (rule.state.find(fragment) != std::string::npos) picked.push_back(rule);
        return picked;
    }

    // Built with the fixture, before the test body runs, so it already holds lines logged before a
    // monkey is made.
    LogHistory history;
};

// One way to get stuck, with the rule expected to notice it. The limit repeats the rule's own
// number, so changing a rule's limit means changing its case too.
struct StuckCase {
    const char* name;
    const char* rule;  // part of the rule's state
    // A function rather than a value, because the state has to be set in the test body, after
    // SetUp has put the static fields back.
    std::function<void()> makeStuck;
    double limit;  // seconds the state may last
};

class MonkeyStuck : public MonkeyPlay, public ::testing::WithParamInterface<StuckCase> {};

// The state lasts just under its limit and nothing is said; just over it, the
// monkey fails naming the state, its seed and the app time.
TEST_P(MonkeyStuck, FailsWhenAStateOutlastsItsLimit)
{
    const StuckCase& c = GetParam();
    const std::vector<StuckRule> rules = rulesNaming(c.rule);
    // More than one match would leave it unclear which rule's limit and name are being tested.
    ASSERT_EQ(rules.size(), 1u) << c.rule;
    c.makeStuck();
    TinyHost host(runtime());
    ::Monkey monkey(history, {.seed = 42}, rules);

    // The same monkey plays twice and its count of the state carries over. With a limit of 10 the
    // first play stops at 9.5 s, still within it; the second would reach 11.5 s, so the fault
    // falls inside its 2 s.
    const MonkeyEnd early = monkey.play(runtime(), host, c.limit - 0.5);
    EXPECT_EQ(early.why, MonkeyEnd::Why::TimeUp) << early.fault;
    const MonkeyEnd end = monkey.play(runtime(), host, 2);
    ASSERT_EQ(end.why, MonkeyEnd::Why::Fault);
    // The message must carry enough to replay the failure: the state, the seed and the time.
    EXPECT_NE(end.fault.find("stuck: " + rules[0].state), std::string::npos) << end.fault;
    EXPECT_NE(end.fault.find("seed 42"), std::string::npos) << end.fault;
    EXPECT_NE(end.fault.find("s of app time"), std::string::npos) << end.fault;
}

// Each fragment must still match one rule's state name; renaming a state breaks the size check
// before anything is played.
INSTANTIATE_TEST_SUITE_P(States, MonkeyStuck,
                         ::testing::Values(StuckCase{"PopUpOpenWithNoPopUp", "PopUpOpen",
                                                     [] { AppManager::globalState = GlobalState::PopUpOpen; }, 10},
                                           StuckCase{"GameOpenWithNoGame", "GameOpen",
                                                     [] { AppManager::globalState = GlobalState::GameOpen; }, 10},
                                           StuckCase{"TouchesOffWithNothingOpen", "touches off",
                                                     [] { AppManager::touchEnabled = false; }, 30}),
                         [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

// A games menu (or a game, or a game-over screen) shown in the games
// controller's containers is what GameOpen stands for, with or without a HUD.
TEST_F(MonkeyPlay, AGamesMenuShownIsNoStuckGameState)
{
    rt::Object& world = runtime().createObject("World");
    // The object stays inactive while the component is added and its containers are assigned, so
    // it is switched on with both already in place.
    world.setActive(false);
    auto& games = world.addComponent<GamesController>();
    rt::Object& menus = world.createChild("Submenus");
    games.submenuContainer = &menus;
    games.GameOverContainer = &world.createChild("GameOverContainer");
    world.setActive(true);
    // An active child of the submenu container is what counts as a game being shown.
    rt::Object& menu = menus.createChild("menu");
    AppManager::globalState = GlobalState::GameOpen;
    TinyHost host(runtime());
    ::Monkey monkey(history, {.seed = 7}, rulesNaming("GameOpen"));
    // 12 s is past the 10 s limit, so reaching the end of the time shows that the rule did not
    // count while the menu was visible.
    EXPECT_EQ(monkey.play(runtime(), host, 12).why, MonkeyEnd::Why::TimeUp);
    // Only the menu is hidden; GameOpen stays set. The second 12 s therefore has the state with
    // nothing to show for it, and must end in a fault.
    menu.setActive(false);
    EXPECT_EQ(monkey.play(runtime(), host, 12).why, MonkeyEnd::Why::Fault) << "nothing shown any more";
}

// A state that comes back after a break starts its count again.
TEST_F(MonkeyPlay, CountsAStuckStateFromWhenItLastBegan)
{
    TinyHost host(runtime());
    host.afterFrame = [](std::uint64_t frame) {
        // Integer division turns frames into whole seconds, in cycles of nine: seconds 0 to 7 have
        // the pop-up state and second 8 has none. Each stretch lasts 8 s, under the 10 s limit,
        // but 40 s of play adds up to far more than 10 s, so a count that was not restarted would
        // fail.
        AppManager::globalState = (frame / 60) % 9 == 8 ? GlobalState::None : GlobalState::PopUpOpen;
    };
    ::Monkey monkey(history, {.seed = 3}, rulesNaming("PopUpOpen"));
    EXPECT_EQ(monkey.play(runtime(), host, 40).why, MonkeyEnd::Why::TimeUp);
}

// One log line and whether it should end a play. The same expectation is checked through the
// monkey and directly through isFaultLine.
struct LineCase {
    const char* name;
    rt::LogLevel level;
    const char* text;
    bool fault;
};

class MonkeyLogLine : public MonkeyPlay, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MonkeyLogLine, FailsOnErrorsOfAFaultKindOnly)
{
    const LineCase& c = GetParam();
    TinyHost host(runtime());
    host.afterFrame = [&c](std::uint64_t frame) {
        // Written once, about 1.5 s into a 3 s play, so the monkey is already running and has time
        // left to notice the line.
        if (frame == 90) rt::log::write(c.level, c.text);
    };
    ::Monkey monkey(history, {.seed = 5}, {});
    const MonkeyEnd end = monkey.play(runtime(), host, 3);
    EXPECT_EQ(end.why, c.fault ? MonkeyEnd::Why::Fault : MonkeyEnd::Why::TimeUp) << end.fault;
    if (c.fault) {
        // The fault quotes the logged text, so a reader of the result need not search the log for
        // the cause.
        EXPECT_NE(end.fault.find(std::string("an error was logged: ") + c.text), std::string::npos);
    }
    EXPECT_EQ(isFaultLine(c.level, c.text), c.fault);
}

// The second case shows that the error level alone is not enough: that line is an error, yet it
// must not count as a fault.
INSTANTIATE_TEST_SUITE_P(
    Lines, MonkeyLogLine,
    ::testing::Values(LineCase{"AnError", rt::LogLevel::Error, "Scene \"moon\" does not exist", true},
                      LineCase{"TheAppClosingOnTheBackKey", rt::LogLevel::Error, "CLOSING APPLICATION", false},
                      LineCase{"AMissingVoiceOver", rt::LogLevel::Warning,
                               "No voice-over clip found in the resources: VoiceOver/ca/earth_crust", false},
                      LineCase{"Information", rt::LogLevel::Info, "VoiceOverStarted", false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(MonkeyPlay, FailsOnAnErrorLoggedBeforeItBegan)
{
    // Logged before the monkey is built. The fixture's history has the line by then, and the
    // monkey must not skip what came before its own start.
    rt::log::error("The information pop-up template is missing");
    TinyHost host(runtime());
    const MonkeyEnd end = ::Monkey(history, {.seed = 5}, {}).play(runtime(), host, 1);
    EXPECT_EQ(end.why, MonkeyEnd::Why::Fault);
}

TEST_F(MonkeyPlay, FailsOnAFrameOverItsWallTimeLimit)
{
    TinyHost host(runtime());
    // Any frame takes more than no time at all.
    const MonkeyEnd end = ::Monkey(history, {.seed = 5, .frameWallLimitSeconds = 0}, {}).play(runtime(), host, 1);
    ASSERT_EQ(end.why, MonkeyEnd::Why::Fault);
    // The wording is checked as well, so that a fault of another kind cannot pass for the frame
    // limit.
    EXPECT_NE(end.fault.find("a frame took"), std::string::npos) << end.fault;
}

TEST_F(MonkeyPlay, StopsWhenTheAppQuits)
{
    TinyHost host(runtime());
    host.afterFrame = [this](std::uint64_t frame) {
        // Frame 120 is 2 s at 60 frames a second, which is where appSeconds must stand afterwards.
        // The tolerance of 0.02 s allows about one frame either way.
        if (frame == 120) runtime().requestQuit();
    };
    ::Monkey monkey(history, {.seed = 5}, {});
    EXPECT_EQ(monkey.play(runtime(), host, 10).why, MonkeyEnd::Why::AppQuit);
    EXPECT_NEAR(monkey.appSeconds(), 2.0, 0.02);
}

TEST_F(MonkeyPlay, AimsAtTheButtonsItCanReach)
{
    TinyHost host(runtime());
    ::Monkey monkey(history, {.seed = 9}, {});
    int aimed = 0;
    monkey.onGesture = [&aimed](double, const Gesture& g) {
        // A gesture's description names its target in brackets, so these match the scene's object
        // names; renaming Left or Right there would leave the count at zero.
        if (g.description.find("(Left)") != std::string::npos || g.description.find("(Right)") != std::string::npos)
            ++aimed;
    };
    monkey.play(runtime(), host, 60);
    // A low bar on purpose: gestures are random and need not all aim at a button, but 60 s should
    // give well over ten that do.
    EXPECT_GT(aimed, 10);
}

// Whatever a gesture does, it lifts every finger, the mouse button and the
// back key it put down: a finger left down would keep every later touch from
// counting as a new press.
TEST(MonkeyGestures, LeaveNothingHeldDown)
{
    const std::vector<TouchTarget> targets{{TouchTarget::Kind::Button, {100, 100}, "a"},
                                           {TouchTarget::Kind::Collider, {900, 500}, "b"}};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // One chooser makes 200 gestures in a row for each of 20 seeds, so state it carries from
        // one gesture to the next is covered too.
        GestureChooser chooser(seed, 1.0f / 60.0f);
        for (int i = 0; i < 200; ++i) {
            const Gesture g = chooser.next(targets, {1920, 1080});
            // Started afresh for each gesture, because a gesture may not rely on a later one to
            // lift what it pressed.
            std::set<int> fingers;
            bool mouse = false;
            bool back = false;
            int lastFrame = 0;
            for (const PlannedEvent& e : g.events) {
                // Events must come in frame order; several may share a frame.
                EXPECT_GE(e.frame, lastFrame) << g.description;
                lastFrame = e.frame;
                using K = rt::InputEvent::Kind;
                switch (e.event.kind) {
                // The insert fails if the finger is already down, so a second press without a lift
                // between is caught here, not just at the end.
                case K::TouchDown: EXPECT_TRUE(fingers.insert(e.event.fingerId).second) << g.description; break;
                // Erasing nothing returns 0, which catches a lift of a finger that was never
                // pressed.
                case K::TouchUp: EXPECT_EQ(fingers.erase(e.event.fingerId), 1u) << g.description; break;
                case K::MouseDown: mouse = true; break;
                case K::MouseUp: mouse = false; break;
                case K::BackDown: back = true; break;
                case K::BackUp: back = false; break;
                default: break;
                }
                // Checked for each kind of event, back key included. Both edges are allowed: x may
                // be exactly 0 or 1920.
                EXPECT_GE(e.event.position.x, 0) << g.description;
                EXPECT_LE(e.event.position.x, 1920) << g.description;
                EXPECT_GE(e.event.position.y, 0) << g.description;
                EXPECT_LE(e.event.position.y, 1080) << g.description;
            }
            EXPECT_TRUE(fingers.empty() && !mouse && !back) << "seed " << seed << ": " << g.description;
            // If the last event is on frame 12, the gesture must last at least 13 frames, or the
            // next one could start while that event is still due.
            EXPECT_GT(g.frames, lastFrame) << "the next gesture begins before this one ends: " << g.description;
        }
    }
}

// The whole app, played twice from one seed: the same gestures at the same
// times and the same log, line for line.
struct AppRun {
    std::vector<std::string> gestures;
    std::vector<std::string> log;
    MonkeyEnd end;
};

AppRun playTheApp(std::uint64_t seed, const std::filesystem::path& folder)
{
    // Saved data from an earlier run would change how the app starts, and with it the gestures and
    // the log.
    std::filesystem::remove_all(folder);
    registerAppTypes();
    // App services outlast a session within the process, so they are reset before the next one is
    // built.
    ResetAppServices();
    Options options;
    options.headless = true;
    options.resources = ORBILO_RESOURCES;
    options.dataDir = folder.string();
    options.seed = seed;
    AppRun run;
    // Declared before the session so that it catches the lines of its start and is still there
    // after its end.
    LogHistory history;
    {
        Session session(options);
        HeadlessHost host(session.runtime(), options);
        session.start();
        ::Monkey monkey(history, {.seed = seed});
        monkey.onGesture = [&run](double at, const Gesture& g) {
            // The app time is part of the entry, so the same gestures at other moments do not
            // compare equal.
            run.gestures.push_back(std::to_string(at) + " " + g.description);
        };
        run.end = monkey.play(session.runtime(), host, 15);
    }
    // Read after the inner block has closed the session, so lines logged while it shuts down are
    // compared too.
    for (std::size_t i = 0; i < history.size(); ++i) run.log.push_back(history.text(i));
    return run;
}

TEST(MonkeySeed, RepeatsTheSameSessionOnTheApp)
{
    // The three runs share one path, so a folder name that reaches the log cannot make them
    // differ. The random suffix keeps test processes running side by side apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbilo-tests" /
                                         ("MonkeySeed-" + std::to_string(std::random_device{}()));
    const AppRun first = playTheApp(11, folder);
    const AppRun second = playTheApp(11, folder);
    const AppRun other = playTheApp(12, folder);
    // Comes before the assertions, since a failed ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(first.end.why, MonkeyEnd::Why::TimeUp) << first.end.fault;
    // Two empty lists would also be equal, so the comparison below means little without this.
    ASSERT_GT(first.gestures.size(), 10u);
    EXPECT_EQ(first.gestures, second.gestures);
    EXPECT_EQ(first.log, second.log);
    EXPECT_NE(first.gestures, other.gestures);
}

TEST_F(MonkeyPlay, IsAScriptCommandThatFailsTheScriptOnAFault)
{
    TinyHost host(runtime());
    ScriptRunner runner(runtime(), host, history);
    runner.setMonkey({.seed = 8});
    std::istringstream calm("monkey 3\n");
    EXPECT_EQ(runner.run(calm, "calm"), 0);
    // The first command is the one that just passed, so the status of 1 comes from the second: a
    // play of zero seconds is refused.
    std::istringstream broken("monkey 3\nmonkey 0\n");
    EXPECT_EQ(runner.run(broken, "zero"), 1);
    // Must stay after the calm runs: the history keeps this error, and a later monkey reading it
    // would fail.
    rt::log::error("a fault");
    std::istringstream faulty("monkey 1\n");
    EXPECT_EQ(runner.run(faulty, "faulty"), 1);
}

std::optional<Options> parse(std::vector<std::string> args, std::string& error)
{
    // Inserted before the pointers are taken, because inserting moves the strings. The arguments
    // are passed by value so that data() is writable and stays valid through the call.
    args.insert(args.begin(), "orbilo");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data(), error);
}

TEST(MonkeyOptions, TakeSecondsOfAppTimeAndRefuseWhatCannotBePlayed)
{
    std::string error;
    const std::optional<Options> o = parse(
        {"--headless", "--monkey", "600", "--monkey-world", "earth", "--monkey-frame-limit", "2.5", "--seed", "3"},
        error);
    // An ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->monkeySeconds, 600.0);
    EXPECT_EQ(o->monkeyWorld, "earth");
    EXPECT_EQ(o->monkeyFrameLimit, 2.5);
    const MonkeySettings settings = monkeySettingsFrom(*o, 3, "/data");
    EXPECT_EQ(settings.screenshotFolder, "/data/monkey");
    EXPECT_EQ(settings.frameWallLimitSeconds, 2.5);
    // Refused are a missing, zero, negative, non-finite or absurdly large time, trailing text
    // after the number, play without --headless, a script alongside the monkey, and a zero frame
    // limit. The zero limit is refused only as an option; the settings struct accepts it, as the
    // wall-time test above relies on.
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"--headless", "--monkey"},
             {"--headless", "--monkey", "0"},
             {"--headless", "--monkey", "-5"},
             {"--headless", "--monkey", "nan"},
             {"--headless", "--monkey", "inf"},
             {"--headless", "--monkey", "1e300"},
             {"--headless", "--monkey", "10s"},
             {"--monkey", "10"},
             {"--headless", "--monkey", "10", "--script", "a.script"},
             {"--headless", "--monkey", "10", "--monkey-frame-limit", "0"},
         }) {
        std::string why;
        EXPECT_FALSE(parse(wrong, why)) << wrong.back();
        // A refusal must also say why, not merely return nothing.
        EXPECT_FALSE(why.empty()) << wrong.back();
    }
}

}  // namespace
