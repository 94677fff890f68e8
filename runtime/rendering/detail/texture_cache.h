// Device textures for an SDL renderer: one per picture band (the picture's
// raster uploaded once, whatever image object holds it now) and one per
// image (texts, render textures; updated when the image's revision grows).
// Counted in bytes within a budget, least recently used first, kept between
// frames; a texture unused for kIdleFrames frames, or whose picture is gone,
// is destroyed. A frame sends at most a screenful of raster pixels
// (setUploadAllowance): a larger one goes up in rows over the next frames
// while another band of its picture stands in.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/rendering/detail/draw_device.h"

namespace rt::detail {

class TextureCache {
public:
    static constexpr std::uint64_t kIdleFrames = 120;
    static constexpr std::size_t kDefaultBudget = std::size_t(48) << 20;

    explicit TextureCache(SDL_Renderer* device);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Found {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The texture for `source` this frame, made or updated as needed; none
    // when the picture cannot be rasterised or the device refuses (logged).
    // For a picture band still going up, another band of the picture when one
    // is whole (else the rest goes up now).
    Found texture(const TextureSource& source, std::uint64_t frame);
    bool has(const Picture& picture, PictureBand band) const;
    void bandsOf(const Picture& picture, std::vector<PictureBand>& out) const;

    // Once a frame: idle textures, those of pictures gone, and after a release
    // of unused pictures those not drawn in the latest frame.
    void sweep(std::uint64_t frame);
    // At the start of a frame, before anything is drawn: the next rows of the
    // rasters going up, within the frame's allowance.
    void riseWaiting();
    std::size_t bytes() const { return bytes_; }
    // Pixels sent to the device since the last sweep, and how many a frame
    // may send (a software GL takes about 1.4 ms a MiB).
    std::size_t uploadedBytes() const { return uploaded_; }
    std::size_t uploadAllowance() const { return uploadAllowance_; }
    void setUploadAllowance(std::size_t bytes) { uploadAllowance_ = bytes; }
    void setBudget(std::size_t bytes);
    int size() const { return int(entries_.size()); }

private:
    struct Key {
        std::uint64_t owner;  // a picture's serial, or an image's id with kImageBit
        PictureBand band;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
        std::weak_ptr<const Picture> picture;  // empty for images
        std::shared_ptr<const Image> rising;   // a picture's raster while its rows go up
        int rowsUp = 0;
    };
    static constexpr std::uint64_t kImageBit = std::uint64_t(1) << 63;
    // A picture band's quarter-size copy, drawn only while the band goes up.
    static constexpr std::uint64_t kStandInBit = std::uint64_t(1) << 62;

    static Key keyOf(const TextureSource& source);
    Entry* make(const Key& key, int width, int height, std::uint64_t frame);
    void upload(Entry& entry, const Image& image);
    // The next rows of a rising raster, within the frame's allowance (all of
    // them when `all`); true once the texture is whole.
    bool rise(Entry& entry, bool all);
    bool fitsThisFrame(const Entry& entry) const;
    // A rising raster is whole: the picture's copy and the quarter stand-in go.
    void risen(const Picture& picture, const Key& key);
    // Another band of the picture, whole, to draw while `key` goes up.
    Entry* standInFor(const Picture& picture, const Key& key, std::uint64_t frame);
    void destroy(Entry& entry);
    void evictWithinBudget();

    SDL_Renderer* device_;
    bool smooth_;  // stretch with linear filtering (not on SDL's software renderer, where it costs too much)
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t bytes_ = 0;
    std::size_t uploaded_ = 0;
    std::size_t uploadAllowance_ = std::size_t(8) << 20;
    std::size_t budget_ = kDefaultBudget;
    std::uint64_t releasesSeen_ = 0;
};

}  // namespace rt::detail
