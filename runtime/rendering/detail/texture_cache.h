// Device textures for an SDL renderer: one per picture band (the picture's
// raster uploaded once, whatever image object holds it now) and one per
// image (texts, render textures; updated when the image's revision grows).
// Counted in bytes within a budget, least recently used first, kept between
// frames; a texture unused for kIdleFrames frames, or whose picture is gone,
// is destroyed.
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
    static constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;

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
    Found texture(const TextureSource& source, std::uint64_t frame);
    bool has(const Picture& picture, PictureBand band) const;
    void bandsOf(const Picture& picture, std::vector<PictureBand>& out) const;

    // Once a frame: idle textures, those of pictures gone, and after a release
    // of unused pictures those not drawn in the latest frame.
    void sweep(std::uint64_t frame);
    std::size_t bytes() const { return bytes_; }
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
    };
    static constexpr std::uint64_t kImageBit = std::uint64_t(1) << 63;

    static Key keyOf(const TextureSource& source);
    Entry* make(const Key& key, const Image& image, std::uint64_t frame);
    void upload(Entry& entry, const Image& image);
    void destroy(Entry& entry);
    void evictWithinBudget();

    SDL_Renderer* device_;
    bool smooth_;  // stretch with linear filtering (not on SDL's software renderer, where it costs too much)
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t bytes_ = 0;
    std::size_t budget_ = kDefaultBudget;
    std::uint64_t releasesSeen_ = 0;
};

}  // namespace rt::detail
