/*
 * Drives the app with generated gestures until the time is up, the app quits or a fault shows. The
 * play loop picks a gesture, queues its events on their frames, lets the host run each frame and
 * then has the outcome judged by wall time, log lines, stuck rules and the start world's deadline.
 * App time, log position and recent gestures are kept in the object, so they carry on over several
 * play calls and launches.
 */
#include "app/monkey.h"

#include <chrono>
#include <cstdio>

#include "app/fault_lines.h"
#include "app/frame_trace.h"
#include "app/host.h"
#include "app/log_history.h"
#include "app/screen_point.h"
#include "core/app_manager.h"
#include "core/world.h"
#include "navigation/home_view_controller.h"
#include "navigation/world_scene_controller.h"
#include "panels/parental_modal_panel_manager.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/runtime.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Where the monkey is, kept up to date for the sanitizer's last words.
char gWhere[256] = "monkey: before its first frame";

#if defined(__SANITIZE_ADDRESS__)
// Runs while the process is dying, so it only writes out text prepared earlier and formats
// nothing.
void sayWhereAtDeath()
{
    std::fputs(gWhere, stderr);
    std::fputs("\n", stderr);
}
#endif

std::string seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// The world's own controller, or the home's, takes touches.
bool worldTakesTouches(rt::Runtime& runtime)
{
    // Both global switches must allow touches; after that, either controller being active is
    // enough.
    if (!AppManager::touchEnabled || AppManager::globalState != GlobalState::None) return false;
    return runtime.findFirstActive<WorldSceneController>() || runtime.findFirstActive<HomeViewController>();
}

constexpr std::size_t kRecentGestures = 8;

}  // namespace

// `settings` is moved from first, so the later initialisers read settings_. The gate's random
// source has a seed of its own derived from the same number: its draws do not shift the chooser's
// sequence, and both follow from the one seed.
Monkey::Monkey(const LogHistory& log, MonkeySettings settings, std::vector<StuckRule> rules)
    : log_(log),
      settings_(std::move(settings)),
      chooser_(settings_.seed, 1.0f / 60.0f),
      stuck_(std::move(rules)),
      parent_(settings_.seed ^ 0x9e3779b97f4a7c15ULL)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(sayWhereAtDeath);
#endif
}

std::string Monkey::where(const rt::Runtime& runtime) const
{
    return "seed " + std::to_string(settings_.seed) + ", " + seconds(played_) + " of app time (launch " +
           std::to_string(launches_) + ", frame " + std::to_string(runtime.clock().frame) + ")";
}

// Returns nothing once the start world has been reached, or when none is set, which frees the way
// for other gestures. After arrival the monkey is not led back if it wanders off.
std::optional<Gesture> Monkey::towardsStartWorld(rt::Runtime& runtime)
{
    if (reachedStartWorld_ || settings_.startWorld.empty()) return std::nullopt;
    const World* current = WorldsManager::GetCurrentWorld();
    const bool ready = worldTakesTouches(runtime);
    if (current && current->name == settings_.startWorld && ready) {
        reachedStartWorld_ = true;
        std::printf("monkey: in the world %s at %s of app time\n", current->name.c_str(), seconds(played_).c_str());
        std::fflush(stdout);
        return std::nullopt;
    }
    // The answer whenever no step can be taken yet: it carries no events, just lets frames pass
    // before the next look.
    Gesture wait{"wait on the way to " + settings_.startWorld, {}, chooser_.framesFor(0.5f)};
    if (!ready || !current) return wait;
    // The way leads through the home, so a themed world other than the wanted one is left first.
    if (current->worldType == WorldType::World) return chooser_.back();
    if (current->worldType != WorldType::Home) return wait;
    for (InAppButtonConfig* button : runtime.findAllActive<InAppButtonConfig>()) {
        if (button->worldName != settings_.startWorld) continue;
        // Takes the first collider under the button that has a point on the screen; if none has,
        // the search goes on and may end in the wait.
        for (rt::Collider2D* touch : button->object().getComponentsInChildren<rt::Collider2D>())
            if (std::optional<rt::Vec2> p = screenPointOf(touch->object()))
                return chooser_.tap(*p, touch->object().name());
    }
    return wait;
}

std::optional<Gesture> Monkey::parentAtTheGate(rt::Runtime& runtime)
{
    ParentalModalPanelManager* gate = runtime.findFirstActive<ParentalModalPanelManager>();
    // numberID indexes the digits, so its range is tested before use. The random draw stands last
    // and is made only when a gate is open and expects a digit; any result but 0 leaves the turn
    // to a random gesture.
    if (!gate || gate->numberID < 0 || gate->numberID > 2 || parent_.range(0, 4) != 0) return std::nullopt;
    // With numberID 1 and numbers[1] equal to 7, the key is "Digit7" and the object sought is
    // "Panel/Digit7".
    const std::string key = "Digit" + std::to_string(gate->numbers[std::size_t(gate->numberID)]);
    rt::Object* digit = gate->object().findChild("Panel/" + key);
    std::optional<rt::Vec2> p = digit ? screenPointOf(*digit) : std::nullopt;
    if (!p) return std::nullopt;
    Gesture g = chooser_.tap(*p, key);
    g.description = "a parent's " + g.description;
    return g;
}

Gesture Monkey::nextGesture(rt::Runtime& runtime)
{
    // The order sets the priority: until the start world is reached this always yields a gesture,
    // so neither the gate nor random touches get a turn.
    if (std::optional<Gesture> aimed = towardsStartWorld(runtime)) return *aimed;
    if (std::optional<Gesture> parent = parentAtTheGate(runtime)) return *parent;
    return chooser_.next(touchTargets(runtime), {float(runtime.screenWidth()), float(runtime.screenHeight())});
}

