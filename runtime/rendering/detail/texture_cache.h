// Device textures made from images, one per image, updated when the image's
// revision grows and destroyed once unused for kIdleFrames frames (the cache
// never holds the images themselves).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "runtime/rendering/image.h"

namespace rt::detail {

class TextureCache {
public:
    static constexpr std::uint64_t kIdleFrames = 120;

    explicit TextureCache(SDL_Renderer* device);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // None when the device cannot make it (the error is logged).
    SDL_Texture* texture(const Image& image, std::uint64_t frame);
    // Destroys the textures not used since `frame` - kIdleFrames.
    void sweep(std::uint64_t frame);
    int size() const { return int(entries_.size()); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* device_;
    bool smooth_;  // stretch with linear filtering (not on the software renderer, where it costs too much)
    std::unordered_map<std::uint64_t, Entry> entries_;  // by image id
};

}  // namespace rt::detail
