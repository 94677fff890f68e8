#include "runtime/backends/sdl_system_info.h"

#include <SDL.h>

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
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            info.desktopWidth = mode.w;
            info.desktopHeight = mode.h;
        }
    }
    return info;
}

}  // namespace rt
