/*
 * Reports SDL's running video driver only when it is offscreen or dummy and the driver hint is
 * unset or empty.
 */
#include "runtime/backends/detail/unseen_video_driver.h"

#include <SDL.h>

namespace rt::detail {

std::string unaskedUnseenVideoDriver()
{
    const char* current = SDL_GetCurrentVideoDriver();
    std::string driver = current ? current : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) return driver;
    return {};
}

}  // namespace rt::detail
