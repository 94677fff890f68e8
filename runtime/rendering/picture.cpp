#include "runtime/rendering/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <memory>

#include "runtime/log/log.h"
#include "runtime/rendering/detail/pixel_ops.h"
#include "runtime/rendering/detail/surface_image.h"
#include "runtime/rendering/detail/svg_document.h"
#include "runtime/rendering/detail/svg_raster.h"
#include "runtime/rendering/image.h"
#include "runtime/resources/resource_path.h"
#include "runtime/runtime.h"

namespace rt {

namespace detail {
struct PictureFactory {
    static std::shared_ptr<Picture> create() { return std::shared_ptr<Picture>(new Picture()); }
    static void markUsed(Picture& p) { p.usedSinceRelease_ = true; }
    static bool releaseUnused(Picture& p)
    {
        std::erase_if(p.rasters_, [](const Picture::Raster& r) { return !r.usedSinceRelease; });
        for (Picture::Raster& r : p.rasters_) r.usedSinceRelease = false;
        const bool keep = p.usedSinceRelease_;
        p.usedSinceRelease_ = false;
        return keep;
    }
    static void fill(Picture& p, std::string path, Picture::Format format, Vec2 pixelSize, std::string svg,
                     std::shared_ptr<const Image> bitmap)
    {
        p.path_ = std::move(path);
        p.format_ = format;
        p.pixelSize_ = pixelSize;
        p.svg_ = std::move(svg);
        p.bitmap_ = std::move(bitmap);
    }
};
}  // namespace detail

namespace {

using detail::PictureFactory;

// By resolved file, so runtimes with different resource roots never share an entry.
std::map<std::string, std::shared_ptr<Picture>, std::less<>>& cache()
{
    static std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures;
    return pictures;
}

std::optional<std::string> readFile(const std::filesystem::path& file)
{
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(SDL_RWFromFile(file.c_str(), "rb"), &SDL_RWclose);
    if (!rw) return std::nullopt;
    std::string bytes(std::size_t(std::max<Sint64>(SDL_RWsize(rw.get()), 0)), '\0');
    if (!bytes.empty() && SDL_RWread(rw.get(), bytes.data(), 1, bytes.size()) != bytes.size()) return std::nullopt;
    return bytes;
}

std::shared_ptr<Picture> loadSvg(std::string_view path, const std::filesystem::path& file)
{
    std::optional<std::string> text = readFile(file);
    const std::optional<Vec2> size = text ? detail::svgNaturalSize(*text) : std::nullopt;
    if (!size) {
        log::warning("Picture " + resource_path::quoted(path) + ": " + file.string() +
                     " is not an SVG document with a size (viewBox, or width and height)");
        return nullptr;
    }
    auto picture = PictureFactory::create();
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
    const Vec2 size{float(bitmap->width()), float(bitmap->height())};
    PictureFactory::fill(*picture, std::string(path), Picture::Format::Png, size, {}, std::move(bitmap));
    return picture;
}

}  // namespace

std::shared_ptr<const Image> Picture::image(int width, int height) const
{
    if (width < 1 || height < 1) return nullptr;
    width = std::min(width, kMaxPixels);
    height = std::min(height, kMaxPixels);
    ++useClock_;
    for (Raster& r : rasters_) {
        if (r.width == width && r.height == height) {
            r.lastUse = useClock_;
            r.usedSinceRelease = true;
            return r.image;
        }
    }
    std::shared_ptr<const Image> made = make(width, height);
    if (!made) return nullptr;
    if (int(rasters_.size()) >= kMaxCachedSizes)
        rasters_.erase(std::min_element(rasters_.begin(), rasters_.end(),
                                        [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; }));
    rasters_.push_back({width, height, made, useClock_, true});
    return made;
}

std::shared_ptr<const Image> Picture::make(int width, int height) const
{
    ++imagesMade_;
    if (format_ == Format::Png) {
        if (width == bitmap_->width() && height == bitmap_->height()) return bitmap_;
        return std::make_shared<Image>(detail::resample(*bitmap_, width, height));
    }
    Image image =
        detail::rasterizeSvg(svg_, width, height, detail::svgBandCount(width, height, detail::coreCount()));
    if (image.empty()) {
        log::warning("Picture " + resource_path::quoted(path_) + " could not be rasterised at " +
                     std::to_string(width) + " x " + std::to_string(height) + " pixels");
        return nullptr;
    }
    return std::make_shared<Image>(std::move(image));
}

namespace pictures {

PictureRef load(std::string_view path, IfMissing ifMissing)
{
    const Resources& resources = runtime().resources();
    const std::optional<std::filesystem::path> file = resources.locate(path, {".svg", ".png"}, IfMissing::Quiet);
    if (!file) {
        if (ifMissing == IfMissing::Warn)
            log::warning("Picture " + resource_path::quoted(path) + " not found (tried .svg, .png)");
        return nullptr;
    }
    const std::string key = file->string();
    if (auto it = cache().find(key); it != cache().end()) {
        PictureFactory::markUsed(*it->second);
        return it->second;
    }
    std::shared_ptr<Picture> picture = file->extension() == ".svg" ? loadSvg(path, *file) : loadPng(path, *file);
    if (picture) cache().emplace(key, picture);
    return picture;
}

void releaseUnused()
{
    std::erase_if(cache(), [](auto& entry) {
        const bool used = PictureFactory::releaseUnused(*entry.second);
        return !used && entry.second.use_count() == 1;
    });
}

int cachedCount() { return int(cache().size()); }

}  // namespace pictures

bool FieldTraits<PictureRef>::parse(const FieldValue& v, PictureRef& out, FieldContext&, std::string& error)
{
    if (v.text.empty() || v.text == "none") {
        out = nullptr;
        return true;
    }
    out = pictures::load(v.text, IfMissing::Quiet);
    if (!out) error = "no picture \"" + v.text + "\" (tried .svg, .png)";
    return bool(out);
}

}  // namespace rt
