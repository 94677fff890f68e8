// The scratch-off reveal, on the camera object that renders the mask. The mask
// is a render texture that starts clear black; a touch inside the picture
// stamps the eraser's picture into it in white, along the finger's way, and at the same place rubs the
// covering layer (Dust) away, so that what the mask has lost the child sees
// gone. When the finger lifts, the mask is tested: with few enough black
// pixels left, the eraser game around it is over.
//
// The black pixels are counted as the stamps land (only the pixels a stamp
// covers are looked at), so a frame's test costs nothing more whatever the
// mask's size; the count is always that of a walk over every pixel.
#pragma once

#include <cstdint>
#include <optional>

#include "games/reveal/mask_completion.h"
#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/render_texture.h"

namespace rt {
class Camera;
class Image;
class SpriteRenderer;
}  // namespace rt

class MaskCamera : public rt::Component {
public:
    rt::Ref<rt::Camera> mainCamera;         // set on the first frame: turns touches into world points
    rt::Ref<rt::SpriteRenderer> Dust;       // the covering layer; its bounds map world points onto the mask
    rt::RenderTextureRef renderTexture;     // the mask
    float gameOverTolerance = 1;            // factor on the black pixels that may remain
    rt::Vec2 imageSize;                     // the mask's coordinate space, in mask pixels
    rt::Ref<rt::SpriteRenderer> mainImage;  // the picture; touches outside it do not erase
    rt::PictureRef EraserMaterial;          // the stamp, at its own pixel size when imageSize is the mask's

    // The largest number of black mask pixels at which the game counts as finished.
    double pixelsToBeLeft() const { return completion_.pixelsToBeLeft; }
    bool gameIsOver() const { return gameIsOver_; }
    // Black pixels of the mask now, as counted while the stamps landed.
    std::int64_t blackPixels() const { return blackPixels_; }
    // The completion test: no more than pixelsToBeLeft black pixels.
    bool isFinished() const { return completion_.finished(blackPixels_); }
    // The covering layer as the child sees it (Dust's texture), once the first frame has made it.
    const rt::RenderTextureRef& cover() const { return cover_; }

    void onStart() override;
    void onUpdate() override;
    void onPostRender() override;
    static void registerType();

private:
    void eraseAt(rt::Vec2 world);
    void cutHole(rt::Vec2 at, rt::Vec2 size);
    void cutStroke(rt::Vec2 from, rt::Vec2 to);
    void makeCover();
    void reportGameOver();

    bool ready_ = false;  // started with everything it needs
    bool firstFrame_ = false;
    rt::Vec2 screenMin_, screenSize_;  // the world rectangle of Dust
    MaskCompletion completion_;
    bool gameIsOver_ = false;
    bool grab_ = false;
    std::optional<rt::Vec2> newHolePosition_;
    std::optional<rt::Vec2> lastHolePosition_;  // of this stroke, in mask coordinates
    bool strokeEnds_ = false;
    std::int64_t blackPixels_ = 0;
    rt::RenderTextureRef cover_;
    std::shared_ptr<const rt::Image> stamp_;  // the eraser at the size it lands
};
