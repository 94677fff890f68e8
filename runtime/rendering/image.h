// Pixels in memory: the common currency of pictures, text, render textures and
// screenshots. 32 bits a pixel, 0xAARRGGBB in a native std::uint32_t (the
// layout frames are drawn in), straight (not premultiplied) alpha, top row
// first, rows packed without padding.
//
// Every image has an id of its own and a revision that grows when its pixels
// change (markChanged), so device textures made from it know when to update.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace rt {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

constexpr std::uint32_t packArgb(Rgba8 c)
{
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b);
}
constexpr Rgba8 unpackArgb(std::uint32_t p)
{
    return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
}

class Image {
public:
    Image();
    // Sizes below zero count as zero.
    Image(int width, int height, Rgba8 fill = {});
    // A copy is a new image (a new id) with the same pixels.
    Image(const Image& other);
    Image& operator=(const Image& other);
    // The moved-from image is left empty, with a new id.
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    std::span<std::uint32_t> pixels() { return pixels_; }
    std::span<const std::uint32_t> pixels() const { return pixels_; }

    // (0, 0) is the top-left pixel; no bounds check beyond a debug assertion.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 color);
    void fill(Rgba8 color);

    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }
    // Call after writing pixels through row() or pixels().
    void markChanged() { markRowsChanged(0, height_); }
    // Call after writing only the rows [firstRow, endRow): a device copy of the
    // revision before then updates those rows alone.
    void markRowsChanged(int firstRow, int endRow);
    // The rows [first, second) that the latest revision changed.
    std::pair<int, int> rowsChangedLast() const { return {changedFirst_, changedEnd_}; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
    int changedFirst_ = 0, changedEnd_ = 0;  // rows, clamped to the image
};

}  // namespace rt
