// Pictures: the artwork that sprites, interface images and render-texture
// stamps draw, loaded by resource path without extension ("Images/pins/earth_crust"
// is Images/pins/earth_crust.svg, or else .png).
//
// A picture is drawn from a raster made for its size band (picture_band.h):
//   SVG  rasterised once per band (a large band in strips on several cores
//        at once, detail/svg_raster.h);
//   PNG  decoded once at load, resampled once per band (its natural band is
//        the decoded file itself).
// The renderer stretches a band's raster over the exact drawn rectangle.
// Rasters of every picture share one memory budget (pictures::setRasterBudget);
// past it, the least recently used raster goes, to be made again if needed.
// A raster not drawn for 120 frames goes too.
//
// Natural size, in world units: kPixelsPerUnit pixels make one unit. A PNG's
// pixels count; an SVG counts its viewBox width and height as pixels (or its
// width and height attributes when it has no viewBox). A 200 x 100 viewBox is
// a picture 2 units wide and 1 unit high.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/objects/field_traits.h"
#include "runtime/rendering/picture_band.h"
#include "runtime/resources/resources.h"

namespace rt {

class Image;

namespace detail {
struct PictureFactory;
struct PictureSource;
}  // namespace detail

class Picture : public std::enable_shared_from_this<Picture> {
public:
    enum class Format { Svg, Png };

    static constexpr float kPixelsPerUnit = 100;
    // image(w, h) never makes a raster larger than this on its longer side.
    static constexpr int kMaxPixels = 4096;

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const std::string& path() const { return path_; }  // the resource path it was loaded by
    Format format() const { return format_; }
    // Natural size in pixels (see the top of this file) and in world units.
    Vec2 pixelSize() const { return pixelSize_; }
    Vec2 size() const { return pixelSize_ * (1 / kPixelsPerUnit); }
    // Unique for the process's life, unlike the address.
    std::uint64_t serial() const { return serial_; }

    // The raster of a band, made on the first request and cached within the
    // budget; none when it cannot be made (logged).
    std::shared_ptr<const Image> raster(PictureBand band) const;
    bool hasRaster(PictureBand band) const;
    // Asks for a band to be made in the background (see
    // pictures::setBackgroundRasters); it is cached from a later frame on.
    void requestRaster(PictureBand band) const;
    // Asks for the band of its natural size (within the screen), the one a
    // picture drawn at its own size uses: a picture about to be shown.
    void requestNaturalRaster() const;
    // Drops a band's raster from the cache (a device that copied it keeps its copy).
    void forgetRaster(PictureBand band) const;
    // Appends the bands cached now.
    void cachedBands(std::vector<PictureBand>& out) const;

    // The raster of the band for drawing `width` x `height` pixels (at most
    // kMaxPixels on the longer side), for callers that stretch it themselves.
    // None for a size below one pixel.
    std::shared_ptr<const Image> image(int width, int height) const;

    // Rasters made so far (rasterisations or resamplings), and rasters cached now.
    int imagesMade() const { return imagesMade_; }
    int cachedSizes() const { return int(rasters_.size()); }

private:
    friend struct detail::PictureFactory;
    Picture();

    struct Raster {
        PictureBand band;
        std::shared_ptr<const Image> image;
        std::uint64_t lastUse = 0;  // the use clock (picture.cpp) at the last request
        std::uint64_t lastFrame = 0;
    };

    void keep(PictureBand band, const std::shared_ptr<const Image>& image) const;

    std::string path_;
    Format format_ = Format::Png;
    Vec2 pixelSize_;
    std::uint64_t serial_;
    std::shared_ptr<const detail::PictureSource> source_;  // shared with the background rasteriser
    mutable std::vector<Raster> rasters_;
    mutable int imagesMade_ = 0;
};

using PictureRef = std::shared_ptr<const Picture>;

namespace pictures {
// The picture at `path`, read on the first request and shared afterwards. A
// missing or unreadable picture answers none and logs a warning naming the
// path (no warning with IfMissing::Quiet).
PictureRef load(std::string_view path, IfMissing ifMissing = IfMissing::Warn);

// Gives memory back: pictures that nobody holds go with their rasters; the
// rasters of the others go too, except those drawn in the latest frame (see
// markFrameDrawn).
void releaseUnused();
// Grows with each releaseUnused(), so caches built on pictures (the
// renderer's textures) can give back theirs.
std::uint64_t releaseCount();

// The renderer calls this once per frame it draws, with the longer side of
// its frame: rasters used since then belong to the latest frame, and bands
// made in the background join their pictures.
void markFrameDrawn(int screenPixels);

// Whether requestRaster() makes bands on a thread of its own (the window) or
// at once (the default: headless runs draw the same pixels every time). In
// the background, a picture's natural band (within the screen) is asked for
// as soon as it loads, so a world loading behind the loading screen has its
// pictures ready when it shows.
void setBackgroundRasters(bool background);
bool backgroundRasters();
// Bands asked for in the background and not finished yet.
bool backgroundRastersPending();

// Bytes of all cached rasters, and the budget they keep within (default
// kDefaultRasterBudget). A smaller budget takes effect at once.
constexpr std::size_t kDefaultRasterBudget = std::size_t(48) << 20;
std::size_t rasterBytes();
std::size_t rasterBudget();
void setRasterBudget(std::size_t bytes);

// Rasters made by all pictures so far.
std::uint64_t rastersMade();

// Pictures now in the cache.
int cachedCount();
}  // namespace pictures

// A picture field: the resource path as text; "" or "none" for no picture.
template <>
struct FieldTraits<PictureRef> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, PictureRef& out, FieldContext&);
};

}  // namespace rt
