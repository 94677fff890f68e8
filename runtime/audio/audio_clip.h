// A sound of the application resources: an OGG Vorbis or WAV file named by its
// resource path without extension ("Audio/bg_earth"), and what its header says
// about it. The samples themselves are the audio output's business; the model
// on the frame clock needs only the length.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {

struct AudioClipInfo {
    float length = 0;    // seconds
    int sampleRate = 0;  // frames per second, e.g. 44100
    int channels = 0;    // 1 mono, 2 stereo
};

class AudioClip {
public:
    // A clip described in code; `file` is empty when there is nothing to play from.
    AudioClip(std::string path, AudioClipInfo info, std::string file = {});

    // The clip at `path` below the resources root, from the current runtime's
    // cache (Audio::clips): "path.ogg" if that file exists, else "path.wav".
    // None, with a log line naming the path, when the path is refused (absolute,
    // "..") or no file there can be read.
    static std::shared_ptr<AudioClip> load(std::string_view path);

    const std::string& path() const { return path_; }
    // The last part of the path: "bg_earth" for "Audio/bg_earth".
    const std::string& name() const { return name_; }
    // The file it was read from (UTF-8), for the output to decode.
    const std::string& file() const { return file_; }
    float length() const { return info_.length; }  // seconds
    int sampleRate() const { return info_.sampleRate; }
    int channels() const { return info_.channels; }

private:
    std::string path_;
    std::string name_;
    std::string file_;
    AudioClipInfo info_;
};

}  // namespace rt
