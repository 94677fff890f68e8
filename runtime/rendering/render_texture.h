// Render textures: pictures drawn into on the CPU while the app runs, read
// back, and shown like any picture (a sprite's texture, an overlay image).
// The scratch-off reveal keeps its covering layer in one: it draws the cover
// in, erases under the finger, shows the texture as a sprite and counts the
// pixels left.
//
// Coordinates are the texture's pixels with the origin at its bottom-left
// corner and y up, as screen points are; pixel (x, y) covers [x, x+1) x [y, y+1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/objects/field_traits.h"
#include "runtime/rendering/image.h"

namespace rt {

class Picture;

enum class StampBlend {
    // Layered painting: where the stamp is opaque it replaces, where it is
    // clear the texture shows through; over clear pixels the stamp keeps its
    // own colour.
    Normal,
    // The texture's alpha is multiplied by one minus the stamp's alpha (times
    // the stamp colour's alpha); its colour is left alone. An opaque stamp
    // clears the pixels it covers.
    Erase,
};

struct StampStyle {
    Color color{1, 1, 1, 1};  // multiplies the stamp; a scales its alpha
    StampBlend blend = StampBlend::Normal;
};

// Where a stamp lands, in texture pixels (see the top of this file).
struct TextureRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Whole pixels [x0, x1) x [y0, y1) of a texture, in its coordinates.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 > x0 ? x1 - x0 : 0; }
    int height() const { return y1 > y0 ? y1 - y0 : 0; }
};

class RenderTexture {
public:
    // Starts clear (0, 0, 0, 0). Sizes below one pixel make an empty texture
    // that ignores drawing.
    RenderTexture(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Natural size as a sprite, in world units (Picture::kPixelsPerUnit pixels a unit).
    Vec2 size() const;

    void clear(Color color = {0, 0, 0, 0});

    // Draws the picture (rasterised at the rectangle's size, rounded), an
    // image or another texture (stretched) over `where`. Pixels whose centre
    // lies inside `where` change; at whole-pixel positions and the source's
    // own size the copy is exact.
    void draw(const Picture& picture, TextureRect where, const StampStyle& style = {});
    void draw(const Image& image, TextureRect where, const StampStyle& style = {});
    void draw(const RenderTexture& texture, TextureRect where, const StampStyle& style = {});

    // The pixels a draw over `where` can change (those whose centre lies
    // inside it), cut to the texture; empty when it misses.
    PixelBox pixelsUnder(TextureRect where) const;
    // Pixels whose red, green and blue are all 0, whatever their alpha: what a
    // mask that starts clear and is painted over counts as untouched. Without a
    // box, over the whole texture.
    std::int64_t countBlackPixels(PixelBox box) const;
    std::int64_t countBlackPixels() const;

    Rgba8 pixel(int x, int y) const;  // (0, 0) is the bottom-left pixel
    // Every pixel, bottom row first, so pixel (x, y) is at y * width() + x.
    std::vector<Rgba8> readPixels() const;

    // The pixels as an image (top row first), for drawing; its revision grows
    // with every change.
    const Image& image() const { return image_; }

private:
    Image image_;
};

using RenderTextureRef = std::shared_ptr<RenderTexture>;

namespace renderTextures {
// The texture of that name while anybody holds it, made at `width` x `height`
// on first use; a later request with another size gets the existing texture
// and a warning.
RenderTextureRef named(std::string_view name, int width, int height);
// The texture of that name if one exists, otherwise none.
RenderTextureRef find(std::string_view name);
}  // namespace renderTextures

// A render-texture field: "Name width height" names a shared texture and makes
// it at that size on first use ("DustMask 460 307"); "Name" alone refers to one
// that an earlier field made; "" or "none" is no texture.
template <>
struct FieldTraits<RenderTextureRef> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, RenderTextureRef& out, FieldContext&);
};

}  // namespace rt
