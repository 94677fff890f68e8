/*
 * Steps the runtime one frame per call and renders into memory. During a step the renderer asks
 * drawsThisStep whether to draw, while draw and screenshot render directly, outside a step.
 */
#include "app/headless_host.h"

#include "app/options.h"
#include "app/picture_memory.h"
#include "app/startup_report.h"
#include "runtime/rendering/renderer.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_drawing.h"

// The callback captures `this` and reads members that are initialised after renderer_, so it must
// not be called while the renderer is being created.
HeadlessHost::HeadlessHost(rt::Runtime& runtime, const Options& options, StartupReport* startup)
    : runtime_(runtime),
      // Drawn in the frame's render phase, so cameras' onPostRender follows the drawing.
      renderer_(rt::Renderer::createHeadless(
          runtime, {.clearColor = {0.106f, 0.122f, 0.231f, 1}, .drawsThisStep = [this] { return drawsThisStep(); }})),
      drawEvery_(options.drawEvery),
      trace_({.memory = options.traceMemory, .frames = options.traceFrames}),
      startup_(startup)
{
    rt::ui::addCanvasOverlay(*renderer_);
    applyPictureMemory(options, *renderer_);
}

// Defined here because destroying the unique_ptr needs the complete Renderer type, which the
// header only declares.
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::frame()
{
    trace_.frameBegins();
    // Comparing the count before and after the step tells whether it drew; the start-up report
    // hears only of steps that did.
    const std::uint64_t drawnBefore = renderer_->framesRendered();
    runtime_.step();
    if (startup_ && renderer_->framesRendered() != drawnBefore)
        startup_->frameDrawn(runtime_.clock().frame, renderer_->itemsDrawnLastFrame());
    trace_.frameEnds(runtime_.clock().time, renderer_.get());
}

bool HeadlessHost::drawsThisStep()
{
    ++steps_;
    // With drawEvery_ at 3, steps 3, 6 and 9 draw. The test for more than 0 also keeps the
    // remainder from dividing by zero.
    return (startup_ && !startup_->done()) || (drawEvery_ > 0 && steps_ % std::uint64_t(drawEvery_) == 0);
}

void HeadlessHost::draw() { renderer_->renderFrame(); }

bool HeadlessHost::screenshot(const std::string& path)
{
    // Rendered afresh, since the last step may not have drawn.
    renderer_->renderFrame();
    return renderer_->saveScreenshot(path);
}

bool HeadlessHost::finished() const { return runtime_.quitRequested(); }
