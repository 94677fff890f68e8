/*
 * Paints pixels into a CPU image, reads them back and shares such images by name within a runtime.
 * Callers count y from the bottom while the image stores its rows top down, so the methods here
 * turn y over before they touch a row. The draw overloads for pictures and textures end in the one
 * for images, which leaves sampling and blending to detail::drawImage. A field's text is turned
 * into a texture through the same name table that named and find use.
 */
#include "runtime/rendering/render_texture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/log/log.h"
#include "runtime/rendering/detail/pixel_ops.h"
#include "runtime/rendering/picture.h"
#include "runtime/runtime.h"

namespace rt {

namespace {

detail::Composite compositeFor(StampBlend blend)
{
    return blend == StampBlend::Erase ? detail::Composite::Erase : detail::Composite::Over;
}

// Clamped before scaling, so the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t channel(float v) { return std::uint8_t(std::lround(clamp01(v) * 255.0f)); }

// A runtime's named textures, held by those who draw them.
struct NamedTextures {
    // Weak, so the table alone keeps no texture alive; std::less<> lets find look up a string_view
    // without building a string.
    std::map<std::string, std::weak_ptr<RenderTexture>, std::less<>> textures;
};

// None, with an error naming the call, when no runtime exists.
std::map<std::string, std::weak_ptr<RenderTexture>, std::less<>>* registry(std::string_view call)
{
    if (Runtime::exists()) return &runtime().service<NamedTextures>().textures;
    log::error("renderTextures::" + std::string(call) + ": no runtime exists");
    return nullptr;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : image_(width, height) {}

Vec2 RenderTexture::size() const { return Vec2{float(width()), float(height())} * (1 / Picture::kPixelsPerUnit); }

void RenderTexture::clear(Color color)
{
    image_.fill({channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
}

// In a texture 100 pixels high, a rectangle at y 10 with height 20 starts at image row 100 - 10 -
// 20 = 70 and ends before row 90.
void RenderTexture::draw(const Image& image, TextureRect where, const StampStyle& style)
{
    // The image's rows run top down; the texture's coordinates bottom up.
    const detail::PixelRect flipped{where.x, float(height()) - where.y - where.height, where.width, where.height};
    detail::drawImage(image, image_, flipped, style.color, compositeFor(style.blend));
}

void RenderTexture::draw(const Picture& picture, TextureRect where, const StampStyle& style)
{
    // Only the size asked of the picture is rounded; `where` goes on unrounded, so the image is
    // fitted to the exact rectangle.
    const int w = int(std::lround(where.width)), h = int(std::lround(where.height));
    if (std::shared_ptr<const Image> image = picture.image(w, h)) draw(*image, where, style);
}

void RenderTexture::draw(const RenderTexture& texture, TextureRect where, const StampStyle& style)
{
    // Stamping a texture onto itself reads from a copy, as otherwise later pixels would be sampled
    // from ones this draw had already changed.
    if (&texture == this) {
        const Image copy = texture.image_;
        draw(copy, where, style);
        return;
    }
    draw(texture.image_, where, style);
}

PixelBox RenderTexture::pixelsUnder(TextureRect where) const
{
    // Written as a negated test so that a NaN size also counts as empty.
    if (!(where.width > 0) || !(where.height > 0)) return {};
    // The centre rule of the stamps (detail::drawImage), which work on the
    // image's rows: a centre on a row edge goes the same way here.
    const auto first = [](float from) { return int(std::ceil(from - 0.5f)); };
    const float top = float(height()) - where.y - where.height;
    // The same rounding gives the exclusive end. From 2.5 to 4.5 the first row is 2 and the end is
    // 4: the centre at 4.5 lies on the far edge and is left out.
    const int row0 = std::max(0, first(top)), row1 = std::min(height(), first(top + where.height));
    PixelBox box{std::max(0, first(where.x)), height() - row1, std::min(width(), first(where.x + where.width)),
                 height() - row0};
    // A miss can leave the edges crossed, which width() and height() report as 0; callers then get
    // the plain empty box.
    if (box.width() == 0 || box.height() == 0) return {};
    return box;
}

std::int64_t RenderTexture::countBlackPixels(PixelBox box) const
{
    // Cut to the texture first, since the loops index rows directly; a box wholly outside ends up
    // empty or crossed and counts 0.
    box = {std::max(0, box.x0), std::max(0, box.y0), std::min(width(), box.x1), std::min(height(), box.y1)};
    std::int64_t black = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        const std::uint32_t* row = image_.row(height() - 1 - y);
        for (int x = box.x0; x < box.x1; ++x) black += (row[x] & 0x00FFFFFFu) == 0 ? 1 : 0;
    }
    return black;
}

std::int64_t RenderTexture::countBlackPixels() const { return countBlackPixels({0, 0, width(), height()}); }

Rgba8 RenderTexture::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    return image_.at(x, height() - 1 - y);
}

std::vector<Rgba8> RenderTexture::readPixels() const
{
    std::vector<Rgba8> out;
    out.reserve(std::size_t(width()) * std::size_t(height()));
    for (int y = height() - 1; y >= 0; --y)
        for (std::uint32_t p : std::span<const std::uint32_t>(image_.row(y), std::size_t(width())))
            out.push_back(unpackArgb(p));
    return out;
}

namespace renderTextures {

RenderTextureRef named(std::string_view name, int width, int height)
{
    if (RenderTextureRef existing = find(name)) {
        if (existing->width() != width || existing->height() != height)
            log::warning("Render texture \"" + std::string(name) + "\" asked for at " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels is already " + std::to_string(existing->width()) + " x " +
                         std::to_string(existing->height()));
        return existing;
    }
    auto texture = std::make_shared<RenderTexture>(width, height);
    // Without a runtime the caller still gets a texture, but an unshared one: the next request for
    // the name makes another.
    if (auto* all = registry("create")) (*all)[std::string(name)] = texture;
    return texture;
}

RenderTextureRef find(std::string_view name)
{
    auto* all = registry("find");
    if (!all) return nullptr;
    auto it = all->find(name);
    if (it == all->end()) return nullptr;
    RenderTextureRef texture = it->second.lock();
    // A dead entry is dropped when its name is next looked up, which also clears the way for named
    // to make a new texture.
    if (!texture) all->erase(it);
    return texture;
}

}  // namespace renderTextures

Result<void> FieldTraits<RenderTextureRef>::parse(const FieldValue& v, RenderTextureRef& out, FieldContext&)
{
    if (v.text.empty() || v.text == "none") {
        out = nullptr;
        return {};
    }
    const std::size_t space = v.text.find(' ');
    const std::string name = v.text.substr(0, space);
    if (space == std::string::npos) {
        // A name alone never creates, so whoever made the texture must still be holding it at this
        // point.
        out = renderTextures::find(name);
        if (!out)
            return Problem{"no render texture \"" + name + "\" yet; give its size the first time (\"" + name +
                           " 512 512\")"};
        return {};
    }
    int size[2] = {0, 0};
    const std::string dims = v.text.substr(space + 1);
    const std::size_t split = dims.find(' ');
    if (split == std::string::npos || !fields::parseInt(dims.substr(0, split), size[0]) ||
        !fields::parseInt(dims.substr(split + 1), size[1]) || size[0] < 1 || size[1] < 1) {
        return Problem{"expected \"name width height\" with sizes in pixels, found \"" + v.text + "\""};
    }
    out = renderTextures::named(name, size[0], size[1]);
    return {};
}

}  // namespace rt
