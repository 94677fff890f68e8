/*
 * Loads clips by path, reading only a file's header data and keeping the resulting clip in a map.
 * A request is answered from the map first; otherwise the file is located, read and stored.
 * Entries stay until releaseUnused() drops those held by the map alone.
 */
#include "runtime/audio/audio_clip_cache.h"

#include <filesystem>
#include <fstream>

#include "runtime/audio/detail/sound_file_info.h"
#include "runtime/log/log.h"
#include "runtime/resources/resource_path.h"
#include "runtime/resources/resources.h"

namespace rt {

std::shared_ptr<AudioClip> AudioClipCache::load(std::string_view path)
{
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    const std::optional<std::filesystem::path> file = resources_.locate(path, {".ogg", ".wav"});
    if (!file) return nullptr;

    std::ifstream in(*file, std::ios::binary);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    // This problem stands as the answer when opening the file or asking its size fails; otherwise
    // the reader's result replaces it.
    Result<AudioClipInfo> info = Problem{"it cannot be opened"};
    if (in && !ec)
        info = file->extension() == ".ogg" ? detail::readOggVorbisInfo(in, size) : detail::readWavInfo(in, size);
    if (!info) {
        const std::u8string name = file->filename().u8string();
        log::warning("Audio clip " + resource_path::quoted(path) + " cannot be read from its file " +
                     resource_path::quoted(std::string(name.begin(), name.end())) + ": " + info.problem().message);
        return nullptr;
    }
    const std::u8string utf8 = file->u8string();
    auto clip = std::make_shared<AudioClip>(std::string(path), *info, std::string(utf8.begin(), utf8.end()));
    // Reached only on success, so a failed path is tried afresh next time.
    clips_.emplace(std::string(path), clip);
    return clip;
}

int AudioClipCache::releaseUnused()
{
    // A count of 1 means the map's own pointer is the last one.
    return int(std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

}  // namespace rt
