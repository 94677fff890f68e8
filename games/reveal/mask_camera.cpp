#include "games/reveal/mask_camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_manager.h"
#include "games/reveal/eraser_game.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/bounds2d.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

void MaskCamera::registerType()
{
    rt::TypeBuilder<MaskCamera>("MaskCamera")
        .field("Dust", &MaskCamera::Dust)
        .field("renderTexture", &MaskCamera::renderTexture)
        .field("gameOverTolerance", &MaskCamera::gameOverTolerance, rt::fields::Range{0, 1000})
        .field("imageSize", &MaskCamera::imageSize)
        .field("mainImage", &MaskCamera::mainImage)
        .field("EraserMaterial", &MaskCamera::EraserMaterial);
}

void MaskCamera::onStart()
{
    firstFrame_ = true;
    mainCamera = rt::Camera::main();
    const std::string where = "MaskCamera on " + object().name();
    rt::SpriteRenderer* dust = Dust.get();
    std::string missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    need(dust != nullptr, "Dust");
    need(mainImage.get() != nullptr, "mainImage");
    need(renderTexture && renderTexture->width() > 0, "renderTexture");
    need(EraserMaterial != nullptr, "EraserMaterial");
    if (!missing.empty()) {
        rt::log::error(where + " has no " + missing + "; nothing will be erased");
        return;
    }
    const rt::Bounds2D bounds = dust->worldBounds();
    screenMin_ = bounds.min;
    screenSize_ = bounds.size();
    if (!(screenSize_.x > 0) || !(screenSize_.y > 0)) {
        rt::log::error(where + ": Dust has no size on the screen; nothing will be erased");
        return;
    }
    const int w = renderTexture->width(), h = renderTexture->height();
    if (!(imageSize.x > 0) || !(imageSize.y > 0)) {
        rt::log::warning(where + ": no imageSize; the mask's own " + sizeText(w, h) + " pixels are used");
        imageSize = {float(w), float(h)};
    }
    completion_ = MaskCompletion::forMask(w, h, gameOverTolerance);
    // A mask smaller than the erasable area could never be finished: the child would rub for ever.
    if (completion_.tooSmall)
        rt::log::warning(where + ": the mask of " + sizeText(w, h) +
                         " pixels is smaller than the erasable area; it is finished when nothing black is left");
    blackPixels_ = renderTexture->countBlackPixels();
    makeCover();
    ready_ = true;
}

// The cover as a texture of the mask's size, which each stamp rubs too; a Dust
// that already shows a texture is the content's own and is left alone.
void MaskCamera::makeCover()
{
    rt::SpriteRenderer& dust = *Dust.get();
    if (dust.texture || !dust.picture) {
        cover_ = dust.texture;
        return;
    }
    cover_ = std::make_shared<rt::RenderTexture>(renderTexture->width(), renderTexture->height());
    cover_->draw(*dust.picture, {0, 0, float(cover_->width()), float(cover_->height())});
    dust.size = dust.drawnSize();
    dust.texture = cover_;
}

void MaskCamera::onUpdate()
{
    const rt::Input& input = rt::runtime().input();
    if (!ready_ || input.touchCount() == 0) return;
    // The instructions and the pause panel lie over the picture: a touch on them rubs nothing.
    if (AppManager::gameInPause) return;
    const rt::Touch& touch = input.touch(0);
    rt::Camera* camera = mainCamera.get();
    if (!camera) return;
    const rt::Vec3 world = camera->screenToWorld({touch.position.x, touch.position.y, 0});
    switch (touch.phase) {
    case rt::TouchPhase::Began:
        lastHolePosition_.reset();
        eraseAt(world.xy());
        break;
    case rt::TouchPhase::Moved: eraseAt(world.xy()); break;
    case rt::TouchPhase::Ended:
    case rt::TouchPhase::Cancelled:
        eraseAt(world.xy());
        strokeEnds_ = true;
        grab_ = !gameIsOver_;
        break;
    case rt::TouchPhase::Stationary: break;
    }
}

