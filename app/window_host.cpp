#include "app/window_host.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/options.h"
#include "app/picture_memory.h"
#include "app/startup_report.h"
#include "runtime/audio/audio.h"
#include "runtime/backends/sdl_mixer_output.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/renderer.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_drawing.h"

std::unique_ptr<WindowHost> WindowHost::open(rt::Runtime& runtime, const Options& options, StartupReport* startup)
{
#ifdef __EMSCRIPTEN__
    // The page already gives the canvas the whole viewport. The browser's full
    // screen would also take the Escape key, which is the app's back key.
    const rt::WindowMode mode = rt::WindowMode::Windowed;
#else
    const rt::WindowMode mode = options.sizeGiven ? rt::WindowMode::Windowed : rt::WindowMode::FullScreen;
#endif
    std::unique_ptr<rt::SdlWindow> window = rt::SdlWindow::open({.mode = mode,
                                                                 .width = options.width,
                                                                 .height = options.height,
                                                                 .screenWidth = runtime.screenWidth(),
                                                                 .screenHeight = runtime.screenHeight()});
    if (!window) return nullptr;
    return std::unique_ptr<WindowHost>(new WindowHost(runtime, std::move(window), options, startup));
}

WindowHost::WindowHost(rt::Runtime& runtime, std::unique_ptr<rt::SdlWindow> window, const Options& options,
                       StartupReport* startup)
    : runtime_(runtime),
      window_(std::move(window)),
      // The backdrop behind the world, as in the headless host; drawn in the
      // frame's render phase, so cameras' onPostRender follows the drawing.
      renderer_(std::make_unique<rt::Renderer>(runtime, window_->device(),
                                               rt::RendererSettings{.clearColor = {0.106f, 0.122f, 0.231f, 1}})),
      timer_(runtime.settings().frameTime),
      trace_({.memory = options.traceMemory, .frames = options.traceFrames}),
      startup_(startup)
{
    rt::ui::addCanvasOverlay(*renderer_);
    applyPictureMemory(options, *renderer_);
    // Sharper bands during a zoom are made off the frame, so it keeps its pace.
    rt::pictures::setBackgroundRasters(true);
    runtime_.audio().setOutput(rt::openSdlMixerOutput());
}

WindowHost::~WindowHost()
{
    runtime_.audio().setOutput(nullptr);
    rt::pictures::setBackgroundRasters(false);
}

void WindowHost::frame()
{
    trace_.frameBegins();
    window_->pumpEvents(runtime_.input());
    window_->setScreenSize(runtime_.screenWidth(), runtime_.screenHeight());
    runtime_.step(timer_.next());
    window_->present();
    if (startup_) startup_->frameDrawn(runtime_.clock().frame, renderer_->itemsDrawnLastFrame());
    trace_.frameEnds(runtime_.clock().time, renderer_.get());
}

void WindowHost::run(std::optional<int> frames)
{
#ifdef __EMSCRIPTEN__
    // A frame count is for tests on the desktop; the page runs until it is closed.
    (void)frames;
    emscripten_set_main_loop_arg([](void* host) { static_cast<WindowHost*>(host)->frame(); }, this, 0, true);
#else
    for (int i = 0; (!frames || i < *frames) && !finished(); ++i) frame();
#endif
}

bool WindowHost::screenshot(const std::string& path)
{
    // Drawn again: once shown, a window's own buffer need not hold the frame any more.
    renderer_->renderFrame();
    return renderer_->saveScreenshot(path);
}

bool WindowHost::finished() const { return window_->closeRequested() || runtime_.quitRequested(); }
