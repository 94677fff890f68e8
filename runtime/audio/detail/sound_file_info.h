// Internal to audio: what the headers of a sound file say about its length,
// without decoding any sample. Both readers take a stream positioned anywhere
// and the file's size in bytes, and say what is wrong when the file is not
// one they understand.
#pragma once

#include <cstdint>
#include <istream>

#include "runtime/audio/audio_clip.h"
#include "runtime/log/result.h"

namespace rt::detail {

// RIFF WAVE: the "fmt " and "data" chunks, in any order, with any chunks between.
Result<AudioClipInfo> readWavInfo(std::istream& in, std::uint64_t size);

// Ogg Vorbis: the rate from the identification header on the first page, the
// frame count from the granule position of the stream's last page.
Result<AudioClipInfo> readOggVorbisInfo(std::istream& in, std::uint64_t size);

}  // namespace rt::detail
