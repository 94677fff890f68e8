/*
 * Keeps pixels on the device as textures, keyed by picture band or image, and hands them out for
 * drawing. An image is sent whole or by its changed rows; a picture's raster may go up in parts,
 * and its entry holds the raster in `rising` until the last row is sent. Uploads add to uploaded_,
 * which sweep resets, so a frame's sweep has to come before riseWaiting and the texture calls that
 * spend the allowance. bytes_ follows the textures alive and drives eviction.
 */
#include "runtime/rendering/detail/texture_cache.h"

#include <optional>
#include <string>

#include "runtime/log/log.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"

namespace rt::detail {

namespace {
std::size_t bytesOf(int width, int height) { return std::size_t(width) * std::size_t(height) * 4; }

// Takes the texel near the middle of each 4 x 4 block: a width of 10 gives 2 texels, read from x =
// 2 and 6. The clamps cover sides shorter than 4, where a width of 2 gives 1 texel, read from x =
// 1.
Image everyFourthTexel(const Image& whole)
{
    Image quarter(std::max(1, whole.width() / 4), std::max(1, whole.height() / 4));
    for (int y = 0; y < quarter.height(); ++y) {
        const std::uint32_t* from = whole.row(std::min(y * 4 + 2, whole.height() - 1));
        std::uint32_t* to = quarter.row(y);
        for (int x = 0; x < quarter.width(); ++x) to[x] = from[std::min(x * 4 + 2, whole.width() - 1)];
    }
    return quarter;
}
}  // namespace

std::size_t TextureCache::KeyHash::operator()(const Key& k) const
{
    // The casts to 16 bits stop a negative coordinate from spreading ones over the upper half. A
    // collision costs only time, since operator== compares the whole key.
    const std::uint64_t band = std::uint64_t(std::uint16_t(k.band.x)) << 16 | std::uint16_t(k.band.y);
    return std::hash<std::uint64_t>()(k.owner * 0x9E3779B97F4A7C15ull ^ band);
}

TextureCache::TextureCache(SDL_Renderer* device)
    : device_(device), smooth_(false), releasesSeen_(pictures::releaseCount())
{
    SDL_RendererInfo info{};
    // If the query fails, smooth_ stays false and textures are stretched with nearest filtering.
    if (SDL_GetRendererInfo(device_, &info) == 0) smooth_ = !(info.flags & SDL_RENDERER_SOFTWARE);
}

// The renderer must still be alive here: SDL_DestroyRenderer frees its textures itself, which
// would leave these pointers dangling.
TextureCache::~TextureCache()
{
    for (auto& [key, entry] : entries_) destroy(entry);
}

TextureCache::Key TextureCache::keyOf(const TextureSource& source)
{
    if (source.picture) return {source.picture->serial(), source.band};  // whatever image holds its raster now
    // A serial and an image id may be the same number; the top bit keeps their keys apart.
    return {source.image->id() | kImageBit, {}};
}

TextureCache::Found TextureCache::texture(const TextureSource& source, std::uint64_t frame)
{
    const Key key = keyOf(source);
    // This pointer stays good while standInFor adds entries and risen erases another one: an
    // unordered_map does not move its elements.
    Entry* entry = nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) entry = &it->second;
    if (source.picture) {
        if (!entry && source.image && !source.picture->hasRaster(source.band)) {
            // Pushed out of the picture's cache meanwhile: up whole from the renderer's copy.
            entry = make(key, source.image->width(), source.image->height(), frame);
            if (!entry) return {};
            entry->picture = source.picture->weak_from_this();
            // `rising` stays empty, so the entry counts as whole and the block for rising rasters
            // is passed over.
            upload(*entry, *source.image);
        }
        if (!entry) {
            std::shared_ptr<const Image> raster = source.picture->raster(source.band);
            if (!raster) return {};
            entry = make(key, raster->width(), raster->height(), frame);
            if (!entry) return {};
            entry->picture = source.picture->weak_from_this();
            entry->rising = std::move(raster);
        }
        if (entry->rising) {
            // Its rows go up at the start of the next frames (riseWaiting); a
            // stand-in is drawn meanwhile, unless it fits this frame or there is none.
            if (Entry* standIn = fitsThisFrame(*entry) ? nullptr : standInFor(*source.picture, key, frame)) {
                // The rising entry is not drawn, but without this stamp sweep could take it for
                // idle and lose the rows already sent.
                entry->lastFrame = frame;
                standIn->lastFrame = frame;
                return {standIn->texture, standIn->width, standIn->height};
            }
            rise(*entry, true);
            risen(*source.picture, key);
        }
    } else {
        const Image& image = *source.image;
        if (image.empty()) return {};
        // A texture cannot change size, so a resized image needs a new one. An Entry does not free
        // its texture when erased, hence destroy first.
        if (entry && (entry->width != image.width() || entry->height != image.height())) {
            destroy(*entry);
            entries_.erase(key);
            entry = nullptr;
        }
        const bool fresh = !entry;
        if (fresh) entry = make(key, image.width(), image.height(), frame);
        if (!entry) return {};
        // A new entry starts at revision 0, which may equal the image's own; `fresh` makes sure
        // its pixels are sent all the same.
        if (fresh || entry->revision != image.revision()) upload(*entry, image);
    }
    entry->lastFrame = frame;
    return {entry->texture, entry->width, entry->height};
}

