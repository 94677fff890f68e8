// The gestures of a restless child, drawn from a seeded random source: taps,
// taps aimed at what can be touched, bursts of taps, drags, two-finger
// touches, mouse clicks, back presses and pauses to watch. A gesture is a plan
// of input events at frame offsets, so the same seed and the same screens give
// the same session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/touch_targets.h"
#include "runtime/input/input.h"
#include "runtime/services/random.h"

struct PlannedEvent {
    int frame = 0;  // counted from the gesture's first frame
    rt::InputEvent event;
};

struct Gesture {
    std::string description;           // e.g. "tap 812 440 (earth_crust)"
    std::vector<PlannedEvent> events;  // in frame order
    int frames = 1;                    // its length, the pause after it included
};

class GestureChooser {
public:
    GestureChooser(std::uint64_t seed, float frameTime) : random_(seed), frameTime_(frameTime) {}

    // The next gesture on a screen of `screen` pixels showing `targets`.
    Gesture next(const std::vector<TouchTarget>& targets, rt::Vec2 screen);

    // Single gestures, for aiming on purpose.
    Gesture tap(rt::Vec2 at, const std::string& name);
    Gesture back();
    int framesFor(float seconds) const;

private:
    rt::Vec2 anywhere(rt::Vec2 screen);
    // A target's point, a few pixels off as a finger is; anywhere when there is none.
    rt::Vec2 aimed(const std::vector<TouchTarget>& targets, rt::Vec2 screen, std::string& name);

    Gesture burst(rt::Vec2 at, const std::string& name);
    Gesture drag(rt::Vec2 from, rt::Vec2 to, const std::string& name);
    Gesture twoFingers(rt::Vec2 first, rt::Vec2 second, rt::Vec2 screen);
    Gesture click(rt::Vec2 at, const std::string& name);
    Gesture watch();

    rt::Random random_;
    float frameTime_;
};
