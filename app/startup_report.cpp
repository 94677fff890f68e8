/*
 * Prints the time of the first frame that draws at least one item. Empty frames leave done_ false;
 * once it is set, later frames and the closing no-content line print nothing.
 */
#include "app/startup_report.h"

#include <cstdio>

void StartupReport::frameDrawn(std::uint64_t frame, std::uint64_t itemsDrawn)
{
    if (done_ || itemsDrawn == 0) return;
    done_ = true;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - processStart_).count();
    char line[96];
    std::snprintf(line, sizeof line, "startup: first content frame %llu at %.1f ms\n",
                  static_cast<unsigned long long>(frame), ms);
    out_ << line << std::flush;
}

void StartupReport::finish(std::uint64_t frames)
{
    if (!done_)
        out_ << "startup: no content frame in " << frames << (frames == 1 ? " frame\n" : " frames\n") << std::flush;
}
