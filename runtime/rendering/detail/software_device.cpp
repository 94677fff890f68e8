/*
 * Draws each frame in memory and, when there is a presenter, copies the finished one to it through
 * a single streaming texture. beginFrame fits, unclips and clears the canvas, the drawing calls
 * change it, and endFrame uploads the result. SDL_RenderPresent is not called here, so showing the
 * window's new contents is left to other code.
 */
#include "runtime/rendering/detail/software_device.h"

#include <string>

#include "runtime/log/log.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"

namespace rt::detail {

namespace {

int presenterWidth(SDL_Renderer* presenter)
{
    // The query's result is not checked; 1 stands when SDL writes no size.
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(presenter, &w, &h);
    return w;
}

int presenterHeight(SDL_Renderer* presenter)
{
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(presenter, &w, &h);
    return h;
}

}  // namespace

SoftwareDevice::SoftwareDevice(int width, int height) : canvas_(width, height) {}

// canvas_ is declared before presenter_ and so is built first, which is why its size is read
// through the parameter.
SoftwareDevice::SoftwareDevice(SDL_Renderer* presenter)
    : canvas_(presenterWidth(presenter), presenterHeight(presenter)), presenter_(presenter)
{
}

SoftwareDevice::~SoftwareDevice()
{
    // The texture belongs to the presenter's renderer, which must outlive this device.
    if (shown_) SDL_DestroyTexture(shown_);
}

void SoftwareDevice::beginFrame(Rgba8 clear)
{
    if (presenter_) canvas_.resize(presenterWidth(presenter_), presenterHeight(presenter_));
    canvas_.setClip(std::nullopt);
    canvas_.clear(clear);
}

void SoftwareDevice::endFrame()
{
    canvas_.setClip(std::nullopt);
    if (!presenter_) return;
    const Image& frame = canvas_.frame();
    int w = 0, h = 0;
    // A failed query counts as a changed size, so the texture is made anew.
    if (shown_ &&
        (SDL_QueryTexture(shown_, nullptr, nullptr, &w, &h) != 0 || w != frame.width() || h != frame.height())) {
        SDL_DestroyTexture(shown_);
        shown_ = nullptr;
    }
    if (!shown_) {
        shown_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                   frame.height());
        // This frame is not shown; shown_ stays null, so the next endFrame tries again.
        if (!shown_) {
            log::error(std::string("Renderer: no texture to show the frame on (") + SDL_GetError() + ")");
            return;
        }
    }
    SDL_UpdateTexture(shown_, nullptr, frame.pixels().data(), frame.width() * 4);
    SDL_RenderCopy(presenter_, shown_, nullptr, nullptr);
}

bool SoftwareDevice::drawQuads(const TextureSource& source, std::span<const TexturedQuad> quads)
{
    if (source.image) {
        canvas_.drawQuads(*source.image, quads, Sampling::Linear);
        return true;
    }
    // Holding the shared pointer keeps the raster alive until the quads are drawn.
    const std::shared_ptr<const Image> raster = source.picture->raster(source.band);
    if (!raster) return false;
    canvas_.drawQuads(*raster, quads, Sampling::Linear);
    return true;
}

void SoftwareDevice::readyBands(const Picture& picture, std::vector<PictureBand>& out) const
{
    picture.cachedBands(out);
}

std::size_t SoftwareDevice::textureBytes() const
{
    // Headless there is no texture; 1920 x 1080 with a presenter counts 8,294,400 bytes.
    return presenter_ ? std::size_t(width()) * std::size_t(height()) * 4 : 0;
}

}  // namespace rt::detail
