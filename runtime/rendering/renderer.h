// The frame renderer. Each frame, in this order:
//   1. clear the frame to the clear colour;
//   2. the world as the main camera (Camera::main()) sees it: every active,
//      enabled WorldDrawable (sprites, lines, trails) whose bounds reach the
//      view, back to front by
//        sorting layer (its place in sortingLayers::names()), then
//        sorting order (lower first), then
//        world z (larger z, farther from the camera, first), then
//        the order they became enabled (earlier first);
//      nothing when there is no main camera;
//   3. the overlay drawers (the user-interface canvas), by their order and
//      then the order they were added, each with the frame to itself: the
//      clip is reset before each.
// It runs at the render phase of every Runtime::step (Phase::Render; cameras'
// onPostRender follows) unless made with FrameDriving::OnRequest.
//
// Drawing calls take screen rectangles in pixels with the origin at the
// bottom-left corner and y up, the space of Input and Camera::worldToScreen.
// Rotations are degrees counter-clockwise.
//
// A picture is drawn from the raster of a size band (picture_band.h) chosen
// for its drawn size, stretched over the rectangle; while its size changes
// every frame a band already made stands in (detail/band_choice.h). Whatever
// reaches past the frame is cut to it first, so a frame's work and memory are
// bounded by the screen, whatever the zoom. Pictures drawn one after another
// from the same band go to the device as one batch.
//
// The device (detail/draw_device.h) is the window's SDL renderer, or headless
// a frame in memory (createHeadless) that needs no display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/rendering/picture_band.h"
#include "runtime/rendering/world_view.h"

struct SDL_Renderer;

