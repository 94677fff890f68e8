// What the machine says about itself, for rt::DeviceInfo: the desktop's size,
// the memory and the system. The session decides which of these to use, as
// the command line and --device overrides come first.
#pragma once

#include <string>

namespace rt {

struct SystemInfo {
    int desktopWidth = 0, desktopHeight = 0;  // the first display's mode, pixels; 0 without a display
    int systemMemoryMegabytes = 0;            // 0 when the system does not say
    std::string operatingSystem;  // "Linux", "Windows", "macOS", "Android", "iOS", or SDL's name for another
    std::string model;            // the machine's product name where the system tells it; empty otherwise
};

// Starts SDL's video to read the desktop's size. NOTE: where a window could
// open (a display, or an unseen driver that SDL_VIDEODRIVER asked for), the
// video stays up for it: starting it again would cost a desktop tens of
// milliseconds. SdlWindow::open takes that start over, and its window ends it.
SystemInfo measureSystem();

}  // namespace rt
