#include "runtime/rendering/detail/texture_cache.h"

#include <string>

#include "runtime/log/log.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"

namespace rt::detail {

namespace {
std::size_t bytesOf(int width, int height) { return std::size_t(width) * std::size_t(height) * 4; }
}  // namespace

std::size_t TextureCache::KeyHash::operator()(const Key& k) const
{
    const std::uint64_t band = std::uint64_t(std::uint16_t(k.band.x)) << 16 | std::uint16_t(k.band.y);
    return std::hash<std::uint64_t>()(k.owner * 0x9E3779B97F4A7C15ull ^ band);
}

TextureCache::TextureCache(SDL_Renderer* device)
    : device_(device), smooth_(false), releasesSeen_(pictures::releaseCount())
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device_, &info) == 0) smooth_ = !(info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache()
{
    for (auto& [key, entry] : entries_) destroy(entry);
}

TextureCache::Key TextureCache::keyOf(const TextureSource& source)
{
    if (source.picture) return {source.picture->serial(), source.band};  // whatever image holds its raster now
    return {source.image->id() | kImageBit, {}};
}

TextureCache::Found TextureCache::texture(const TextureSource& source, std::uint64_t frame)
{
    const Key key = keyOf(source);
    Entry* entry = nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) entry = &it->second;
    if (source.picture) {
        if (!entry) {
            std::shared_ptr<const Image> made;
            const Image* raster = source.image;
            if (!raster) {
                made = source.picture->raster(source.band);
                raster = made.get();
            }
            if (!raster) return {};
            entry = make(key, *raster, frame);
            if (!entry) return {};
            entry->picture = source.picture->weak_from_this();
            // The device has its copy now; the raster would only double the memory.
            source.picture->forgetRaster(source.band);
        }
    } else {
        const Image& image = *source.image;
        if (image.empty()) return {};
        if (entry && (entry->width != image.width() || entry->height != image.height())) {
            destroy(*entry);
            entries_.erase(key);
            entry = nullptr;
        }
        if (!entry) entry = make(key, image, frame);
        else if (entry->revision != image.revision()) upload(*entry, image);
        if (!entry) return {};
    }
    entry->lastFrame = frame;
    return {entry->texture, entry->width, entry->height};
}

TextureCache::Entry* TextureCache::make(const Key& key, const Image& image, std::uint64_t frame)
{
    SDL_Texture* texture =
        SDL_CreateTexture(device_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!texture) {
        log::error("Renderer: no device texture of " + std::to_string(image.width()) + " x " +
                   std::to_string(image.height()) + " pixels (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    Entry& entry = entries_[key];
    entry = Entry{.texture = texture, .width = image.width(), .height = image.height(), .lastFrame = frame};
    bytes_ += bytesOf(entry.width, entry.height);
    upload(entry, image);
    return &entry;
}

void TextureCache::upload(Entry& entry, const Image& image)
{
    SDL_UpdateTexture(entry.texture, nullptr, image.pixels().data(), image.width() * 4);
    entry.revision = image.revision();
}

void TextureCache::destroy(Entry& entry)
{
    if (!entry.texture) return;
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    bytes_ -= bytesOf(entry.width, entry.height);
}

void TextureCache::evictWithinBudget()
{
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (oldest == entries_.end() || it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        if (oldest == entries_.end()) return;
        destroy(oldest->second);
        entries_.erase(oldest);
    }
}

bool TextureCache::has(const Picture& picture, PictureBand band) const
{
    return entries_.contains(Key{picture.serial(), band});
}

void TextureCache::bandsOf(const Picture& picture, std::vector<PictureBand>& out) const
{
    // NOTE: a walk over every texture; a frame holds a few hundred at most.
    for (const auto& [key, entry] : entries_)
        if (key.owner == picture.serial()) out.push_back(key.band);
}

void TextureCache::sweep(std::uint64_t frame)
{
    const bool released = pictures::releaseCount() != releasesSeen_;
    releasesSeen_ = pictures::releaseCount();
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        const bool pictureGone = !(it->first.owner & kImageBit) && entry.picture.expired();
        const bool idle = entry.lastFrame + kIdleFrames <= frame;
        if (pictureGone || idle || (released && entry.lastFrame < frame)) {
            destroy(entry);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // NOTE: only between frames: a band the renderer found ready must still be
    // there when its batch is drawn. A texture larger than the whole budget
    // lives for the frame that drew it.
    evictWithinBudget();
}

void TextureCache::setBudget(std::size_t bytes)
{
    budget_ = bytes;
    evictWithinBudget();
}

}  // namespace rt::detail
