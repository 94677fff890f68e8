/*
 * Measures the wall time from frameBegins to frameEnds and prints it to standard output, per
 * frame, as a summary per second of app time, or both. The two calls must come in pairs, since the
 * second reads the start time left by the first. With memory tracing on, frame times gather until
 * a summary prints them and empties the list.
 */
#include "app/frame_trace.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "runtime/rendering/picture.h"
#include "runtime/rendering/renderer.h"

namespace {
double mebibytes(std::size_t bytes) { return double(bytes) / double(1 << 20); }
}  // namespace

void FrameTrace::frameBegins()
{
    if (enabled()) start_ = std::chrono::steady_clock::now();
}

void FrameTrace::frameEnds(double appSeconds, const rt::Renderer* renderer)
{
    if (!enabled()) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    ++frame_;
    if (settings_.frames) {
        const rt::FrameStats drawn = renderer ? renderer->lastFrameStats() : rt::FrameStats{};
        std::printf("frame %llu t=%.2f s %.1f ms bands=%d uploaded=%.1f MiB\n", static_cast<unsigned long long>(frame_),
                    appSeconds, ms, drawn.newBands, mebibytes(drawn.uploadedBytes));
    }
    secondMs_.push_back(ms);
    if (!settings_.memory || appSeconds < nextSecond_) return;
    // Counted from this frame, not from the previous mark: a summary at 1.3 s sets the next to 2.3
    // s, so a long stall gives one line instead of a burst.
    nextSecond_ = appSeconds + 1;
    // Sorted as a copy. This frame's time was just added, so the list is never empty and the
    // median and last element exist; with 60 frames the median is element 30, the upper of the
    // middle two.
    std::vector<double> sorted = secondMs_;
    std::sort(sorted.begin(), sorted.end());
    const rt::FrameStats drawn = renderer ? renderer->lastFrameStats() : rt::FrameStats{};
    std::printf(
        "trace t=%.1f s rasters=%.1f MiB (%llu made) textures=%.1f MiB rss=%.0f MiB frames=%zu median=%.1f ms "
        "worst=%.1f ms drawn=%d in %d batches\n",
        appSeconds, mebibytes(rt::pictures::rasterBytes()),
        static_cast<unsigned long long>(rt::pictures::rastersMade()),
        renderer ? mebibytes(renderer->textureBytes()) : 0.0, residentMebibytes(), sorted.size(),
        sorted[sorted.size() / 2], sorted.back(), drawn.quads + drawn.shapes, drawn.batches);
    std::fflush(stdout);
    secondMs_.clear();
}

double residentMebibytes()
{
#if defined(__linux__)
    std::ifstream status("/proc/self/status");
    std::string line;
    // The figure is in kB: "VmRSS: 97280 kB" gives 95 MiB. std::stod skips the leading blanks and
    // stops before the unit.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
#endif
    return 0;
}
