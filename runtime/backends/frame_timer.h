// Real seconds between the window's frames, for Runtime::step(dt). A stall (a
// debugger, a dragged window, a slow load) counts as at most kMaxStep, so the
// world does not jump forward.
#pragma once

#include <chrono>
#include <optional>

namespace rt {

class FrameTimer {
public:
    static constexpr float kMaxStep = 0.1f;  // seconds

    // The first frame, with nothing before it to measure from, takes `firstStep` seconds.
    explicit FrameTimer(float firstStep) : firstStep_(firstStep) {}

    // Seconds since the previous call, clamped to kMaxStep.
    float next()
    {
        const auto now = std::chrono::steady_clock::now();
        const float seconds = last_ ? std::chrono::duration<float>(now - *last_).count() : firstStep_;
        last_ = now;
        return seconds < kMaxStep ? seconds : kMaxStep;
    }

private:
    float firstStep_;
    std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace rt
