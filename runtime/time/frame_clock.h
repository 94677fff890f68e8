// The frame clock. Headless runs advance it by a fixed frame time (1/60 s by
// default); the window advances it by the real time between frames.
#pragma once

#include <cstdint>

namespace rt {

struct FrameClock {
    double time = 0;               // seconds since start, at the current frame
    float deltaTime = 0;           // seconds since the previous frame
    float fixedDeltaTime = 0.02f;  // length of one physics step
    std::uint64_t frame = 0;       // 1 on the first frame

    // Waits compare against the clock with this tolerance, so that 120 steps of
    // 1/60 s count as 2 s although they do not add up to it exactly.
    static constexpr double kTolerance = 1e-5;
    bool reached(double target) const { return time >= target - kTolerance; }
};

}  // namespace rt
