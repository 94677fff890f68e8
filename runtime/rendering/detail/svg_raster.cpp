#include "runtime/rendering/detail/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/compat.h"  // std::jthread
#include "runtime/rendering/detail/surface_image.h"
#include "runtime/rendering/detail/svg_document.h"

namespace rt::detail {

namespace {

// A strip smaller than this is not worth a thread (about 2 ms of rasterising).
constexpr long kMinPixelsPerStrip = 128L * 1024;

using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Those rows of the document stretched over width x height; none when they do not rasterise.
Surface rasterizeRows(std::string_view svg, int width, int height, PixelRows rows)
{
    const std::string sized = svgStretchedTo(svg, width, height, rows);
    if (sized.empty()) return nullptr;
    // NOTE: IMG_LoadSizedSVG_RW leaves the stream open; it is closed here.
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
    if (!rw) return nullptr;
    Surface surface(IMG_LoadSizedSVG_RW(rw, width, rows.count));
    SDL_RWclose(rw);
    if (surface && (surface->w != width || surface->h != rows.count)) return nullptr;
    return surface;
}

// Converted straight into the image's rows from `firstRow`, with no copy between.
bool copyRows(SDL_Surface* strip, Image& image, int firstRow)
{
    if (SDL_MUSTLOCK(strip)) SDL_LockSurface(strip);
    const bool ok = SDL_ConvertPixels(strip->w, strip->h, strip->format->format, strip->pixels, strip->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, image.row(firstRow), image.width() * 4) == 0;
    if (SDL_MUSTLOCK(strip)) SDL_UnlockSurface(strip);
    return ok;
}

}  // namespace

int svgStripCount(int width, int height, int cores)
{
    const long bySize = long(width) * long(height) / kMinPixelsPerStrip;
    return int(std::clamp<long>(std::min<long>({bySize, cores, kMaxSvgStrips, height}), 1, kMaxSvgStrips));
}

Image rasterizeSvg(std::string_view svg, int width, int height, int strips, StripPriority priority)
{
    if (width < 1 || height < 1) return {};
    strips = std::clamp(strips, 1, height);
    Image image;
    if (strips == 1) {
        Surface whole = rasterizeRows(svg, width, height, {0, height});
        if (!whole) return {};
        image = Image(width, height);
        return copyRows(whole.get(), image, 0) ? image : Image();
    }
    // The image is made while the strips rasterise: a full screen of fresh
    // memory takes milliseconds to touch.
    std::latch imageMade(1);
    std::vector<char> ok(std::size_t(strips), 0);  // char, not bool: each thread writes its own element
    {
        std::vector<std::jthread> workers;
        workers.reserve(std::size_t(strips));
        for (int strip = 0; strip < strips; ++strip) {
            workers.emplace_back([&, strip] {
                if (priority == StripPriority::Low) SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
                const int first = height * strip / strips;
                Surface rows = rasterizeRows(svg, width, height, {first, height * (strip + 1) / strips - first});
                imageMade.wait();
                ok[std::size_t(strip)] = rows && copyRows(rows.get(), image, first);
                // SDL keeps a thread's error text in memory that only the thread's own
                // cleanup frees, and these threads are not SDL's.
                SDL_TLSCleanup();
            });
        }
        image = Image(width, height);
        imageMade.count_down();
    }
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return {};
    image.markChanged();
    return image;
}

}  // namespace rt::detail
