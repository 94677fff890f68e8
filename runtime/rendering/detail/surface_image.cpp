/*
 * Copies an SDL surface into an image, converting it to ARGB8888 first when it has another format.
 * The caller's surface is never freed here, only the converted one.
 */
#include "runtime/rendering/detail/surface_image.h"

#include <cstring>
#include <memory>

namespace rt::detail {

Image imageFromSurface(SDL_Surface* surface)
{
    if (!surface) return {};
    std::unique_ptr<SDL_Surface, SurfaceDeleter> converted;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return {};
        argb = converted.get();
    }
    Image image(argb->w, argb->h);
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    // Row by row, because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(image.row(y), static_cast<const unsigned char*>(argb->pixels) + std::size_t(y) * argb->pitch,
                    std::size_t(argb->w) * 4);
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    return image;
}

}  // namespace rt::detail
