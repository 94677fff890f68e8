#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/audio/detail/little_endian.h"
#include "runtime/audio/detail/sound_file_info.h"

namespace rt::detail {

namespace {
constexpr std::size_t kPageHeader = 27;                                       // bytes before the segment table
constexpr std::size_t kMaxPage = kPageHeader + 255 + std::size_t(255) * 255;  // header, full table, full segments
constexpr std::size_t kIdentificationHeader = 30;        // bytes of the Vorbis identification packet
constexpr std::uint64_t kNoGranule = ~std::uint64_t(0);  // no packet ends on the page

struct Page {
    std::uint64_t granule = 0;  // frames decoded up to the last packet ending on this page
    std::uint32_t serial = 0;   // the logical stream it belongs to
    std::size_t headerSize = 0;
    std::size_t bodySize = 0;
};

// The page that starts at `p`, if a whole one fits in the `n` bytes there.
std::optional<Page> pageAt(const unsigned char* p, std::size_t n)
{
    if (n < kPageHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
    Page page;
    page.granule = le64(p + 6);
    page.serial = le32(p + 14);
    page.headerSize = kPageHeader + p[26];
    if (n < page.headerSize) return std::nullopt;
    for (std::size_t i = kPageHeader; i < page.headerSize; ++i) page.bodySize += p[i];
    if (n < page.headerSize + page.bodySize) return std::nullopt;
    return page;
}

std::vector<unsigned char> readRange(std::istream& in, std::uint64_t offset, std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    in.clear();
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}
}  // namespace

Result<AudioClipInfo> readOggVorbisInfo(std::istream& in, std::uint64_t size)
{
    const std::vector<unsigned char> head = readRange(in, 0, std::size_t(std::min<std::uint64_t>(size, kMaxPage)));
    const std::optional<Page> first = pageAt(head.data(), head.size());
    if (!first) {
        return Problem{"it does not start with an Ogg page"};
    }
    const unsigned char* id = head.data() + first->headerSize;
    if (first->bodySize < kIdentificationHeader || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 ||
        le32(id + 7) != 0) {
        return Problem{"its first stream is not Vorbis"};
    }
    const int channels = id[11];
    const std::uint32_t rate = le32(id + 12);
    if (channels == 0 || rate == 0) {
        return Problem{"its Vorbis header gives no channels or no sample rate"};
    }

    // The last page of the stream that ends a packet, searched backwards from the
    // end; two pages' worth covers a last page on which no packet ends. Pages cut
    // off by a truncated file do not parse and are passed over.
    const std::size_t window = std::size_t(std::min<std::uint64_t>(size, 2 * kMaxPage));
    const std::vector<unsigned char> tail = readRange(in, size - window, window);
    std::uint64_t frames = 0;
    for (std::size_t i = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; i-- > 0;) {
        if (tail[i] != 'O') continue;
        std::optional<Page> page = pageAt(tail.data() + i, tail.size() - i);
        if (!page || page->serial != first->serial || page->granule == kNoGranule) continue;
        frames = page->granule;
        break;
    }
    if (frames == 0 || frames >= kNoGranule / 2) {
        return Problem{"it holds no complete audio page"};
    }
    return AudioClipInfo{.length = float(double(frames) / rate), .sampleRate = int(rate), .channels = channels};
}

}  // namespace rt::detail
