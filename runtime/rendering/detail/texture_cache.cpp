#include "runtime/rendering/detail/texture_cache.h"

#include <string>

#include "runtime/log/log.h"

namespace rt::detail {

TextureCache::TextureCache(SDL_Renderer* device) : device_(device), smooth_(false)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device_, &info) == 0) smooth_ = !(info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache()
{
    for (auto& [id, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::texture(const Image& image, std::uint64_t frame)
{
    if (image.empty()) return nullptr;
    Entry& entry = entries_[image.id()];
    entry.lastFrame = frame;
    if (entry.texture && (entry.width != image.width() || entry.height != image.height())) {
        SDL_DestroyTexture(entry.texture);
        entry = Entry{.lastFrame = frame};
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(device_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(),
                                          image.height());
        if (!entry.texture) {
            log::error("Renderer: no device texture of " + std::to_string(image.width()) + " x " +
                       std::to_string(image.height()) + " pixels (" + SDL_GetError() + ")");
            return nullptr;
        }
        entry.width = image.width();
        entry.height = image.height();
        entry.revision = 0;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    if (entry.texture && entry.revision != image.revision()) {
        SDL_UpdateTexture(entry.texture, nullptr, image.pixels().data(), image.width() * 4);
        entry.revision = image.revision();
    }
    return entry.texture;
}

void TextureCache::sweep(std::uint64_t frame)
{
    if (frame < kIdleFrames) return;
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& entry = item.second;
        if (entry.lastFrame + kIdleFrames > frame) return false;
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        return true;
    });
}

}  // namespace rt::detail
