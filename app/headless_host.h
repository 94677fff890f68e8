// The headless host: fixed frame time, no display and no audio device. Frames
// are drawn into an image in memory when asked for (a screenshot, the last
// frame of a run), not on every step, so scripted sessions run fast.
#pragma once

#include <memory>

#include "app/host.h"

namespace rt {
class Runtime;
class Renderer;
}  // namespace rt

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(rt::Runtime& runtime);
    ~HeadlessHost() override;
    void frame() override;
    bool screenshot(const std::string& path) override;
    bool finished() const override;
    // Draws the current frame without saving it.
    void draw();

private:
    rt::Runtime& runtime_;
    std::unique_ptr<rt::Renderer> renderer_;
};