void MaskCamera::eraseAt(rt::Vec2 world)
{
    const rt::SpriteRenderer* picture = mainImage.get();
    if (!picture) return;
    const rt::Bounds2D inside = picture->worldBounds();
    if (world.x < inside.min.x || world.x > inside.max.x || world.y < inside.min.y || world.y > inside.max.y) return;
    // The latest place of a frame; the stroke from the place before is filled in after drawing.
    newHolePosition_ = rt::Vec2{imageSize.x * (world.x - screenMin_.x) / screenSize_.x,
                                imageSize.y * (world.y - screenMin_.y) / screenSize_.y};
}

void MaskCamera::onPostRender()
{
    if (!ready_) return;
    if (firstFrame_) {
        // Before any stamp, even one waiting in this very frame.
        firstFrame_ = false;
        renderTexture->clear({0, 0, 0, 0});
        blackPixels_ = renderTexture->countBlackPixels();
    }
    if (newHolePosition_) {
        if (lastHolePosition_)
            cutStroke(*lastHolePosition_, *newHolePosition_);
        else
            cutHole(*newHolePosition_, imageSize);
        lastHolePosition_ = newHolePosition_;
        newHolePosition_.reset();
    }
    if (strokeEnds_) {
        strokeEnds_ = false;
        lastHolePosition_.reset();
    }
    if (!grab_ || gameIsOver_) return;
    grab_ = isFinished();
    // For scripts and authors: how near the end the child is.
    rt::log::info("Mask test: " + std::to_string(blackPixels_) + " black pixels left, " +
                  std::to_string(std::int64_t(completion_.pixelsToBeLeft)) + " or fewer finish");
    if (grab_) reportGameOver();
}

// A fast finger moves far between two frames: stamps a quarter of the eraser
// apart along the way leave a line, not a row of dots. A jump across the whole
// picture in one frame takes at most kMostStampsAFrame of them.
void MaskCamera::cutStroke(rt::Vec2 from, rt::Vec2 to)
{
    constexpr int kMostStampsAFrame = 64;
    const rt::Vec2 eraser = EraserMaterial->pixelSize();
    const float spacing = 0.25f * std::min(eraser.x, eraser.y);
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int stamps = spacing > 0 ? std::clamp(int(std::ceil(length / spacing)), 1, kMostStampsAFrame) : 1;
    for (int i = 1; i <= stamps; ++i) {
        const float t = float(i) / float(stamps);
        cutHole({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, imageSize);
    }
}

// `at` and `size` in mask coordinates; the stamp is centred on `at` and keeps
// the eraser's pixel size when `size` is the mask's. It lands on whole mask
// pixels, from a raster of exactly its size, so that each pixel is a copy and
// not a blend of four (half a pixel of place nobody sees; the time a phone needs).
void MaskCamera::cutHole(rt::Vec2 at, rt::Vec2 size)
{
    const rt::Vec2 eraser = EraserMaterial->pixelSize();
    const float w = float(renderTexture->width()), h = float(renderTexture->height());
    const rt::TextureRect where{std::round(w * (at.x - eraser.x * 0.5f) / size.x),
                                std::round(h * (at.y - eraser.y * 0.5f) / size.y), std::round(w * eraser.x / size.x),
                                std::round(h * eraser.y / size.y)};
    const int stampWidth = int(where.width), stampHeight = int(where.height);
    if (stampWidth < 1 || stampHeight < 1) return;
    if (!stamp_ || stamp_->width() != stampWidth || stamp_->height() != stampHeight) {
        stamp_.reset();
        const std::shared_ptr<const rt::Image> raster = EraserMaterial->image(stampWidth, stampHeight);
        if (!raster) return;
        rt::RenderTexture exact(stampWidth, stampHeight);
        exact.draw(*raster, {0, 0, where.width, where.height});
        stamp_ = std::make_shared<rt::Image>(exact.image());
    }
    const rt::PixelBox box = renderTexture->pixelsUnder(where);
    const std::int64_t before = renderTexture->countBlackPixels(box);
    renderTexture->draw(*stamp_, where);
    blackPixels_ += renderTexture->countBlackPixels(box) - before;
    if (cover_ && cover_ != renderTexture) cover_->draw(*stamp_, where, {.blend = rt::StampBlend::Erase});
}

void MaskCamera::reportGameOver()
{
    rt::log::warning("GAME OVER!!!!");
    gameIsOver_ = true;
    grab_ = false;
    if (auto* game = object().getComponentInParent<eraserGame>())
        game->gameOver();
    else
        rt::log::error("MaskCamera on " + object().name() + " is finished but has no eraserGame around it");
}
