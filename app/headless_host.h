// The headless host: fixed frame time, no display and no audio device. Frames
// are drawn into an image in memory when asked for (a screenshot, the last
// frame of a run), not on every step, so scripted sessions run fast; with a
// startup report, every frame is drawn until one shows content.
#pragma once

#include <memory>

#include "app/host.h"

class StartupReport;

namespace rt {
class Runtime;
class Renderer;
}  // namespace rt

class HeadlessHost final : public Host {
public:
    // `startup`, when given, must outlive the host.
    explicit HeadlessHost(rt::Runtime& runtime, StartupReport* startup = nullptr);
    ~HeadlessHost() override;
    void frame() override;
    bool screenshot(const std::string& path) override;
    bool finished() const override;
    // Draws the current frame without saving it.
    void draw();

private:
    rt::Runtime& runtime_;
    std::unique_ptr<rt::Renderer> renderer_;
    StartupReport* startup_;
};
