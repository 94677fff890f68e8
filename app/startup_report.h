// --report-startup: how soon the app shows something. The host tells the
// report what each frame it drew put on the screen; the first frame with
// content (a picture, text or shape; the clear alone is none) is printed once,
// as "startup: first content frame F at T ms", T counted from the process's
// start as main() saw it.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

class StartupReport {
public:
    using Clock = std::chrono::steady_clock;

    StartupReport(Clock::time_point processStart, std::ostream& out) : processStart_(processStart), out_(out) {}

    // After a frame was drawn (and shown): `frame` counts the runtime's steps,
    // `itemsDrawn` is what the renderer put on the frame.
    void frameDrawn(std::uint64_t frame, std::uint64_t itemsDrawn);
    // The content frame has been printed; hosts need not draw for the report any more.
    bool done() const { return done_; }
    // At the end of the run: says so when no frame showed content in `frames` frames.
    void finish(std::uint64_t frames);

private:
    Clock::time_point processStart_;
    std::ostream& out_;
    bool done_ = false;
};
