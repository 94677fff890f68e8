// Clips by resource path: each file is read once and the clip shared while
// anyone holds it. Files are found by Resources (which logs a missing or
// refused path); a missing or unreadable clip is not remembered, so every
// request for it logs again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/audio/audio_clip.h"

namespace rt {

class Resources;

class AudioClipCache {
public:
    explicit AudioClipCache(const Resources& resources) : resources_(resources) {}

    // See AudioClip::load.
    std::shared_ptr<AudioClip> load(std::string_view path);
    // Forgets the clips nobody else holds; answers how many went.
    int releaseUnused();
    int size() const { return int(clips_.size()); }

private:
    const Resources& resources_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace rt