std::optional<std::string> Monkey::faultAfterFrame(rt::Runtime& runtime, double wallSeconds)
{
    // The first fault found is the one returned, so a frame over the limit is reported ahead of
    // errors it logged.
    if (wallSeconds > settings_.frameWallLimitSeconds)
        return "a frame took " + seconds(wallSeconds) + " of wall time (the limit is " +
               seconds(settings_.frameWallLimitSeconds) + ")";
    // nextLogLine_ lives on between calls, so each line is judged once. The increment inside the
    // return stands in for the loop's own, which the return skips; without it the next call would
    // report the same line again.
    for (; nextLogLine_ < log_.size(); ++nextLogLine_)
        if (isFaultLine(log_.level(nextLogLine_), log_.text(nextLogLine_)))
            return "an error was logged: " + log_.text(nextLogLine_++);
    if (std::optional<std::string> stuck = stuck_.check(runtime, played_)) return "stuck: " + *stuck;
    // Measured in total app time, over all launches.
    if (!settings_.startWorld.empty() && !reachedStartWorld_ && played_ > settings_.reachWorldWithinSeconds)
        return "the world " + settings_.startWorld + " was not reached in " +
               seconds(settings_.reachWorldWithinSeconds);
    return std::nullopt;
}

void Monkey::everySecond(rt::Runtime& runtime, Host& host)
{
    if (played_ < nextSecond_) return;
    nextSecond_ = played_ + 1;
    memory_.sample(residentMebibytes());
    reach_.look(runtime);
    // One sample is added per second of app time, so this prints about once a minute.
    if (memory_.samples() % 60 == 0) {
        std::printf("monkey: %s of app time, %d gestures, rss=%.0f MiB\n", seconds(played_).c_str(), gestures_,
                    residentMebibytes());
        std::fflush(stdout);
    }
    // Refreshed while the app is still running, because the death callback cannot work it out. It
    // may lag by about a second, and longer text is cut to the buffer.
    std::snprintf(gWhere, sizeof gWhere, "monkey: stopped with %s; the last gesture: %s", where(runtime).c_str(),
                  recent_.empty() ? "none" : recent_.back().c_str());
    // Leaves out just the screenshot, so anything to be done each second belongs above this line.
    if (settings_.screenshotFolder.empty() || played_ < nextScreenshot_) return;
    nextScreenshot_ = played_ + settings_.screenshotEverySeconds;
    // The last ten are kept.
    host.screenshot(settings_.screenshotFolder + "/shot-" + std::to_string(screenshots_++ % 10) + ".png");
}

MonkeyEnd Monkey::play(rt::Runtime& runtime, Host& host, double seconds)
{
    // A launch is new if the runtime differs or its frame count went back; the second test catches
    // a new runtime placed at the old one's address. The stuck rules then start over, as what they
    // noted belongs to the former launch.
    if (&runtime != lastRuntime_ || runtime.clock().frame < lastFrame_) {
        ++launches_;
        stuck_.reset();
        lastRuntime_ = &runtime;
    }
    const double end = played_ + seconds;
    // Maps this launch's clock onto total app time: with played_ at 120 and the clock at 2 this is
    // 118, so a clock of 5 later gives 123.
    const double launchBegan = played_ - runtime.clock().time;
    Gesture gesture;
    int frameInGesture = 0;
    while (played_ < end) {
        if (frameInGesture >= gesture.frames) {
            gesture = nextGesture(runtime);
            frameInGesture = 0;
            ++gestures_;
            if (onGesture) onGesture(played_, gesture);
            recent_.push_back(gesture.description);
            if (recent_.size() > kRecentGestures) recent_.erase(recent_.begin());
        }
        // Event frames count from the start of the gesture. They are queued before the host runs
        // the frame, so that its step can take them in.
        for (const PlannedEvent& planned : gesture.events)
            if (planned.frame == frameInGesture) runtime.input().queue(planned.event);
        // Only the host's frame is timed, so choosing gestures and taking screenshots do not count
        // towards the wall limit.
        const auto began = std::chrono::steady_clock::now();
        host.frame();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ++frameInGesture;
        lastFrame_ = runtime.clock().frame;
        played_ = launchBegan + runtime.clock().time;
        // Judged before the quit test, so an error logged in the very frame in which the app quits
        // still ends the play as a fault.
        if (std::optional<std::string> fault = faultAfterFrame(runtime, wall)) {
            std::string report = *fault + "; with " + where(runtime) + "; the last gestures:";
            for (const std::string& g : recent_) report += "\n  " + g;
            if (!settings_.screenshotFolder.empty()) host.screenshot(settings_.screenshotFolder + "/fault.png");
            return {MonkeyEnd::Why::Fault, report};
        }
        everySecond(runtime, host);
        if (host.finished()) return {MonkeyEnd::Why::AppQuit, {}};
    }
    // Nothing stays held down for what comes after: a script's next line, or the next play.
    bool lifts = false;
    for (const PlannedEvent& planned : gesture.events) {
        using K = rt::InputEvent::Kind;
        const K kind = planned.event.kind;
        // frameInGesture is the first frame not yet played, so only releases still to come are
        // sent. A drag due to lift at frame 12 but cut off with frameInGesture at 8 lifts now,
        // without its remaining moves.
        if (planned.frame >= frameInGesture && (kind == K::TouchUp || kind == K::MouseUp || kind == K::BackUp)) {
            runtime.input().queue(planned.event);
            lifts = true;
        }
    }
    // Queued events need a frame to take effect, so one more is run, but only if something was
    // released.
    if (lifts) host.frame();
    return {MonkeyEnd::Why::TimeUp, {}};
}