TextureCache::Entry* TextureCache::make(const Key& key, int width, int height, std::uint64_t frame)
{
    SDL_Texture* texture =
        SDL_CreateTexture(device_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        log::error("Renderer: no device texture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    Entry& entry = entries_[key];
    entry = Entry{.texture = texture, .width = width, .height = height, .lastFrame = frame};
    bytes_ += bytesOf(width, height);
    return &entry;
}

void TextureCache::riseWaiting()
{
    // Finished keys are gathered first because risen erases from entries_, which could invalidate
    // the iterator of the loop.
    std::vector<Key> whole;
    for (auto& [key, entry] : entries_)
        if (entry.rising && rise(entry, false)) whole.push_back(key);
    // The lock fails when the picture has gone; the entry is then left for sweep.
    for (const Key& key : whole)
        if (std::shared_ptr<const Picture> picture = entries_.at(key).picture.lock()) risen(*picture, key);
}

void TextureCache::risen(const Picture& picture, const Key& key)
{
    // The device has its copy now; the raster would only double the memory.
    picture.forgetRaster(key.band);
    if (auto quarter = entries_.find({key.owner | kStandInBit, key.band}); quarter != entries_.end()) {
        destroy(quarter->second);
        entries_.erase(quarter);
    }
}

bool TextureCache::fitsThisFrame(const Entry& entry) const
{
    const std::size_t left = bytesOf(entry.width, entry.height - entry.rowsUp);
    return uploaded_ + left <= uploadAllowance_;
}

bool TextureCache::rise(Entry& entry, bool all)
{
    const Image& raster = *entry.rising;
    const std::size_t rowBytes = bytesOf(raster.width(), 1);
    // Uploads of images do not check the allowance, so uploaded_ can exceed it; the unsigned
    // difference would wrap without this test.
    const std::size_t allowance = uploaded_ < uploadAllowance_ ? uploadAllowance_ - uploaded_ : 0;
    const int left = raster.height() - entry.rowsUp;
    // With 8 MiB free, a raster 1920 pixels wide (7680 bytes a row) sends 1092 rows; at a height
    // of 2160 the other 1068 go up in the next frame. With nothing left, rows is 0 and the raster
    // waits.
    const int rows = all ? left : std::min<int>(left, int(allowance / rowBytes));
    if (rows > 0) {
        const SDL_Rect part{0, entry.rowsUp, raster.width(), rows};
        SDL_UpdateTexture(entry.texture, &part, raster.row(entry.rowsUp), raster.width() * 4);
        entry.rowsUp += rows;
        uploaded_ += rowBytes * std::size_t(rows);
    }
    if (entry.rowsUp < raster.height()) return false;
    // An empty `rising` is what marks a texture as whole for has, bandsOf and standInFor.
    entry.rising.reset();
    return true;
}

TextureCache::Entry* TextureCache::standInFor(const Picture& picture, const Key& key, std::uint64_t frame)
{
    // NOTE: a walk over every texture, only while a large raster goes up.
    Entry* best = nullptr;
    for (auto& [k, e] : entries_)
        if ((k.owner & ~kStandInBit) == key.owner && !e.rising &&
            (!best || e.width * e.height > best->width * best->height))
            best = &e;
    if (best) return best;
    // None yet: a smaller band made already (the one made ahead at load) goes
    // up whole when the frame can afford it.
    std::vector<PictureBand> cached;
    picture.cachedBands(cached);
    const std::size_t allowance = uploaded_ < uploadAllowance_ ? uploadAllowance_ - uploaded_ : 0;
    std::optional<PictureBand> pick;
    std::size_t pickBytes = 0;
    for (PictureBand band : cached) {
        const BandPixels size = bands::pixelsOf(picture.pixelSize(), band);
        const std::size_t bytes = bytesOf(size.width, size.height);
        if (!(band == key.band) && bytes <= allowance && bytes > pickBytes) {
            pick = band;
            pickBytes = bytes;
        }
    }
    if (pick) {
        std::shared_ptr<const Image> raster = picture.raster(*pick);
        Entry* made = raster ? make({key.owner, *pick}, raster->width(), raster->height(), frame) : nullptr;
        if (!made) return nullptr;
        made->picture = picture.weak_from_this();
        made->rising = std::move(raster);
        rise(*made, true);
        picture.forgetRaster(*pick);
        return made;
    }
    // Else a quarter of it each way, every fourth texel, for the few frames
    // it takes: under a millisecond, where rasterising or filtering would take tens.
    const Image quarter = everyFourthTexel(*entries_.at(key).rising);
    const Key quarterKey{key.owner | kStandInBit, key.band};
    Entry* made = make(quarterKey, quarter.width(), quarter.height(), frame);
    if (!made) return nullptr;
    // Entries without the image bit need this link: an unset weak_ptr reads as expired, and sweep
    // would destroy the texture as one whose picture is gone.
    made->picture = picture.weak_from_this();
    upload(*made, quarter);
    return made;
}

void TextureCache::upload(Entry& entry, const Image& image)
{
    // A copy one revision behind needs only the rows that revision changed.
    const auto [first, end] =
        entry.revision + 1 == image.revision() ? image.rowsChangedLast() : std::pair<int, int>{0, image.height()};
    if (end > first) {
        const SDL_Rect rows{0, first, image.width(), end - first};
        SDL_UpdateTexture(entry.texture, &rows, image.row(first), image.width() * 4);
        uploaded_ += bytesOf(image.width(), end - first);
    }
    entry.revision = image.revision();
}

// Leaves the entry in the map for the caller to erase. Clearing the pointer keeps a second call
// from taking the bytes off twice.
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
    const auto it = entries_.find(Key{picture.serial(), band});
    return it != entries_.end() && !it->second.rising;
}

void TextureCache::bandsOf(const Picture& picture, std::vector<PictureBand>& out) const
{
    // NOTE: a walk over every texture; a frame holds a few hundred at most.
    for (const auto& [key, entry] : entries_)
        if (key.owner == picture.serial() && !entry.rising) out.push_back(key.band);
}

void TextureCache::sweep(std::uint64_t frame)
{
    uploaded_ = 0;
    const bool released = pictures::releaseCount() != releasesSeen_;
    releasesSeen_ = pictures::releaseCount();
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        const bool pictureGone = !(it->first.owner & kImageBit) && entry.picture.expired();
        // Written as a sum because frame - lastFrame would wrap if the entry were stamped later
        // than `frame`. An entry last drawn in frame 100 goes at 220.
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

// Evicts at once and does not spare textures of the current frame, so call it between frames, like
// sweep.
void TextureCache::setBudget(std::size_t bytes)
{
    budget_ = bytes;
    evictWithinBudget();
}

}  // namespace rt::detail
