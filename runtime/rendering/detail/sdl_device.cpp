/*
 * Draws a frame through an SDL renderer, with textures supplied by a cache. Beginning a frame
 * refreshes the output size, lets the cache upload waiting textures, then resets the clip and
 * clears; ending it flushes the queued draws and sweeps the cache. The clip is kept twice, as a
 * box for cutting rectangles and quads here and as SDL's own clip rectangle. The frame counter
 * goes to the cache with both lookups and the sweep, so the two agree on which frame it is.
 */
#include "runtime/rendering/detail/sdl_device.h"

#include <algorithm>
#include <string>

#include "runtime/log/log.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"

namespace rt::detail {

namespace {
SDL_Color sdlColor(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

SdlDevice::SdlDevice(SDL_Renderer* device) : device_(device), textures_(std::make_unique<TextureCache>(device))
{
    SDL_GetRendererOutputSize(device_, &width_, &height_);
    // Applies to filled rectangles and untextured triangles; SDL draws textured geometry with the
    // texture's own blend mode.
    SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_BLEND);
    clip_ = {0, 0, width_, height_};
}

SdlDevice::~SdlDevice() = default;

void SdlDevice::beginFrame(Rgba8 clear)
{
    ++frame_;
    // The output may have changed size since the last frame, and the clip, the upload allowance
    // and the read-back follow it. At 1920 x 1080 the allowance is 8,294,400 bytes.
    SDL_GetRendererOutputSize(device_, &width_, &height_);
    // A screenful of pixels a frame, at most.
    textures_->setUploadAllowance(std::size_t(std::max(width_, 1)) * std::size_t(std::max(height_, 1)) * 4);
    // Before anything of this frame is queued, so the device has nothing to finish first.
    textures_->riseWaiting();
    setClip(std::nullopt);
    SDL_SetRenderDrawColor(device_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(device_);
}

void SdlDevice::endFrame()
{
    setClip(std::nullopt);
    // Draws queued against cached textures go to the device before the cache is swept.
    SDL_RenderFlush(device_);
    uploaded_ = textures_->uploadedBytes();
    textures_->sweep(frame_);
}

void SdlDevice::setClip(std::optional<PixelBox> clip)
{
    const PixelBox whole{0, 0, width_, height_};
    if (!clip) {
        clip_ = whole;
        SDL_RenderSetClipRect(device_, nullptr);
        return;
    }
    // A box off the frame comes out inverted: x from 900 to 1000 on a width of 800 gives 900 to
    // 800, and SDL gets a width of 0.
    clip_ = {std::max(clip->x0, 0), std::max(clip->y0, 0), std::min(clip->x1, width_), std::min(clip->y1, height_)};
    const SDL_Rect r{clip_.x0, clip_.y0, std::max(clip_.x1 - clip_.x0, 0), std::max(clip_.y1 - clip_.y0, 0)};
    SDL_RenderSetClipRect(device_, &r);
}

void SdlDevice::fillRect(PixelBox box, Rgba8 color)
{
    box = {std::max(box.x0, clip_.x0), std::max(box.y0, clip_.y0), std::min(box.x1, clip_.x1),
           std::min(box.y1, clip_.y1)};
    if (box.empty()) return;
    SDL_SetRenderDrawColor(device_, color.r, color.g, color.b, color.a);
    const SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderFillRect(device_, &r);
}

void SdlDevice::fillTriangles(std::span<const ShadedVertex> vertices, std::span<const int> indices)
{
    vertices_.clear();
    // Corners go in uncut, so triangles rely on SDL's clip rectangle alone.
    for (const ShadedVertex& v : vertices) vertices_.push_back({{v.at.x, v.at.y}, sdlColor(v.color), {0, 0}});
    SDL_RenderGeometry(device_, nullptr, vertices_.data(), int(vertices_.size()), indices.data(),
                       int(indices.size() / 3 * 3));
}

bool SdlDevice::drawQuads(const TextureSource& source, std::span<const TexturedQuad> quads)
{
    const TextureCache::Found found = textures_->texture(source, frame_);
    // False means nothing was drawn; quads that are all clipped away still return true.
    if (!found.texture) return false;
    // A picture's quads are in its band's texels; the texture may be another
    // band of it standing in while that one uploads.
    const BandPixels texels = source.picture ? bands::pixelsOf(source.picture->pixelSize(), source.band)
                                             : BandPixels{found.width, found.height};
    corners_.clear();
    indices_.clear();
    vertices_.clear();
    for (const TexturedQuad& quad : quads) {
        // Clipping decides how many corners a quad adds, so its tint goes to those from here on.
        // The indices count through the whole batch, which is drawn in one call.
        const std::size_t first = corners_.size();
        appendClippedQuad(quad, float(texels.width), float(texels.height), clip_, corners_, indices_);
        const SDL_Color tint = sdlColor(quad.tint);
        for (std::size_t i = first; i < corners_.size(); ++i)
            vertices_.push_back({{corners_[i].x, corners_[i].y}, tint, {corners_[i].u, corners_[i].v}});
    }
    if (!indices_.empty())
        SDL_RenderGeometry(device_, found.texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    return true;
}

void SdlDevice::readyBands(const Picture& picture, std::vector<PictureBand>& out) const
{
    // A cached raster only needs uploading: ready too.
    picture.cachedBands(out);
    textures_->bandsOf(picture, out);
}

const Image& SdlDevice::frame() const
{
    // The image is replaced only when the size changes; otherwise the next call overwrites the
    // pixels behind the reference returned earlier.
    if (readBack_.width() != width_ || readBack_.height() != height_) readBack_ = Image(width_, height_);
    if (SDL_RenderReadPixels(device_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.pixels().data(), width_ * 4) != 0) {
        log::error(std::string("Renderer: the frame could not be read back (") + SDL_GetError() + ")");
        readBack_.fill({});
    }
    readBack_.markChanged();
    return readBack_;
}

}  // namespace rt::detail
