#include "runtime/backends/sdl_window.h"

#include <SDL.h>

#include <string>

#include "runtime/backends/detail/unseen_video_driver.h"
#include "runtime/backends/letterbox.h"
#include "runtime/backends/sdl_events.h"
#include "runtime/device/links.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"

namespace rt {

namespace {

// A frame shown sooner than this part of the refresh interval did not wait for the sync.
constexpr double kUnsyncedFraction = 0.75;

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// The flag that the renderer SDL tries first needs on its window. A window made
// without it is made again when that renderer comes, which costs a full-screen
// window on X11 hundreds of milliseconds (the window manager is waited for).
Uint32 rendererWindowFlag()
{
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    std::string driver = asked ? asked : "";
    SDL_RendererInfo first{};
    if (driver.empty() && SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &first) == 0) driver = first.name;
    if (driver.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;  // also "opengles2", "opengles"
    if (driver == "metal") return SDL_WINDOW_METAL;
    return 0;
}

SDL_Renderer* createDevice(SDL_Window* window, bool vsync)
{
    const Uint32 accelerated =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (SDL_Renderer* device = SDL_CreateRenderer(window, -1, accelerated)) return device;
    log::warning(std::string("Window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings)
{
    // Each physical input once: a touch does not also move the mouse, nor the
    // mouse make a touch. The back button reaches the app instead of closing it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("Window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    links::setOpener([](const std::string& link) {
        if (SDL_OpenURL(link.c_str()) != 0)
            log::warning("The link could not be opened: " + std::string(SDL_GetError()));
    });
    // NOTE: a window nobody sees would run until it is killed.
    if (const std::string driver = detail::unaskedUnseenVideoDriver(); !driver.empty()) {
        log::error("Window: no display (SDL found only its " + driver +
                   " video driver); --headless runs without one, SDL_VIDEODRIVER=" + driver + " draws unseen");
        return nullptr;
    }

    const bool fullScreen = settings.mode == WindowMode::FullScreen;
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE);
    auto create = [&](Uint32 extra) {
        return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags | extra);
    };
    // Where that renderer cannot serve (no OpenGL), a plain window for the software renderer.
    const Uint32 forRenderer = rendererWindowFlag();
    w->window_ = create(forRenderer);
    if (!w->window_ && forRenderer) w->window_ = create(0);
    if (!w->window_) {
        log::error(std::string("Window: it cannot open (") + SDL_GetError() + ")");
        return nullptr;
    }
    w->device_ = createDevice(w->window_, settings.vsync);
#ifdef __EMSCRIPTEN__
    w->paced_ = false;  // the browser calls each frame at its display's pace
#else
    w->paced_ = settings.vsync;
#endif
    if (!w->device_) {
        log::error(std::string("Window: no renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (!w->makeFrame(settings.screenWidth, settings.screenHeight)) return nullptr;

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->device_, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(w->window_, &windowWidth, &windowHeight);
    log::info("Window: " + sizeText(windowWidth, windowHeight) + (fullScreen ? " full screen" : " windowed") + " on " +
              SDL_GetCurrentVideoDriver() + ", renderer " + info.name + (vsync ? " with vsync" : " without vsync") +
              ", screen " + sizeText(w->frameWidth_, w->frameHeight_));
    w->lastPresent_ = SDL_GetPerformanceCounter();
    return w;
}

SdlWindow::~SdlWindow()
{
    if (frame_) SDL_DestroyTexture(frame_);
    if (device_) SDL_DestroyRenderer(device_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::makeFrame(int width, int height)
{
    SDL_SetRenderTarget(device_, nullptr);
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frameRefused_ = false;
    frameWidth_ = width;
    frameHeight_ = height;
    return aimNextFrame();
}

bool SdlWindow::aimNextFrame()
{
    SDL_SetRenderTarget(device_, nullptr);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(device_, &outputWidth, &outputHeight);
    direct_ = frameRefused_ || (outputWidth == frameWidth_ && outputHeight == frameHeight_);
    if (direct_) return !frameRefused_;
    // Made the first time the window's size differs from the frame's (a full
    // screen of memory that a window showing the frame as it is never needs).
    if (!frame_) {
        frame_ =
            SDL_CreateTexture(device_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, frameWidth_, frameHeight_);
        if (!frame_) {
            log::error("Window: no frame of " + sizeText(frameWidth_, frameHeight_) + " pixels (" + SDL_GetError() +
                       ")");
            direct_ = frameRefused_ = true;  // drawn as the window has it, rather than not at all
            return false;
        }
        SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(device_, frame_);
    return true;
}

void SdlWindow::setScreenSize(int width, int height)
{
    if (width != frameWidth_ || height != frameHeight_) makeFrame(width, height);
}

void SdlWindow::pumpEvents(Input& input)
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Letterbox box = Letterbox::fit(frameWidth_, frameHeight_, windowWidth, windowHeight);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const TranslatedEvent translated = translateSdlEvent(event, box);
        if (translated.input) input.queue(*translated.input);
        if (translated.quit) closeRequested_ = true;
    }
}

void SdlWindow::present()
{
    if (!direct_) {
        SDL_SetRenderTarget(device_, nullptr);
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(device_, &outputWidth, &outputHeight);
        const Letterbox box = Letterbox::fit(frameWidth_, frameHeight_, outputWidth, outputHeight);
        if (box.width < float(outputWidth) || box.height < float(outputHeight)) {  // the bars
            SDL_SetRenderDrawColor(device_, 0, 0, 0, 255);
            SDL_RenderClear(device_);
        }
        const SDL_FRect picture{box.x, box.y, box.width, box.height};
        SDL_RenderCopyF(device_, frame_, nullptr, &picture);
    }
    SDL_RenderPresent(device_);
    aimNextFrame();
    if (paced_) pace();
}

void SdlWindow::pace()
{
    // NOTE: a device may claim vertical sync and not wait (a virtual display,
    // a driver setting), and a minimised window does not wait either. Frames
    // that come much sooner than the display's refresh are held back to it;
    // frames that waited for the sync come close to it and are not delayed.
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double interval = 1.0 / double(refresh);
    const double elapsed = double(SDL_GetPerformanceCounter() - lastPresent_) / double(SDL_GetPerformanceFrequency());
    if (elapsed < interval * kUnsyncedFraction) SDL_Delay(Uint32((interval - elapsed) * 1000.0));
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace rt
