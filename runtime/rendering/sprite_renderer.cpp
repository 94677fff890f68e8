/*
 * Draws a rectangle centred on its object as a texture, a picture or a plain fill. Three corners
 * are taken to world space and then to the screen, where they are reduced to an upright rectangle,
 * a rotation and a flip for the renderer. A mask then decides whether that one drawing is issued
 * whole, clipped to the window, clipped to the strips around it, or not at all.
 */
#include "runtime/rendering/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_mask.h"

namespace rt {

namespace {

struct Corners {
    Vec3 origin, right, up;  // world points of the bottom-left, bottom-right and top-left corners
};

Corners worldCorners(const Object& object, Vec2 size)
{
    const float hx = size.x / 2, hy = size.y / 2;
    return {object.transformPoint({-hx, -hy, 0}), object.transformPoint({hx, -hy, 0}),
            object.transformPoint({-hx, hy, 0})};
}

// Positive when b lies counter-clockwise from a, with y up.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void SpriteRenderer::registerType()
{
    WorldDrawable::registerType();
    TypeBuilder<SpriteRenderer>("SpriteRenderer")
        .base<WorldDrawable>()
        .field("picture", &SpriteRenderer::picture)
        .field("texture", &SpriteRenderer::texture)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size)
        .field("mask", &SpriteRenderer::mask)
        .field("visibleOutsideMask", &SpriteRenderer::visibleOutsideMask);
}

Vec2 SpriteRenderer::drawnSize() const
{
    // Both sides must be positive to count; a size of (3, 0) falls back to the natural size.
    if (size.x > 0 && size.y > 0) return size;
    if (!texture && !picture) return {};
    return texture ? texture->size() : picture->size();
}

Bounds2D SpriteRenderer::worldBounds() const
{
    const Vec2 s = drawnSize();
    const Corners c = worldCorners(object(), s);
    // The fourth corner follows from the other three, as the transformed rectangle is taken to be
    // a parallelogram.
    const Vec3 opposite = c.right + (c.up - c.origin);
    Bounds2D b{c.origin.xy(), c.origin.xy()};
    for (Vec3 p : {c.right, c.up, opposite}) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void SpriteRenderer::draw(Renderer& renderer, const WorldView& view)
{
    const Vec2 s = drawnSize();
    // Also covers a sprite with nothing to draw, whose drawn size is zero.
    if (s.x <= 0 || s.y <= 0 || color.a <= 0) return;
    const Corners c = worldCorners(object(), s);
    const Vec2 origin = view.toScreen(c.origin);
    const Vec2 across = view.toScreen(c.right) - origin;
    const Vec2 up = view.toScreen(c.up) - origin;
    const float width = across.length(), height = up.length();
    if (width < 0.5f || height < 0.5f) return;
    // A negative scale shows as a mirrored rectangle: turned by the direction
    // of its x edge, then mirrored top to bottom.
    int flip = (flipX ? int(Flip::Horizontal) : 0) | (flipY ? int(Flip::Vertical) : 0);
    // With x scale -1, across points left and up stays up, so the cross product is negative; a
    // turn of 180 degrees plus a vertical flip equals a horizontal mirror. The exclusive or lets
    // this cancel a flipY already set.
    if (cross(across, up) < 0) flip ^= int(Flip::Vertical);
    const Vec2 centre = origin + (across + up) * 0.5f;
    // The rectangle is laid out unturned about the centre, which matches the style's default
    // pivot, so the rotation brings it back onto the sprite's place.
    const ScreenRect rect{centre.x - width / 2, centre.y - height / 2, width, height};
    DrawStyle style;
    style.color = color;
    style.rotation = std::atan2(across.y, across.x) * 180.0f / 3.14159265358979f;
    style.flip = Flip(flip);
    // The fill is reached only with an explicit size, because without texture, picture or size the
    // method has already returned.
    const auto drawIt = [&] {
        if (texture)
            renderer.drawTexture(*texture, rect, style);
        else if (picture)
            renderer.drawPicture(*picture, rect, style);
        else
            renderer.fillRect(rect, style);
    };
    const SpriteMask* window = mask.get();
    const bool open = window && window->object().activeInHierarchy() && window->enabled();
    // A mask that was named and is gone or off is a shut window: nothing shows
    // through it, and everything around it.
    if (mask.id() == HandleId{} || (!open && visibleOutsideMask)) {
        drawIt();
        return;
    }
    if (!open) return;
    const ScreenRect inside = view.toScreen(window->worldBounds());
    if (!visibleOutsideMask) {
        // The clip must be popped after the drawing, or it would also cut whatever is drawn next.
        renderer.pushClip(inside);
        drawIt();
        renderer.popClip();
        return;
    }
    // Around the window: the strips left and right of it, then below and above it between them.
    const ScreenRect all = view.toScreen(worldBounds());
    // Clamping to the sprite's box, with x1 never below x0, keeps strip widths from going
    // negative. For a sprite over x 0..100, a window over 30..60 leaves strips 30 and 40 wide; a
    // window over 120..150 gives x0 = x1 = 100, so the left strip covers the whole sprite.
    const float x0 = std::clamp(inside.x, all.x, all.x + all.width);
    const float x1 = std::clamp(inside.x + inside.width, x0, all.x + all.width);
    const float y0 = std::clamp(inside.y, all.y, all.y + all.height);
    const float y1 = std::clamp(inside.y + inside.height, y0, all.y + all.height);
    // The strips do not overlap, so a translucent sprite is not blended twice anywhere.
    const ScreenRect around[] = {{all.x, all.y, x0 - all.x, all.height},
                                 {x1, all.y, all.x + all.width - x1, all.height},
                                 {x0, all.y, x1 - x0, y0 - all.y},
                                 {x0, y1, x1 - x0, all.y + all.height - y1}};
    for (const ScreenRect& part : around) {
        if (part.width <= 0 || part.height <= 0) continue;
        renderer.pushClip(part);
        drawIt();
        renderer.popClip();
    }
}

}  // namespace rt
