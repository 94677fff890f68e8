// Pictures: the artwork that sprites, interface images and render-texture
// stamps draw, loaded by resource path without extension ("Images/pins/earth_crust"
// is Images/pins/earth_crust.svg, or else .png).
//
// A picture is drawn from an image at exactly the pixel size it covers on
// screen, because stretching at draw time costs the software renderer about
// three times as much and blurs vector art:
//   SVG  rasterised once per drawn size (a large size in bands on several
//        cores at once, detail/svg_raster.h);
//   PNG  decoded once at load, resampled once per drawn size.
// The sizes a picture was drawn at stay cached until pictures::releaseUnused()
// (at most kMaxCachedSizes per picture; the least recently drawn goes first).
//
// Natural size, in world units: kPixelsPerUnit pixels make one unit. A PNG's
// pixels count; an SVG counts its viewBox width and height as pixels (or its
// width and height attributes when it has no viewBox). A 200 x 100 viewBox is
// a picture 2 units wide and 1 unit high.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/objects/field_traits.h"
#include "runtime/resources/resources.h"

namespace rt {

class Image;

namespace detail {
struct PictureFactory;
}

class Picture {
public:
    enum class Format { Svg, Png };

    static constexpr float kPixelsPerUnit = 100;
    static constexpr int kMaxCachedSizes = 8;
    // Larger requests get an image of at most this many pixels a side, which
    // the renderer then stretches.
    static constexpr int kMaxPixels = 4096;

    const std::string& path() const { return path_; }  // the resource path it was loaded by
    Format format() const { return format_; }
    // Natural size in pixels (see the top of this file) and in world units.
    Vec2 pixelSize() const { return pixelSize_; }
    Vec2 size() const { return pixelSize_ * (1 / kPixelsPerUnit); }

    // The picture as an image of `width` x `height` pixels, made on the first
    // request for that size and cached. None for a size below one pixel.
    std::shared_ptr<const Image> image(int width, int height) const;

    // Images made so far (rasterisations or resamplings), and sizes now cached.
    int imagesMade() const { return imagesMade_; }
    int cachedSizes() const { return int(rasters_.size()); }

private:
    friend struct detail::PictureFactory;
    Picture() = default;

    struct Raster {
        int width = 0, height = 0;
        std::shared_ptr<const Image> image;
        std::uint64_t lastUse = 0;
        bool usedSinceRelease = true;
    };

    std::shared_ptr<const Image> make(int width, int height) const;

    std::string path_;
    Format format_ = Format::Png;
    Vec2 pixelSize_;
    std::string svg_;                      // the document, for Format::Svg
    std::shared_ptr<const Image> bitmap_;  // the decoded file, for Format::Png
    mutable std::vector<Raster> rasters_;
    mutable std::uint64_t useClock_ = 0;
    mutable int imagesMade_ = 0;
    bool usedSinceRelease_ = true;
};

using PictureRef = std::shared_ptr<const Picture>;

namespace pictures {
// The picture at `path`, read on the first request and shared afterwards. A
// missing or unreadable picture answers none and logs a warning naming the
// path (no warning with IfMissing::Quiet).
PictureRef load(std::string_view path, IfMissing ifMissing = IfMissing::Warn);

// Drops the cached sizes not drawn since the previous release, and the
// pictures nobody holds that were not loaded since then. Like templates, what
// the current period used survives one release.
void releaseUnused();

// Pictures now in the cache.
int cachedCount();
}  // namespace pictures

// A picture field: the resource path as text; "" or "none" for no picture.
template <>
struct FieldTraits<PictureRef> {
    static constexpr bool holdsReferences = false;
    static bool parse(const FieldValue& v, PictureRef& out, FieldContext&, std::string& error);
};

}  // namespace rt
