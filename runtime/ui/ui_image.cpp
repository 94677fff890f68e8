/*
 * Finds an image's picture lazily from its path and fits it into the element's rectangle. Setting
 * a path only records it, and picture() loads it when next asked; a picture handed over ready is
 * stored as already loaded.
 */
#include "runtime/ui/ui_image.h"

#include "runtime/rendering/picture.h"

namespace rt {

void UiImage::setPicture(std::string resourcePath) { picturePath_ = std::move(resourcePath); }

void UiImage::setPicture(std::shared_ptr<const Picture> picture)
{
    picturePath_ = picture ? picture->path() : std::string();
    picture_ = std::move(picture);
    loadedPath_ = picturePath_;
    loadTried_ = true;
}

const std::shared_ptr<const Picture>& UiImage::picture() const
{
    if (!loadTried_ || loadedPath_ != picturePath_) {
        // Noted before loading, so a failed load is not tried again until the path changes.
        loadTried_ = true;
        loadedPath_ = picturePath_;
        picture_ = picturePath_.empty() || picturePath_ == "none" ? nullptr : pictures::load(picturePath_);
    }
    return picture_;
}

Rect UiImage::drawnRect(const Rect& elementRect) const
{
    if (!preserveAspect || elementRect.empty()) return elementRect;
    const Picture* p = picture().get();
    if (!p || p->pixelSize().x <= 0 || p->pixelSize().y <= 0) return elementRect;
    const float pictureAspect = p->pixelSize().x / p->pixelSize().y;
    Vec2 size = elementRect.size();
    // A square picture in a 200 by 100 rectangle: 2 > 1, so the width shrinks to 100.
    if (size.x / size.y > pictureAspect)
        size.x = size.y * pictureAspect;
    else
        size.y = size.x / pictureAspect;
    const Vec2 c = elementRect.center();
    return {{c.x - size.x * 0.5f, c.y - size.y * 0.5f}, {c.x + size.x * 0.5f, c.y + size.y * 0.5f}};
}

}  // namespace rt
