// The monkey: plays the app like a restless child (monkey_gestures.h), a share
// of its gestures aimed at what can be touched (touch_targets.h), and watches
// every frame for a fault: an error-level log line of a fault kind
// (fault_lines.h), a frame over its wall-time limit, or a state that stays
// stuck (stuck_states.h). It takes a screenshot now and then, since drawing is
// where faults hide, and one at a fault. The same seed gives the same session.
// A sanitizer report ends the process; the monkey then prints its seed and
// app time after the report. Now and then a parent comes by and taps the
// parental gate's answer, so that the panels behind it are played too.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/memory_peaks.h"
#include "app/monkey_gestures.h"
#include "app/monkey_reach.h"
#include "app/stuck_states.h"

class Host;
class LogHistory;
namespace rt {
class Runtime;
}

struct MonkeySettings {
    std::uint64_t seed = 1;
    std::string screenshotFolder;  // empty: no screenshots
    double screenshotEverySeconds = 30;
    // A world to reach first, as a child would (from the home, its button);
    // empty: wherever the app starts.
    std::string startWorld;
    double reachWorldWithinSeconds = 90;
    double frameWallLimitSeconds = 1;
};

struct MonkeyEnd {
    enum class Why { TimeUp, AppQuit, Fault };
    Why why = Why::TimeUp;
    std::string fault;  // what went wrong, where and with which seed
};

class Monkey {
public:
    // Looks at every line of `log`, those printed before the monkey began included.
    Monkey(const LogHistory& log, MonkeySettings settings, std::vector<StuckRule> rules = stuckRules());

    // Plays on this launch of the app until `seconds` more of app time have
    // passed, the app quits or a fault shows. Called again, it goes on: on the
    // same launch, or after a quit on a new one, with the same random source.
    MonkeyEnd play(rt::Runtime& runtime, Host& host, double seconds);

    double appSeconds() const { return played_; }
    int gestures() const { return gestures_; }
    int launches() const { return launches_; }
    const MemoryPeaks& memory() const { return memory_; }
    const MonkeyReach& reach() const { return reach_; }
    // Told about every gesture as it begins (the app time, what it does).
    std::function<void(double appSeconds, const Gesture&)> onGesture;

private:
    Gesture nextGesture(rt::Runtime& runtime);
    std::optional<Gesture> towardsStartWorld(rt::Runtime& runtime);
    std::optional<Gesture> parentAtTheGate(rt::Runtime& runtime);
    std::optional<std::string> faultAfterFrame(rt::Runtime& runtime, double wallSeconds);
    void everySecond(rt::Runtime& runtime, Host& host);
    std::string where(const rt::Runtime& runtime) const;

    const LogHistory& log_;
    MonkeySettings settings_;
    GestureChooser chooser_;
    StuckWatch stuck_;
    std::size_t nextLogLine_ = 0;
    double played_ = 0;
    double nextSecond_ = 0;
    double nextScreenshot_ = 0;
    int screenshots_ = 0;
    int gestures_ = 0;
    int launches_ = 0;
    bool reachedStartWorld_ = false;
    // A play on another runtime, or on one whose clock went back, is a new launch.
    const rt::Runtime* lastRuntime_ = nullptr;
    std::uint64_t lastFrame_ = 0;
    std::vector<std::string> recent_;  // the last gestures, for a fault's report
    MemoryPeaks memory_;
    MonkeyReach reach_;
    rt::Random parent_;  // when a parent comes to help at the parental gate
};
