// Without a display, SDL's video falls back to drivers that draw where nobody
// sees (offscreen, dummy). A window or a desktop size there means nothing
// unless SDL_VIDEODRIVER asked for such a driver.
#pragma once

#include <string>

namespace rt::detail {

// The current video driver's name when it is one of those and nobody asked
// for it; empty otherwise. SDL's video must be initialised.
std::string unaskedUnseenVideoDriver();

}  // namespace rt::detail
