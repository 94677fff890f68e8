#include "runtime/rendering/png_file.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/platform/compat.h"  // std::jthread
#include "runtime/rendering/detail/usable_cores.h"
#include "runtime/rendering/image.h"

namespace rt {

namespace {

constexpr int kMaxBands = 8;
// Below this many rows a band is not worth a thread.
constexpr int kMinRowsPerBand = 64;

void appendBigEndian(std::string& out, std::uint32_t v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void appendChunk(std::string& out, const char type[4], const unsigned char* data, std::size_t size)
{
    appendBigEndian(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
    appendBigEndian(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

bool opaque(const Image& image)
{
    for (std::uint32_t p : image.pixels())
        if (p < 0xFF000000u) return false;
    return true;
}

// Each row of [firstRow, firstRow + rowCount): the filter type byte, then the
// RGB(A) bytes minus those of the row above.
void filterRows(const Image& image, int channels, int firstRow, int rowCount, std::vector<unsigned char>& out)
{
    const int width = image.width();
    const std::size_t rowBytes = std::size_t(width) * std::size_t(channels);
    out.resize((rowBytes + 1) * std::size_t(rowCount));
    std::vector<unsigned char> above(rowBytes, 0), current(rowBytes);
    auto unpack = [&](int y, std::vector<unsigned char>& into) {
        const std::uint32_t* pixels = image.row(y);
        unsigned char* c = into.data();
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];
            *c++ = static_cast<unsigned char>(p >> 16);
            *c++ = static_cast<unsigned char>(p >> 8);
            *c++ = static_cast<unsigned char>(p);
            if (channels == 4) *c++ = static_cast<unsigned char>(p >> 24);
        }
    };
    if (firstRow > 0) unpack(firstRow - 1, above);
    for (int i = 0; i < rowCount; ++i) {
        unpack(firstRow + i, current);
        unsigned char* row = out.data() + std::size_t(i) * (rowBytes + 1);
        row[0] = 2;  // "up"
        for (std::size_t k = 0; k < rowBytes; ++k) row[1 + k] = static_cast<unsigned char>(current[k] - above[k]);
        above.swap(current);
    }
}

// A band of rows compressed on its own: raw deflate data ending on a byte
// boundary (a sync flush) so the next band's data may follow, or closing the
// stream for the last band.
struct Band {
    int firstRow = 0, rowCount = 0;
    std::size_t filteredSize = 0;
    std::uint32_t adler = 1;  // of its filtered rows
    std::vector<unsigned char> compressed;
    bool ok = false;
};

void compressBand(const Image& image, int channels, Band& band, bool last)
{
    std::vector<unsigned char> rows;
    filterRows(image, channels, band.firstRow, band.rowCount, rows);
    band.filteredSize = rows.size();
    band.adler = libdeflate_adler32(1, rows.data(), rows.size());
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.compressed.resize(deflateBound(&z, uLong(rows.size())) + 16);
    z.next_in = const_cast<unsigned char*>(rows.data());
    z.avail_in = uInt(rows.size());
    z.next_out = band.compressed.data();
    z.avail_out = uInt(band.compressed.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? rc == Z_STREAM_END : rc == Z_OK;
    band.compressed.resize(z.total_out);
    deflateEnd(&z);
}

// One core: libdeflate, about twice as fast as zlib, over the whole image.
// Its buffers and compressor are kept from one screenshot to the next: fresh
// ones cost more in page faults than the filtering does.
bool appendWhole(std::string& out, const Image& image, int channels)
{
    thread_local std::vector<unsigned char> rows, compressed;
    thread_local std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), &libdeflate_free_compressor);
    filterRows(image, channels, 0, image.height(), rows);
    if (!compressor) return false;
    compressed.resize(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    const std::size_t size =
        libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), compressed.data(), compressed.size());
    if (size == 0) return false;
    appendChunk(out, "IDAT", compressed.data(), size);
    return true;
}

// Several cores: bands compressed side by side with zlib (libdeflate cannot
// leave a stream open for the next band), joined into one zlib stream.
bool appendBands(std::string& out, const Image& image, int channels, int bandCount)
{
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    const int height = image.height();
    for (int i = 0; i < bandCount; ++i) {
        Band& band = bands[std::size_t(i)];
        band.firstRow = height * i / bandCount;
        band.rowCount = height * (i + 1) / bandCount - band.firstRow;
    }
    {
        std::vector<std::jthread> workers;
        for (int i = 1; i < bandCount; ++i)
            workers.emplace_back([&, i] { compressBand(image, channels, bands[std::size_t(i)], i == bandCount - 1); });
        compressBand(image, channels, bands[0], bandCount == 1);
    }
    const unsigned char zlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, fastest
    appendChunk(out, "IDAT", zlibHeader, sizeof zlibHeader);
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok) return false;
        appendChunk(out, "IDAT", band.compressed.data(), band.compressed.size());
        adler = adler32_combine(adler, band.adler, z_off_t(band.filteredSize));
    }
    const unsigned char trailer[4] = {static_cast<unsigned char>(adler >> 24), static_cast<unsigned char>(adler >> 16),
                                      static_cast<unsigned char>(adler >> 8), static_cast<unsigned char>(adler)};
    appendChunk(out, "IDAT", trailer, sizeof trailer);
    return true;
}

}  // namespace

std::string encodePng(const Image& image, PngAlpha alpha)
{
    std::string out("\x89PNG\r\n\x1a\n", 8);
    unsigned char header[13] = {};
    const std::uint32_t w = std::uint32_t(image.width()), h = std::uint32_t(image.height());
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    // Frames are opaque: without the alpha channel there is a quarter less to compress.
    const int channels = alpha == PngAlpha::Opaque || opaque(image) ? 3 : 4;
    header[8] = 8;                      // bits per channel
    header[9] = channels == 3 ? 2 : 6;  // RGB or RGBA
    appendChunk(out, "IHDR", header, sizeof header);

    // zlib takes about twice as long as libdeflate for the same rows, so bands pay from three cores on.
    const int cores = detail::usableCores();
    const int bandCount = cores < 3 ? 1 : std::clamp(std::min(cores, image.height() / kMinRowsPerBand), 1, kMaxBands);
    const bool written =
        bandCount == 1 ? appendWhole(out, image, channels) : appendBands(out, image, channels, bandCount);
    if (!written) return {};
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

bool savePng(const Image& image, const std::filesystem::path& file, PngAlpha alpha)
{
    if (image.empty()) {
        log::error("Cannot write " + file.string() + ": the image is empty");
        return false;
    }
    const std::string bytes = encodePng(image, alpha);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (bytes.empty() || !f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        log::error("Cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace rt
