// --trace-memory and --trace-frames: what the drawing path holds and how long
// frames take, printed while the app runs, so a session's figures can be read
// without a profiler. Memory lines come once a second of app time:
//   trace t=12.0 s rasters=23.4 MiB (41 made) textures=30.1 MiB rss=95 MiB frames=60 median=16.2 ms worst=17.0 ms
//         drawn=85 in 40 batches
// (the bands made so far, and what the latest frame drew).
// and with --trace-frames one line a frame:
//   frame 731 t=12.18 s 16.4 ms
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace rt {
class Renderer;
}

struct FrameTraceSettings {
    bool memory = false;
    bool frames = false;
};

class FrameTrace {
public:
    explicit FrameTrace(FrameTraceSettings settings) : settings_(settings) {}
    bool enabled() const { return settings_.memory || settings_.frames; }
    // Around each host frame; `renderer` may be none.
    void frameBegins();
    void frameEnds(double appSeconds, const rt::Renderer* renderer);

private:
    FrameTraceSettings settings_;
    std::chrono::steady_clock::time_point start_;
    std::vector<double> secondMs_;  // frame times of the second being traced
    double nextSecond_ = 1;
    std::uint64_t frame_ = 0;
};

// The resident memory of this process now, in MiB; 0 where unknown.
double residentMebibytes();
