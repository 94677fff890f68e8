/*
 * Gives each pixel buffer an identity and a change record that copies made elsewhere can be
 * compared with. New and copy-constructed images take a fresh id. A move carries id, revision and
 * changed rows along with the pixels, while copy assignment keeps the target's id and counts as a
 * change of every row. The writing methods here all end in markRowsChanged, which remembers the
 * latest range only.
 */
#include "runtime/rendering/image.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace rt {

namespace {
std::uint64_t nextImageId()
{
    // Ids start at 1, so 0 is never an image's id.
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Image::Image() : id_(nextImageId()) {}

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), packArgb(fill)),
      id_(nextImageId()),
      changedEnd_(height_)
{
}

Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), id_(nextImageId()), changedEnd_(height_)
{
}

Image::Image(Image&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      id_(other.id_),
      revision_(other.revision_),
      changedFirst_(other.changedFirst_),
      changedEnd_(other.changedEnd_)
{
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    other.id_ = nextImageId();
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    id_ = other.id_;
    revision_ = other.revision_;
    changedFirst_ = other.changedFirst_;
    changedEnd_ = other.changedEnd_;
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    other.id_ = nextImageId();
    return *this;
}

Image& Image::operator=(const Image& other)
{
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    // Has to follow the new height_, which bounds the range marked as changed.
    markChanged();
    return *this;
}

void Image::markRowsChanged(int firstRow, int endRow)
{
    ++revision_;
    // With 10 rows, (-3, 20) becomes [0, 10), and a reversed (7, 4) becomes the empty range [7,
    // 7).
    changedFirst_ = std::clamp(firstRow, 0, height_);
    changedEnd_ = std::clamp(endRow, changedFirst_, height_);
}

Rgba8 Image::at(int x, int y) const
{
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return unpackArgb(row(y)[x]);
}

void Image::set(int x, int y, Rgba8 color)
{
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    row(y)[x] = packArgb(color);
    markChanged();
}

void Image::fill(Rgba8 color)
{
    std::fill(pixels_.begin(), pixels_.end(), packArgb(color));
    markChanged();
}

}  // namespace rt
