// The window host: the app in a window of its own, with sound, on the real
// clock. Each frame takes the window's events as input, steps the runtime by
// the real time since the last frame (at most FrameTimer::kMaxStep), draws and
// shows the frame. Full screen unless --size gives a window size.
#pragma once

#include <memory>
#include <optional>

#include "app/frame_trace.h"
#include "app/host.h"
#include "runtime/backends/frame_timer.h"

class StartupReport;
struct Options;

namespace rt {
class Renderer;
class Runtime;
class SdlWindow;
}  // namespace rt

class WindowHost final : public Host {
public:
    // Sets the runtime's audio output to the system's sound device (silent
    // when there is none). None, with an error, when no window can open.
    // `startup`, when given, hears of every frame shown and must outlive the host.
    static std::unique_ptr<WindowHost> open(rt::Runtime& runtime, const Options& options,
                                            StartupReport* startup = nullptr);
    // Restores the silent audio output.
    ~WindowHost() override;

    void frame() override;
    // Frames until the host is finished, or `frames` of them when given. In the
    // browser the page calls each frame and this returns at once: what the
    // caller keeps on its stack stays, as the browser's main loop never unwinds it.
    void run(std::optional<int> frames);
    // The last frame shown, at the runtime's screen size without the bars.
    bool screenshot(const std::string& path) override;
    bool finished() const override;

private:
    WindowHost(rt::Runtime& runtime, std::unique_ptr<rt::SdlWindow> window, const Options& options,
               StartupReport* startup);

    rt::Runtime& runtime_;
    std::unique_ptr<rt::SdlWindow> window_;
    std::unique_ptr<rt::Renderer> renderer_;  // after the window: destroyed before the device it draws on
    rt::FrameTimer timer_;
    FrameTrace trace_;
    StartupReport* startup_;
};
