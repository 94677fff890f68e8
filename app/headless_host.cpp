#include "app/headless_host.h"

#include "app/startup_report.h"
#include "runtime/rendering/renderer.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_drawing.h"

HeadlessHost::HeadlessHost(rt::Runtime& runtime, StartupReport* startup)
    : runtime_(runtime),
      renderer_(rt::Renderer::createHeadless(runtime, {.clearColor = {0.106f, 0.122f, 0.231f, 1},
                                                       .frames = rt::FrameDriving::OnRequest})),
      startup_(startup)
{
    rt::ui::addCanvasOverlay(*renderer_);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::frame()
{
    runtime_.step();
    if (startup_ && !startup_->done()) {
        renderer_->renderFrame();
        startup_->frameDrawn(runtime_.clock().frame, renderer_->itemsDrawnLastFrame());
    }
}

void HeadlessHost::draw() { renderer_->renderFrame(); }

bool HeadlessHost::screenshot(const std::string& path)
{
    renderer_->renderFrame();
    return renderer_->saveScreenshot(path);
}

bool HeadlessHost::finished() const { return runtime_.quitRequested(); }
