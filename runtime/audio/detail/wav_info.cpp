/*
 * Derives a sound's length from chunk headers alone. The chunks are walked until both format and
 * data are known; then the data size is divided by the frame size and sample rate, or by the byte
 * rate for other encodings.
 */
#include <algorithm>
#include <cstring>

#include "runtime/audio/detail/little_endian.h"
#include "runtime/audio/detail/sound_file_info.h"

namespace rt::detail {

namespace {
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

bool readAt(std::istream& in, std::uint64_t offset, unsigned char* out, std::size_t count)
{
    // A short read leaves the stream's failure flags set, and later seeks and reads would fail
    // until they are cleared.
    in.clear();
    in.seekg(std::streamoff(offset));
    return bool(in.read(reinterpret_cast<char*>(out), std::streamsize(count)));
}
}  // namespace

Result<AudioClipInfo> readWavInfo(std::istream& in, std::uint64_t size)
{
    // Bytes 4 to 7 hold the size the RIFF header declares; it is not consulted, and the real file
    // size bounds the walk.
    unsigned char riff[12];
    if (size < 12 || !readAt(in, 0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return Problem{"it is not a RIFF WAVE file"};
    }

    bool haveFormat = false;
    bool haveData = false;
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint16_t blockAlign = 0;  // bytes per frame
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint64_t dataBytes = 0;
    for (std::uint64_t at = 12; at + 8 <= size && !(haveFormat && haveData);) {
        unsigned char head[8];
        if (!readAt(in, at, head, 8)) break;
        const std::uint64_t length = le32(head + 4);
        // The loop condition guarantees that body is at most size, so the subtraction for the data
        // chunk cannot wrap.
        const std::uint64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // Only the first 16 bytes are needed; a longer chunk is accepted and its rest skipped.
            if (length < 16 || !readAt(in, body, fmt, 16)) {
                return Problem{"its \"fmt \" chunk is too short"};
            }
            encoding = le16(fmt);
            channels = le16(fmt + 2);
            rate = le32(fmt + 4);
            byteRate = le32(fmt + 8);
            blockAlign = le16(fmt + 12);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Writers that stream leave the size too large (often 0xFFFFFFFF): the file's end bounds it.
            dataBytes = std::min(length, size - body);
            haveData = true;
        }
        // A length of 5 advances by 6 past the body. The sum is 64-bit, so even the largest 32-bit
        // length moves forward and the loop ends.
        at = body + length + (length & 1);  // chunks are padded to an even size
    }

    if (!haveFormat) {
        return Problem{"it has no \"fmt \" chunk"};
    }
    if (!haveData) {
        return Problem{"it has no \"data\" chunk"};
    }
    if (channels == 0 || rate == 0 || blockAlign == 0) {
        return Problem{"its format gives no channels, no sample rate or no frame size"};
    }
    double seconds = 0;
    if (encoding == kPcm || encoding == kFloat || encoding == kExtensible) {
        // With 4 bytes per frame, 176402 bytes make 44100 whole frames, which is 1 second at 44100
        // Hz.
        const auto wholeFrames = dataBytes / blockAlign;  // a torn last frame does not play
        seconds = double(wholeFrames) / rate;
    } else if (byteRate > 0) {
        seconds = double(dataBytes) / byteRate;  // compressed encodings keep a constant byte rate
    } else {
        return Problem{"its encoding " + std::to_string(encoding) + " gives no byte rate"};
    }
    return AudioClipInfo{.length = float(seconds), .sampleRate = int(rate), .channels = int(channels)};
}

}  // namespace rt::detail
