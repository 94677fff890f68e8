// Between SDL surfaces and images. Internal to rendering/: it brings in SDL.
#pragma once

#include <SDL.h>

#include "runtime/rendering/image.h"

namespace rt::detail {

// The surface's pixels in the image layout, whatever its format; an empty
// image when the surface is none or cannot be converted.
Image imageFromSurface(SDL_Surface* surface);

// Frees the surface when it goes out of scope.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace rt::detail
