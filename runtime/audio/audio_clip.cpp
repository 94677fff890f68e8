/*
 * Builds a clip's description from its path and header data, and routes loading by path through
 * the current runtime's cache.
 */
#include "runtime/audio/audio_clip.h"

#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip_cache.h"
#include "runtime/runtime.h"

namespace rt {

AudioClip::AudioClip(std::string path, AudioClipInfo info, std::string file)
    : path_(std::move(path)), file_(std::move(file)), info_(info)
{
    const std::size_t slash = path_.rfind('/');
    // "Audio/sfx/click" gives "click"; a path without a slash is its own name.
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view path) { return runtime().audio().clips().load(path); }

}  // namespace rt
