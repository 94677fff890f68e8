/*
 * Loads SVG and PNG files into pictures shared within a runtime, and turns them into rasters under
 * one byte budget for the whole process. Picture::raster finds a band's raster or makes it on the
 * spot; requestRaster hands the source to the worker, whose results join their pictures in
 * markFrameDrawn. Both routes end in Picture::keep, which adds the bytes, and whatever erases a
 * raster subtracts them again. The use clock orders eviction, while the frame counter decides
 * which rasters are stale.
 */
#include "runtime/rendering/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <memory>

#include "runtime/log/log.h"
#include "runtime/rendering/detail/pixel_ops.h"
#include "runtime/rendering/detail/raster_worker.h"
#include "runtime/rendering/detail/surface_image.h"
#include "runtime/rendering/detail/svg_document.h"
#include "runtime/rendering/image.h"
#include "runtime/resources/resource_path.h"
#include "runtime/runtime.h"

namespace rt {

namespace detail {
// Picture's friend, through which the helpers in the unnamed namespace below reach its private
// members.
struct PictureFactory {
    using Raster = Picture::Raster;
    // Uses new because std::make_shared could not call the private constructor.
    static std::shared_ptr<Picture> create() { return std::shared_ptr<Picture>(new Picture()); }
    static std::vector<Picture::Raster>& rasters(const Picture& p) { return p.rasters_; }
    static void fill(Picture& p, std::string path, Picture::Format format, Vec2 pixelSize, std::string svg,
                     std::shared_ptr<const Image> bitmap)
    {
        p.path_ = std::move(path);
        p.format_ = format;
        p.pixelSize_ = pixelSize;
        p.source_ = std::make_shared<const PictureSource>(PictureSource{std::move(svg), std::move(bitmap), pixelSize});
    }
    static void keep(const Picture& p, PictureBand band, const std::shared_ptr<const Image>& image)
    {
        p.keep(band, image);
    }
    static void warnUnrasterised(const Picture& p, PictureBand band)
    {
        const BandPixels size = bands::pixelsOf(p.pixelSize_, band);
        log::warning("Picture " + resource_path::quoted(p.path_) + " could not be rasterised at " +
                     std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels");
    }
};
}  // namespace detail

namespace {

using detail::PictureFactory;

// `bytes` equals the sum of bytesOf over the rasters of all live pictures, so code that adds or
// erases a raster must adjust it in the same step. useClock ticks with each Picture::raster call,
// frame with each markFrameDrawn.
struct RasterMemory {
    std::vector<const Picture*> live;  // every picture alive, for eviction across them
    std::size_t bytes = 0;
    std::size_t budget = pictures::kDefaultRasterBudget;
    std::uint64_t useClock = 0;
    std::uint64_t frame = 1;
    std::uint64_t made = 0;
    std::uint64_t releases = 0;
    int screenPixels = 2048;  // the latest frame's longer side
};

// Per process: a picture may outlive the runtime that loaded it, and the budget is of the process's memory.
// Never destroyed: pictures held by other statics (the picture cache) are
// destroyed at exit after this file's statics, and still give their bytes back.
RasterMemory& memory()
{
    static RasterMemory* m = new RasterMemory;
    return *m;
}

// Per process: one background thread rasterises for whichever runtime asks, by picture serial.
detail::RasterWorker& worker()
{
    static detail::RasterWorker w;
    return w;
}

// Four bytes a pixel: a 200 x 100 raster counts as 80,000 bytes.
std::size_t bytesOf(const Image& image) { return std::size_t(image.width()) * std::size_t(image.height()) * 4; }

// Rasters not drawn for this many frames go.
constexpr std::uint64_t kStaleFrames = 120;

// Serials are not reused, so a background result that arrives late cannot be taken for one of a
// newer picture at the same address.
std::uint64_t nextPictureSerial()
{
    static std::uint64_t next = 0;
    return ++next;
}

// Drops the least recently used rasters of any picture until the bytes, and
// `coming` more, fit the budget, sparing `keep`.
void evictWithinBudget(const Image* keep, std::size_t coming = 0)
{
    RasterMemory& m = memory();
    // Each pass scans all rasters for the smallest lastUse and drops that one. With a budget of 48
    // MiB, 40 cached and 12 coming, passes go on until at most 36 remain.
    while (m.bytes + coming > m.budget) {
        std::vector<PictureFactory::Raster>* owner = nullptr;
        std::size_t oldest = 0;
        for (const Picture* picture : m.live) {
            std::vector<PictureFactory::Raster>& rasters = PictureFactory::rasters(*picture);
            for (std::size_t i = 0; i < rasters.size(); ++i) {
                if (rasters[i].image.get() == keep) continue;
                if (!owner || rasters[i].lastUse < (*owner)[oldest].lastUse) {
                    owner = &rasters;
                    oldest = i;
                }
            }
        }
        // Nothing is left to drop except `keep`. This also ends the loop when `coming` alone is
        // more than the budget.
        if (!owner) return;
        // The size must be read before the erase, which may free the image.
        m.bytes -= bytesOf(*(*owner)[oldest].image);
        owner->erase(owner->begin() + std::ptrdiff_t(oldest));
    }
}

// Drops the rasters of every picture for which `drop` holds.
template <class Drop>
void dropRasters(Drop drop)
{
    RasterMemory& m = memory();
    for (const Picture* picture : m.live) {
        // The predicate runs once per element, so it can also do the byte accounting.
        std::erase_if(PictureFactory::rasters(*picture), [&](const PictureFactory::Raster& r) {
            if (!drop(r)) return false;
            m.bytes -= bytesOf(*r.image);
            return true;
        });
    }
}

// A runtime's pictures by resolved file.
struct PictureCache {
    // Two resource paths that lead to the same file share one picture, which keeps the path it was
    // first loaded by.
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures;
};

// Null without a runtime, so releasing and counting still work then.
std::map<std::string, std::shared_ptr<Picture>, std::less<>>* cacheOrNone()
{
    return Runtime::exists() ? &runtime().service<PictureCache>().pictures : nullptr;
}

std::map<std::string, std::shared_ptr<Picture>, std::less<>>& cache()
{
    return runtime().service<PictureCache>().pictures;
}

std::optional<std::string> readFile(const std::filesystem::path& file)
{
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(SDL_RWFromFile(file.c_str(), "rb"), &SDL_RWclose);
    if (!rw) return std::nullopt;
    // A negative size from SDL counts as zero, which gives an empty string rather than none.
    std::string bytes(std::size_t(std::max<Sint64>(SDL_RWsize(rw.get()), 0)), '\0');
    if (!bytes.empty() && SDL_RWread(rw.get(), bytes.data(), 1, bytes.size()) != bytes.size()) return std::nullopt;
    return bytes;
}

std::shared_ptr<Picture> loadSvg(std::string_view path, const std::filesystem::path& file)
{
    std::optional<std::string> text = readFile(file);
    // An unreadable file becomes a Problem too, so one warning serves both kinds of failure.
    const Result<Vec2> size =
        text ? detail::svgNaturalSize(*text) : Result<Vec2>(Problem{.message = "could not be read"});
    if (!size) {
        log::warning("Picture " + resource_path::quoted(path) + ": " + file.string() + " " + size.problem().message);
        return nullptr;
    }
    auto picture = PictureFactory::create();
    // The text is moved into the picture here, so its size has to be worked out before.
    PictureFactory::fill(*picture, std::string(path), Picture::Format::Svg, *size, std::move(*text), nullptr);
    return picture;
}

std::shared_ptr<Picture> loadPng(std::string_view path, const std::filesystem::path& file)
{
    std::unique_ptr<SDL_Surface, detail::SurfaceDeleter> surface(IMG_Load(file.c_str()));
    auto bitmap = std::make_shared<Image>(detail::imageFromSurface(surface.get()));
    if (bitmap->empty()) {
        log::warning("Picture " + resource_path::quoted(path) + ": " + file.string() + " could not be decoded (" +
                     SDL_GetError() + ")");
        return nullptr;
    }
    auto picture = PictureFactory::create();
    // Taken before the next statement moves the bitmap away.
    const Vec2 size{float(bitmap->width()), float(bitmap->height())};
    PictureFactory::fill(*picture, std::string(path), Picture::Format::Png, size, {}, std::move(bitmap));
    return picture;
}

}  // namespace

Picture::Picture() : serial_(nextPictureSerial()) { memory().live.push_back(this); }

// Returns the bytes of its rasters and leaves the live list, whose raw pointers eviction and
// markFrameDrawn follow. An image that a caller still holds lives on, but is no longer counted.
Picture::~Picture()
{
    for (const Raster& r : rasters_) memory().bytes -= bytesOf(*r.image);
    std::erase(memory().live, this);
}

std::shared_ptr<const Image> Picture::raster(PictureBand band) const
{
    RasterMemory& m = memory();
    // Ticks on a miss as well, so that keep() stamps the new raster with this request's time.
    ++m.useClock;
    for (Raster& r : rasters_) {
        if (r.band == band) {
            r.lastUse = m.useClock;
            r.lastFrame = m.frame;
            return r.image;
        }
    }
    // Room is made first, so that the new raster never joins more than the budget.
    const BandPixels size = bands::pixelsOf(pixelSize_, band);
    // A 2048 x 1024 band asks for 8 MiB of room. Other bands of this same picture may be dropped
    // for it.
    evictWithinBudget(nullptr, std::size_t(size.width) * std::size_t(size.height) * 4);
    std::shared_ptr<const Image> made = detail::rasterize(*source_, band);
    if (!made) {
        PictureFactory::warnUnrasterised(*this, band);
        return nullptr;
    }
    // keep() may decline to cache the raster; the caller gets it either way.
    keep(band, made);
    return made;
}

// Takes rasters made by raster() and by the worker. They count as made before the checks below, so
// one that is not cached still shows in imagesMade_. A band already cached is not added again,
// which keeps bands unique within rasters_.
void Picture::keep(PictureBand band, const std::shared_ptr<const Image>& image) const
{
    RasterMemory& m = memory();
    ++imagesMade_;
    ++m.made;
    const std::size_t bytes = bytesOf(*image);
    // NOTE: a raster larger than the whole budget is drawn once and not kept.
    if (bytes > m.budget || hasRaster(band)) return;
    // A raster from the background gets the current clock without a tick, and the current frame,
    // so it does not start out stale.
    rasters_.push_back({band, image, m.useClock, m.frame});
    m.bytes += bytes;
    // Background rasters arrive without room made for them. The new one fits the budget by itself,
    // so dropping others is enough.
    evictWithinBudget(image.get());
}

void Picture::requestRaster(PictureBand band) const
{
    // Checks cached bands only: a band requested again before it is finished goes to the worker
    // again.
    if (!hasRaster(band)) worker().request(serial_, band, source_);
}

void Picture::requestNaturalRaster() const
{
    // Gives step 0 unless the picture is larger than the screen: 3000 x 1500 on 2048 pixels is
    // first scaled to 2048 x 1024, which needs step -1, a raster of 2121 x 1061.
    requestRaster(bands::forDrawnSize(pixelSize_, pixelSize_, memory().screenPixels));
}

void Picture::forgetRaster(PictureBand band) const
{
    std::erase_if(rasters_, [&](const Raster& r) {
        if (!(r.band == band)) return false;
        memory().bytes -= bytesOf(*r.image);
        return true;
    });
}

bool Picture::hasRaster(PictureBand band) const
{
    return std::any_of(rasters_.begin(), rasters_.end(), [band](const Raster& r) { return r.band == band; });
}

void Picture::cachedBands(std::vector<PictureBand>& out) const
{
    for (const Raster& r : rasters_) out.push_back(r.band);
}

std::shared_ptr<const Image> Picture::image(int width, int height) const
{
    if (width < 1 || height < 1) return nullptr;
    return raster(bands::forDrawnSize(pixelSize_, {float(width), float(height)}, kMaxPixels));
}

namespace pictures {

PictureRef load(std::string_view path, IfMissing ifMissing)
{
    const Resources& resources = runtime().resources();
    // Quiet, because the warning below takes the place of the lookup's own.
    const std::optional<std::filesystem::path> file = resources.locate(path, {".svg", ".png"}, IfMissing::Quiet);
    if (!file) {
        if (ifMissing == IfMissing::Warn)
            log::warning("Picture " + resource_path::quoted(path) + " not found (tried .svg, .png)");
        return nullptr;
    }
    const std::string key = file->string();
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    std::shared_ptr<Picture> picture = file->extension() == ".svg" ? loadSvg(path, *file) : loadPng(path, *file);
    // Failures are not cached, so the next load reads the file again.
    if (!picture) return nullptr;
    cache().emplace(key, picture);
    // Without the thread nothing is made ahead, and the first raster() call does the work.
    if (worker().threaded()) picture->requestNaturalRaster();
    return picture;
}

void releaseUnused()
{
    // Unheld pictures go first, and their destructors return their bytes; a use count of 1 means
    // that only the cache holds the picture. Then, with the frame at 50, rasters last used in
    // frame 49 go and those of frame 50 stay.
    RasterMemory& m = memory();
    ++m.releases;
    if (auto* pictures = cacheOrNone())
        std::erase_if(*pictures, [](auto& entry) { return entry.second.use_count() == 1; });
    dropRasters([&m](const PictureFactory::Raster& r) { return r.lastFrame < m.frame; });
}

std::uint64_t releaseCount() { return memory().releases; }

void markFrameDrawn(int screenPixels)
{
    RasterMemory& m = memory();
    // Advances before the results are joined, so they carry the new frame. The stale check runs on
    // multiples of 120 only: a raster last used in frame 120 goes at 240, one from 121 at 360.
    ++m.frame;
    m.screenPixels = screenPixels;
    // A device with its own copies leaves rasters unused, as does a zoom that
    // moved past a band made in the background.
    if (m.frame % kStaleFrames == 0)
        dropRasters([&m](const PictureFactory::Raster& r) { return r.lastFrame + kStaleFrames <= m.frame; });
    std::vector<detail::RasterWorker::Done> done;
    worker().takeFinished(done);
    for (detail::RasterWorker::Done& d : done) {
        auto owner = std::find_if(memory().live.begin(), memory().live.end(),
                                  [&](const Picture* p) { return p->serial() == d.serial; });
        if (owner == memory().live.end()) continue;  // gone meanwhile
        // A result without an image is a failed rasterisation, reported here because the worker's
        // result names just a serial and a band.
        if (d.image)
            PictureFactory::keep(**owner, d.band, d.image);
        else
            PictureFactory::warnUnrasterised(**owner, d.band);
    }
}

void setBackgroundRasters(bool background) { worker().setThreaded(background); }

bool backgroundRasters() { return worker().threaded(); }

bool backgroundRastersPending() { return worker().busy(); }

std::size_t rasterBytes() { return memory().bytes; }

std::size_t rasterBudget() { return memory().budget; }

void setRasterBudget(std::size_t bytes)
{
    memory().budget = bytes;
    // Spares nothing, so a budget of 0 empties the cache; keep() then declines every raster, and
    // each one is made anew when asked for.
    evictWithinBudget(nullptr);
}

std::uint64_t rastersMade() { return memory().made; }

int cachedCount()
{
    const auto* pictures = cacheOrNone();
    return pictures ? int(pictures->size()) : 0;
}

}  // namespace pictures

Result<void> FieldTraits<PictureRef>::parse(const FieldValue& v, PictureRef& out, FieldContext&)
{
    if (v.text.empty() || v.text == "none") {
        out = nullptr;
        return {};
    }
    // Quiet, since a missing file is reported through the Problem below. `out` is null after a
    // failure, whatever it held before.
    out = pictures::load(v.text, IfMissing::Quiet);
    if (!out) return Problem{"no picture \"" + v.text + "\" (tried .svg, .png)"};
    return {};
}

}  // namespace rt
