// The headless host: fixed frame time, no display and no audio device. Frames
// are drawn into an image in memory when asked for (a screenshot, the last
// frame of a run), and every Nth step with --draw-every, so scripted sessions
// run fast and still draw while things move; with a startup report, every
// frame is drawn until one shows content.
#pragma once

#include <cstdint>
#include <memory>

#include "app/frame_trace.h"
#include "app/host.h"

class StartupReport;
struct Options;

namespace rt {
class Runtime;
class Renderer;
}  // namespace rt

class HeadlessHost final : public Host {
public:
    // `startup`, when given, must outlive the host.
    HeadlessHost(rt::Runtime& runtime, const Options& options, StartupReport* startup = nullptr);
    ~HeadlessHost() override;
    void frame() override;
    bool screenshot(const std::string& path) override;
    bool finished() const override;
    // Draws the current frame without saving it.
    void draw();
    const rt::Renderer& renderer() const { return *renderer_; }

private:
    // Every step until the start-up report has its content frame, and every Nth with --draw-every.
    bool drawsThisStep();

    rt::Runtime& runtime_;
    std::unique_ptr<rt::Renderer> renderer_;
    int drawEvery_;
    std::uint64_t steps_ = 0;
    FrameTrace trace_;
    StartupReport* startup_;
};