namespace rt {

class Image;
class Picture;
class RenderTexture;
class Runtime;
class TextLabel;
class TextRasterizer;
struct TextImage;
enum class TextAlignment : std::int32_t;

namespace detail {
class DrawDevice;
class BandChoice;
struct TexturedQuad;
}  // namespace detail

enum class Flip : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

struct DrawStyle {
    Color color{1, 1, 1, 1};  // multiplies the picture; a is the opacity
    float rotation = 0;       // degrees counter-clockwise about the pivot
    Vec2 pivot{0.5f, 0.5f};   // the turning point, as a fraction of the rectangle from its bottom-left corner
    Flip flip = Flip::None;   // mirrored within the rectangle, before turning
};

// A corner of a coloured triangle, in screen pixels.
struct ColorVertex {
    Vec2 position;
    Color color{1, 1, 1, 1};
};

enum class FrameDriving {
    EachStep,   // a frame at the render phase of every Runtime::step
    OnRequest,  // only when renderFrame() is called
};

struct RendererSettings {
    Color clearColor{0, 0, 0, 1};
    FrameDriving frames = FrameDriving::EachStep;
    // With EachStep: asked at each render phase whether to draw then; none: always.
    std::function<bool()> drawsThisStep;
    // Sorting layers read at construction when the resource exists (sorting_layers.h).
    std::string sortingLayers = "Settings/SortingLayers";
    // Headless frame size in pixels; 0: the runtime's screen size.
    int width = 0, height = 0;
};

using OverlayId = std::uint32_t;

// What the latest frame drew.
struct FrameStats {
    int batches = 0;                // calls to the device that drew pictures or images
    int quads = 0;                  // pictures and images drawn
    int shapes = 0;                 // rectangles and triangle lists filled
    int newBands = 0;               // picture bands made for this frame
    std::size_t uploadedBytes = 0;  // pixels sent to device textures
};

class Renderer {
public:
    // SDL's software renderer drawing into a frame in memory.
    static std::unique_ptr<Renderer> createHeadless(Runtime& runtime, RendererSettings settings = {});
    // Over a device the caller made and keeps; it must outlive this renderer,
    // as must the runtime (for every renderer).
    Renderer(Runtime& runtime, SDL_Renderer* device, RendererSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame (see the top of this file). The window backend presents it afterwards.
    void renderFrame();
    std::uint64_t framesRendered() const { return frames_; }
    const FrameStats& lastFrameStats() const { return stats_; }
    // Pictures, images, texts and shapes that the last frame put on screen
    // (the clear does not count; during a frame, those drawn so far).
    std::uint64_t itemsDrawnLastFrame() const { return std::uint64_t(stats_.quads) + std::uint64_t(stats_.shapes); }

    // Device memory held for textures beyond the pictures' rasters (none
    // headless, where rasters are drawn from directly), and its budget.
    std::size_t textureBytes() const;
    void setTextureBudget(std::size_t bytes);

    int width() const { return width_; }  // output pixels
    int height() const { return height_; }
    void setClearColor(Color color) { settings_.clearColor = color; }
    // The main camera's view during this frame's world drawing (and after it).
    const WorldView& worldView() const { return view_; }

    // Overlay drawers run after the world, lower `order` first. The drawer may
    // add and remove drawers; changes apply from the next frame.
    OverlayId addOverlayDrawer(std::function<void(Renderer&)> draw, int order = 0);
    void removeOverlayDrawer(OverlayId id);

    // Drawing (screen pixels, see the top of this file).
    // The picture from the band that suits the rectangle, stretched over it.
    void drawPicture(const Picture& picture, const ScreenRect& rect, const DrawStyle& style = {});
    // An image (a text image, a render texture's image) stretched over the rectangle.
    void drawImage(const Image& image, const ScreenRect& rect, const DrawStyle& style = {});
    void drawTexture(const RenderTexture& texture, const ScreenRect& rect, const DrawStyle& style = {});
    // The label's text laid out in the rectangle by its alignment, wrapped at
    // the rectangle's width if the label wraps, at `scale` screen pixels per
    // label pixel (the canvas scale). The colour multiplies the label's colour.
    void drawText(const TextLabel& label, const ScreenRect& rect, const DrawStyle& style = {}, float scale = 1);
    // A text image already made (TextRasterizer), placed in the rectangle.
    void drawTextImage(const TextImage& text, TextAlignment alignment, const ScreenRect& rect,
                       const DrawStyle& style = {});
    // A plain rectangle in the style's colour.
    void fillRect(const ScreenRect& rect, const DrawStyle& style = {});
    // Coloured triangles: each three indices make one; colours blend across.
    void drawTriangles(std::span<const ColorVertex> vertices, std::span<const int> indices);

    // Drawing is clipped to the intersection of the pushed rectangles.
    void pushClip(const ScreenRect& rect);
    void popClip();

    // The text rasteriser and its cache (text_rasterizer.h).
    TextRasterizer& text() { return *text_; }

    // The current frame's pixels, opaque as the screen shows them.
    Image readFrame() const;
    // The current frame as a PNG file (folders made as needed); false, with an
    // error, when it cannot be written.
    bool saveScreenshot(const std::filesystem::path& file) const;

private:
    struct Overlay {
        OverlayId id;
        int order;
        std::function<void(Renderer&)> draw;
    };

    Renderer(Runtime& runtime, std::unique_ptr<detail::DrawDevice> device, RendererSettings settings);
    void drawWorld();
    void drawOverlays();
    void applyClip();
    bool clippedAway() const;
    detail::TexturedQuad quadFor(const ScreenRect& rect, const DrawStyle& style, float texelsWide,
                                 float texelsHigh) const;
    void flushBatch();

    std::unique_ptr<detail::DrawDevice> device_;
    RendererSettings settings_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<detail::BandChoice> bands_;
    std::unique_ptr<TextRasterizer> text_;
    WorldView view_;
    std::vector<Overlay> overlays_;
    OverlayId nextOverlay_ = 1;
    std::vector<ScreenRect> clips_;
    std::uint64_t frames_ = 0;
    FrameStats stats_;
    // Consecutive pictures of one band wait here to go to the device together.
    std::shared_ptr<const Picture> batchPicture_;
    PictureBand batchBand_;
    std::shared_ptr<const Image> batchRaster_;  // the band's raster, when it was cached
    std::vector<detail::TexturedQuad> batch_;
    std::vector<PictureBand> readyBands_;  // reused from picture to picture
    Runtime& runtime_;                     // outlives the renderer
    std::uint64_t system_ = 0;             // its render-phase system, while it draws each step
};

}  // namespace rt
