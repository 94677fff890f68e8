// A picture (or a render texture) in the world, centred on its object and
// turned and scaled with it. Its natural size is the picture's (picture.h:
// 100 pixels a unit), or `size` when set. With neither picture nor texture but
// a size it is a plain rectangle of its colour (a dimmer behind a game costs a
// fill, not a raster of the screen's size). With a mask it shows only inside
// that window (sprite_mask.h), or only around it.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/handle.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/render_texture.h"
#include "runtime/rendering/world_drawable.h"
#include "runtime/tweens/fadeable.h"

namespace rt {

class SpriteMask;

class SpriteRenderer : public WorldDrawable, public Fadeable {
public:
    // The type "SpriteRenderer" with its content fields "picture" (a resource
    // path), "texture" (a render texture, render_texture.h), "color", "flipX",
    // "flipY", "size", "mask", "visibleOutsideMask", and WorldDrawable's "sortingLayer" and "sortingOrder".
    static void registerType();

    PictureRef picture;
    RenderTextureRef texture;  // drawn instead of the picture when set
    Color color{1, 1, 1, 1};   // multiplies the picture; a is the opacity
    bool flipX = false;        // mirrored across its vertical axis
    bool flipY = false;
    Vec2 size;             // world units before the object's scale; zero: the natural size
    Ref<SpriteMask> mask;  // when set, drawn only inside it, and not at all while it is off or gone
    // Drawn only around the mask instead (the mask hides it), and whole while it is off or gone.
    bool visibleOutsideMask = false;

    // What is drawn, in world units before the object's scale; zero with
    // nothing to draw.
    Vec2 drawnSize() const;

    float opacity() const override { return color.a; }
    void setOpacity(float opacity) override { color.a = opacity; }

    // The box around the turned, scaled rectangle.
    Bounds2D worldBounds() const override;
    void draw(Renderer& renderer, const WorldView& view) override;
};

}  // namespace rt
