#include "runtime/backends/sdl_system_info.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <fstream>
#include <string_view>

#include "runtime/backends/detail/unseen_video_driver.h"

namespace rt {

namespace {

std::string operatingSystemName(std::string_view platform)
{
    if (platform == "Mac OS X") return "macOS";
    return std::string(platform);
}

std::string productName()
{
#if defined(__linux__) && !defined(__ANDROID__)
    std::ifstream file("/sys/class/dmi/id/product_name");
    std::string name;
    std::getline(file, name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    return name;
#else
    return {};
#endif
}

}  // namespace

SystemInfo measureSystem()
{
    SystemInfo info;
    info.systemMemoryMegabytes = SDL_GetSystemRAM();
    info.operatingSystem = operatingSystemName(SDL_GetPlatform());
    info.model = productName();
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (!detail::unaskedUnseenVideoDriver().empty()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);  // no window will open there
            return info;
        }
#ifdef __EMSCRIPTEN__
        // In a page the app's screen is its canvas, which the page spreads over
        // the viewport (the display's mode is the monitor's, whichever way a
        // phone is held), counted in device pixels so a dense screen stays sharp.
        double cssWidth = 0, cssHeight = 0;
        if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS) {
            const double ratio = emscripten_get_device_pixel_ratio();
            info.desktopWidth = int(cssWidth * ratio + 0.5);
            info.desktopHeight = int(cssHeight * ratio + 0.5);
        }
#else
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            info.desktopWidth = mode.w;
            info.desktopHeight = mode.h;
        }
#endif
    }
    return info;
}

}  // namespace rt
