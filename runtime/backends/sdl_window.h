// The app's window: an SDL window with its renderer, the frame the runtime
// draws into at the screen's size, and the copy of that frame into the window,
// letterboxed so the world keeps its aspect whatever the window's shape
// (letterbox.h). Pointer events are mapped back into screen pixels
// (sdl_events.h). The runtime's Renderer draws on device(); the frame is the
// device's target at all times except inside present(), so reading the
// device's pixels (a screenshot) reads the last frame at the screen's size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace rt {

class Input;

enum class WindowMode {
    FullScreen,  // at the desktop's resolution
    Windowed,    // resizable, first at WindowSettings' width x height
};

struct WindowSettings {
    std::string title = "Orbilo";
    WindowMode mode = WindowMode::FullScreen;
    int width = 1280, height = 720;  // Windowed: the first size, window units (pixels without display scaling)
    int screenWidth = 1920, screenHeight = 1080;  // the frame the runtime draws, pixels
    // Off: each frame is shown as soon as it is drawn, neither synced nor paced
    // (for timing frames).
    bool vsync = true;
};

class SdlWindow {
public:
    // Tries SDL's accelerated renderer first (with vertical sync unless the
    // settings turn it off), then its software renderer. None, with an error
    // giving the reason, when no window can open, or none that anybody would
    // see: without a display SDL falls back to drawing unseen, which serves
    // only when SDL_VIDEODRIVER asks for it ("offscreen"). Where SDL's video is
    // up already (measureSystem), the window takes it over rather than
    // starting it again.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings);
    // Ends SDL's video with the window.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* device() const { return device_; }

    // Queues the events that arrived since the last call into `input`.
    void pumpEvents(Input& input);
    // The window was closed, or the system asked the app to end.
    bool closeRequested() const { return closeRequested_; }

    // Remakes the frame at this size when the runtime's screen size changed;
    // the last frame's pixels are lost then. A size the device refuses keeps
    // the old frame, with an error.
    void setScreenSize(int width, int height);

    // Shows the frame. With vsync on, waits for the vertical sync where the
    // device has one; where it does not wait (no sync, a minimised window),
    // paces to the display's refresh rate so the loop does not spin. With
    // vsync off, returns as soon as the frame is handed over.
    void present();

private:
    SdlWindow() = default;
    bool makeFrame(int width, int height);
    // Draws the next frame straight into the window when it has the frame's size.
    bool aimNextFrame();
    void pace();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* device_ = nullptr;
    // Drawn into when the window does not show the frame pixel for pixel;
    // otherwise frames go straight to the window (direct_).
    SDL_Texture* frame_ = nullptr;
    bool direct_ = false;
    bool frameRefused_ = false;  // asked once for this size; not again
    int frameWidth_ = 0, frameHeight_ = 0;
    bool closeRequested_ = false;
    bool paced_ = true;
    std::uint64_t lastPresent_ = 0;  // SDL performance counter
};

}  // namespace rt
