/*
 * Draws frames onto a device: the main camera's world in sorted order, then the overlays on top.
 * Rectangles come in as screen pixels with y up and are turned to the device's y-down rows just
 * before they are handed over. Consecutive draws of one picture at one band gather in a batch;
 * images, shapes and clip changes send that batch first, so things land in the order they were
 * asked for. The batch, the clip stack and the frame's size are shared by the drawing methods, and
 * renderFrame sets them up and settles them in a fixed order.
 */
#include "runtime/rendering/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/rendering/detail/band_choice.h"
#include "runtime/rendering/detail/drawable_list.h"
#include "runtime/rendering/detail/sdl_device.h"
#include "runtime/rendering/detail/software_device.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/png_file.h"
#include "runtime/rendering/render_texture.h"
#include "runtime/rendering/sorting_layers.h"
#include "runtime/rendering/text_rasterizer.h"
#include "runtime/rendering/world_drawable.h"
#include "runtime/runtime.h"
#include "runtime/ui/text_label.h"

namespace rt {

namespace {

// Text images of destroyed labels are forgotten this often, in frames.
constexpr std::uint64_t kTextSweepFrames = 600;

Uint8 colorByte(float v) { return Uint8(std::lround(clamp01(v) * 255.0f)); }

int roundToInt(float v) { return int(std::lround(v)); }

// Degrees in [0, 360).
float normalizedDegrees(float degrees)
{
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float, which would fall outside
    // the range.
    return d >= 360.0f ? 0.0f : d;
}

bool nearlyDegrees(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// cos and sin of a turn in degrees, exact for quarter turns so that turned
// sprites still cover whole pixels.
Vec2 unitTurn(float degrees)
{
    // Expects degrees already in [0, 360): 270 gives exactly {0, -1}, while -90 would miss this
    // test and go through cos and sin.
    for (int quarter = 1; quarter < 4; ++quarter)
        if (nearlyDegrees(degrees, float(quarter * 90)))
            return quarter == 1 ? Vec2{0, 1} : quarter == 2 ? Vec2{-1, 0} : Vec2{0, -1};
    const float radians = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// A picture shown for the first time while its band is made in the
// background is drawn from a band small enough to make at once.
PictureBand previewOf(const Picture& picture, PictureBand band)
{
    constexpr long kPreviewPixels = 128L * 1024;
    // Lowers both band steps by two until the raster holds at most 131072 pixels, giving up after
    // eight rounds with whatever it has reached. A band that already fits comes back unchanged,
    // which drawPicture takes as a sign to use it directly.
    for (int i = 0; i < 8; ++i) {
        const BandPixels size = bands::pixelsOf(picture.pixelSize(), band);
        if (long(size.width) * long(size.height) <= kPreviewPixels) break;
        band = {std::int16_t(band.x - 2), std::int16_t(band.y - 2)};
    }
    return band;
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

std::unique_ptr<Renderer> Renderer::createHeadless(Runtime& runtime, RendererSettings settings)
{
    const int width = settings.width > 0 ? settings.width : runtime.screenWidth();
    const int height = settings.height > 0 ? settings.height : runtime.screenHeight();
    return std::unique_ptr<Renderer>(
        new Renderer(runtime, std::make_unique<detail::SoftwareDevice>(width, height), std::move(settings)));
}

namespace {
// SDL's software renderer only shows the frame the canvas drew.
std::unique_ptr<detail::DrawDevice> deviceOver(SDL_Renderer* device)
{
    // When the info cannot be read, the SDL device is used.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        return std::make_unique<detail::SoftwareDevice>(device);
    return std::make_unique<detail::SdlDevice>(device);
}
}  // namespace

Renderer::Renderer(Runtime& runtime, SDL_Renderer* device, RendererSettings settings)
    : Renderer(runtime, deviceOver(device), std::move(settings))
{
}

Renderer::Renderer(Runtime& runtime, std::unique_ptr<detail::DrawDevice> device, RendererSettings settings)
    : device_(std::move(device)),
      settings_(std::move(settings)),
      width_(device_->width()),
      height_(device_->height()),
      bands_(std::make_unique<detail::BandChoice>()),
      text_(std::make_unique<TextRasterizer>()),
      runtime_(runtime)
{
    if (!settings_.sortingLayers.empty()) sortingLayers::load(settings_.sortingLayers);
    // The system's callback holds this renderer by address, which is why the destructor removes
    // it. With no drawsThisStep set, each step draws.
    if (settings_.frames == FrameDriving::EachStep) {
        system_ = runtime.addSystem(Phase::Render, [this](float) {
            if (!settings_.drawsThisStep || settings_.drawsThisStep()) renderFrame();
        });
    }
}

Renderer::~Renderer()
{
    // Stopped first, so no step can call into a renderer that is being taken apart; then the
    // batch's holds and the text images go, and the device after them.
    if (system_) runtime_.removeSystem(system_);
    batchPicture_.reset();
    batchRaster_.reset();
    text_.reset();
    device_.reset();
}

void Renderer::renderFrame()
{
    ++frames_;
    stats_ = {};
    pictures::markFrameDrawn(std::max(device_->width(), device_->height()));
    bands_->beginFrame(frames_);
    const Color c = settings_.clearColor;
    device_->beginFrame({colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)});
    // Read again once the frame has begun, as the device's size may differ from the last frame's;
    // the y flips and clips below depend on it.
    width_ = device_->width();
    height_ = device_->height();
    clips_.clear();
    drawWorld();
    // The last world batch must go out before drawOverlays resets the clip.
    flushBatch();
    drawOverlays();
    clips_.clear();
    device_->endFrame();
    stats_.newBands = bands_->madeThisFrame();
    stats_.uploadedBytes = device_->uploadedBytes();
    if (frames_ % kTextSweepFrames == 0) text_->releaseUnused();
}

std::size_t Renderer::textureBytes() const { return device_->textureBytes(); }

void Renderer::setTextureBudget(std::size_t bytes) { device_->setTextureBudget(bytes); }

void Renderer::drawWorld()
{
    const Camera* camera = Camera::main(runtime_);
    // Without a camera the world is skipped and the view emptied, but overlays still draw.
    if (!camera) {
        view_ = {};
        return;
    }
    view_ = WorldView(*camera, width_, height_);
    // The sort keys are gathered once per drawable, so comparisons need no layer lookups.
    struct Item {
        WorldDrawable* drawable;
        int layer;
        int order;
        float z;
        std::uint64_t serial;
    };
    std::vector<Item> items;
    SortingLayerList& sortingLayers = runtime_.service<SortingLayerList>();
    for (WorldDrawable* d : runtime_.service<detail::DrawableList>().live()) {
        if (!d->isActiveAndEnabled()) continue;
        items.push_back(
            {d, sortingLayers.order(d->sortingLayer), d->sortingOrder, d->object().position().z, d->enableSerial()});
    }
    // Later items cover earlier ones. Within a layer and order the larger z goes first, so z 2
    // ends up over z 5. The serial settles full ties, because std::sort may otherwise swap equal
    // items from one frame to the next.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    const ScreenRect screen = view_.screen();
    for (const Item& item : items) {
        const ScreenRect bounds = view_.toScreen(item.drawable->worldBounds());
        // Culling trusts worldBounds: a drawable that paints outside its bounds vanishes as soon
        // as the bounds leave the screen.
        if (bounds.overlaps(screen)) item.drawable->draw(*this, view_);
    }
}

void Renderer::drawOverlays()
{
    // A copy: drawers may add or remove drawers.
    const std::vector<Overlay> overlays = overlays_;
    // Each drawer starts with no clip, so one left pushed by a drawer does not reach the next.
    // Because of the copy, a drawer removed meanwhile still runs this frame and one added waits
    // for the next.
    for (const Overlay& overlay : overlays) {
        clips_.clear();
        applyClip();
        overlay.draw(*this);
        flushBatch();
    }
}

OverlayId Renderer::addOverlayDrawer(std::function<void(Renderer&)> draw, int order)
{
    const OverlayId id = nextOverlay_++;
    // upper_bound puts a new drawer after those of equal order, so it draws later and on top of
    // them.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& existing) { return o < existing.order; });
    overlays_.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void Renderer::removeOverlayDrawer(OverlayId id)
{
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// Queues a quad instead of drawing it: picks the band to sample, opens a new batch if picture or
// band changed, and leaves the device call to flushBatch. The picture must be owned by a
// shared_ptr, since the batch keeps it alive through shared_from_this.
void Renderer::drawPicture(const Picture& picture, const ScreenRect& rect, const DrawStyle& style)
{
    // The negated comparisons turn away NaN sizes too, along with anything under half a pixel.
    if (clippedAway() || !(style.color.a > 0) || !(rect.width >= 0.5f) || !(rect.height >= 0.5f)) return;
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
        return;
    const PictureBand wanted =
        bands::forDrawnSize(picture.pixelSize(), {rect.width, rect.height}, std::max(width_, height_));
    PictureBand band = wanted;
    // A repeat of the open batch's picture at the same band skips the choice and the query for
    // ready bands.
    const bool continuesBatch = batchPicture_.get() == &picture && batchBand_ == wanted;
    if (!continuesBatch) {
        readyBands_.clear();
        device_->readyBands(picture, readyBands_);
        const detail::BandPick pick = bands_->choose(picture.serial(), wanted, readyBands_);
        band = pick.band;
        const bool ready = std::find(readyBands_.begin(), readyBands_.end(), pick.band) != readyBands_.end();
        if (!ready && pictures::backgroundRasters()) {
            // Made elsewhere; meanwhile a ready band, or else a quick small one, stands in.
            const PictureBand standIn = pick.standIn ? *pick.standIn : previewOf(picture, pick.band);
            // Equal bands mean the picked one is small enough to make at once, so nothing is
            // requested in the background and it is drawn as it is.
            if (!(standIn == pick.band)) {
                picture.requestRaster(pick.band);
                band = standIn;
            }
        }
    }
    if (batchPicture_.get() != &picture || !(batchBand_ == band)) {
        flushBatch();
        batchPicture_ = picture.shared_from_this();
        batchBand_ = band;
        // Held until the batch is drawn: making other bands meanwhile may push it out of the cache.
        if (picture.hasRaster(band)) batchRaster_ = picture.raster(band);
    }
    const BandPixels texels = bands::pixelsOf(picture.pixelSize(), band);
    batch_.push_back(quadFor(rect, style, float(texels.width), float(texels.height)));
}

// Must run before anything else draws or the clip changes, as the waiting quads belong beneath the
// new drawing and under the old clip. Letting go of the picture ends the batch, so the next
// drawPicture opens a fresh one.
void Renderer::flushBatch()
{
    if (batch_.empty()) return;
    // The image is null when the picture had no raster of this band as the batch opened; the
    // device then has only the picture and band to go by.
    device_->drawQuads({.picture = batchPicture_.get(), .band = batchBand_, .image = batchRaster_.get()}, batch_);
    ++stats_.batches;
    stats_.quads += int(batch_.size());
    batch_.clear();
    batchPicture_.reset();
    batchRaster_.reset();
}

void Renderer::drawTexture(const RenderTexture& texture, const ScreenRect& rect, const DrawStyle& style)
{
    drawImage(texture.image(), rect, style);
}

void Renderer::drawImage(const Image& image, const ScreenRect& rect, const DrawStyle& style)
{
    if (image.empty() || clippedAway() || !(style.color.a > 0) || !(rect.width >= 0.5f) || !(rect.height >= 0.5f))
        return;
    // Images are not batched, so pictures queued earlier have to be drawn first to stay beneath.
    flushBatch();
    const detail::TexturedQuad quad = quadFor(rect, style, float(image.width()), float(image.height()));
    if (device_->drawQuads({.image = &image}, {&quad, 1})) {
        ++stats_.batches;
        ++stats_.quads;
    }
}

// Works out where three source corners land, which fixes the quad: snap to whole pixels, flip,
// turn, then y down. A 64 x 64 source in a rectangle at (10.4, 20.6) measuring 64.005 x 64 is
// placed at (10, 21) and exactly 64 x 64.
detail::TexturedQuad Renderer::quadFor(const ScreenRect& drawn, const DrawStyle& style, float texelsWide,
                                       float texelsHigh) const
{
    const float angle = normalizedDegrees(style.rotation);
    ScreenRect rect = drawn;
    // Drawn at its own size without a turn, a picture lands on whole pixels
    // and exactly its size: texel for pixel, as sharp as it was made and the
    // cheapest to copy.
    if (nearlyDegrees(angle, 0) && std::fabs(rect.width - texelsWide) < 0.01f &&
        std::fabs(rect.height - texelsHigh) < 0.01f)
        rect = {std::round(rect.x), std::round(rect.y), texelsWide, texelsHigh};
    // Corners y up: where the source's top-left, top-right and bottom-left land.
    Vec2 topLeft{rect.x, rect.y + rect.height}, topRight{rect.x + rect.width, rect.y + rect.height};
    Vec2 bottomLeft{rect.x, rect.y};
    // Not part of the result, but a vertical flip moves it into topRight.
    Vec2 bottomRight{rect.x + rect.width, rect.y};
    // Flipping swaps where the corners land and leaves the source size alone. Coming before the
    // turn, it mirrors the picture along its own axes and does not reverse the direction of
    // rotation.
    if (int(style.flip) & int(Flip::Horizontal)) {
        std::swap(topLeft, topRight);
        std::swap(bottomLeft, bottomRight);
    }
    if (int(style.flip) & int(Flip::Vertical)) {
        std::swap(topLeft, bottomLeft);
        std::swap(topRight, bottomRight);
    }
    if (!nearlyDegrees(angle, 0)) {
        // The pivot is a fraction of the rectangle from its bottom-left, so {0.5, 0.5} turns about
        // the middle. Positive angles turn counterclockwise on screen, since y still points up
        // here.
        const Vec2 pivot{rect.x + style.pivot.x * rect.width, rect.y + style.pivot.y * rect.height};
        const Vec2 turn = unitTurn(angle);
        for (Vec2* p : {&topLeft, &topRight, &bottomLeft}) {
            const Vec2 d = *p - pivot;
            *p = pivot + Vec2{d.x * turn.x - d.y * turn.y, d.x * turn.y + d.y * turn.x};
        }
    }
    // From y up to y down: in a frame 720 high, a corner at 700 lands at 20.
    const float h = float(height_);
    const Color c = style.color;
    return {.topLeft = {topLeft.x, h - topLeft.y},
            .topRight = {topRight.x, h - topRight.y},
            .bottomLeft = {bottomLeft.x, h - bottomLeft.y},
            .srcW = texelsWide,
            .srcH = texelsHigh,
            .tint = {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)}};
}

void Renderer::drawText(const TextLabel& label, const ScreenRect& rect, const DrawStyle& style, float scale)
{
    if (clippedAway() || style.color.a <= 0) return;
    // The rectangle's width limits the lines only when the label wraps; otherwise 0 is passed.
    const TextImage text = text_->rasterize(label, {label.wrap() ? rect.width : 0.0f, scale});
    drawTextImage(text, label.alignment(), rect, style);
}

void Renderer::drawTextImage(const TextImage& text, TextAlignment alignment, const ScreenRect& rect,
                             const DrawStyle& style)
{
    if (!text.image) return;
    const Vec2 size = text.size();
    // The alignment counts row by row from the top left: 5 gives column 2 and row 1, which is
    // right and middle.
    const int column = int(alignment) % 3;  // left, centre, right
    const int row = int(alignment) / 3;     // top, middle, bottom
    const float x = rect.x + (column == 0 ? 0 : column == 1 ? (rect.width - size.x) / 2 : rect.width - size.x);
    const float y = rect.y + (row == 0 ? rect.height - size.y : row == 1 ? (rect.height - size.y) / 2 : 0);
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    const ScreenRect placed{std::round(x), std::round(y), size.x, size.y};
    const Vec2 turn{rect.x + style.pivot.x * rect.width, rect.y + style.pivot.y * rect.height};
    DrawStyle s = style;
    s.color = times(text.tint, style.color);
    // The text turns about the pivot of the whole rectangle, so that point is restated as a
    // fraction of the smaller text image. It may lie outside 0 to 1: with a rectangle 200 wide,
    // pivot 0.5 and text 50 wide at its left edge, it is 100 / 50 = 2.
    s.pivot = {(turn.x - placed.x) / size.x, (turn.y - placed.y) / size.y};
    drawImage(*text.image, placed, s);
}

void Renderer::fillRect(const ScreenRect& rect, const DrawStyle& style)
{
    if (!(rect.width > 0) || !(rect.height > 0) || !(style.color.a > 0) || clippedAway()) return;
    flushBatch();
    const Color c = style.color;
    if (nearlyDegrees(normalizedDegrees(style.rotation), 0)) {
        // Position and size are rounded separately, so an unturned bar keeps its thickness in
        // pixels wherever it moves. In a frame 720 high, y 100 with height 50 gives top 570 and
        // bottom 620.
        const int left = roundToInt(rect.x), top = roundToInt(float(height_) - rect.y - rect.height);
        device_->fillRect({left, top, left + roundToInt(rect.width), top + roundToInt(rect.height)},
                          {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)});
        ++stats_.shapes;
        return;
    }
    const Vec2 turn = unitTurn(normalizedDegrees(style.rotation));
    const Vec2 pivot{rect.x + style.pivot.x * rect.width, rect.y + style.pivot.y * rect.height};
    ColorVertex corners[4];
    // Corners run round the rectangle from the bottom-left, so the indices below split it along
    // the diagonal from corner 0 to corner 2.
    const Vec2 offsets[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = Vec2{rect.x + offsets[i].x * rect.width, rect.y + offsets[i].y * rect.height} - pivot;
        corners[i] = {pivot + Vec2{p.x * turn.x - p.y * turn.y, p.x * turn.y + p.y * turn.x}, style.color};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // drawTriangles turns y over and counts the shape, so neither is done here.
    drawTriangles(corners, indices);
}

void Renderer::drawTriangles(std::span<const ColorVertex> vertices, std::span<const int> indices)
{
    if (vertices.empty() || indices.size() < 3 || clippedAway()) return;
    flushBatch();
    std::vector<detail::ShadedVertex> converted;
    converted.reserve(vertices.size());
    for (const ColorVertex& v : vertices)
        converted.push_back({{v.position.x, float(height_) - v.position.y},
                             {colorByte(v.color.r), colorByte(v.color.g), colorByte(v.color.b), colorByte(v.color.a)}});
    // A trailing incomplete triangle is dropped: 8 indices become 6.
    device_->fillTriangles(converted, indices.first(indices.size() / 3 * 3));
    ++stats_.shapes;
}

void Renderer::pushClip(const ScreenRect& rect)
{
    // A nested clip can only narrow the one around it: 80 to 150 inside 0 to 100 leaves 80 to 100.
    // Clips that do not meet get size 0 instead of a negative one, and hide what is drawn until
    // popped.
    ScreenRect clip = rect;
    if (!clips_.empty()) {
        const ScreenRect& top = clips_.back();
        const float x0 = std::max(clip.x, top.x), y0 = std::max(clip.y, top.y);
        const float x1 = std::min(clip.x + clip.width, top.x + top.width);
        const float y1 = std::min(clip.y + clip.height, top.y + top.height);
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // The waiting quads were queued under the old clip and must be drawn with it.
    flushBatch();
    clips_.push_back(clip);
    applyClip();
}

void Renderer::popClip()
{
    if (clips_.empty()) {
        log::error("Renderer: popClip without a pushClip");
        return;
    }
    flushBatch();
    clips_.pop_back();
    applyClip();
}

// Judged after rounding, so a clip 0.4 pixels wide already hides everything.
bool Renderer::clippedAway() const
{
    return !clips_.empty() && (roundToInt(clips_.back().width) <= 0 || roundToInt(clips_.back().height) <= 0);
}

void Renderer::applyClip()
{
    // An empty clip is not passed on: the device is left unclipped, and the drawing methods have
    // to ask clippedAway themselves. A new one that skips that check would paint over the whole
    // frame.
    if (clips_.empty() || clippedAway()) {
        device_->setClip(std::nullopt);
        return;
    }
    const ScreenRect& c = clips_.back();
    // Edges are rounded here, not sizes as in fillRect, so neighbouring clips that share an edge
    // at 10.4 both put it at 10, with no gap or overlap.
    const int left = roundToInt(c.x), right = roundToInt(c.x + c.width);
    const int top = roundToInt(float(height_) - c.y - c.height), bottom = roundToInt(float(height_) - c.y);
    device_->setClip(detail::PixelBox{left, top, right, bottom});
}

Image Renderer::readFrame() const
{
    Image frame = device_->frame();
    // Blending leaves the frame's alpha below opaque where nothing opaque was
    // drawn; the screen shows every pixel opaque.
    for (std::uint32_t& p : frame.pixels()) p |= 0xFF000000u;
    frame.markChanged();
    return frame;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) const
{
    std::error_code error;
    // A failure to make the folder is not reported here; savePng then cannot write the file, logs
    // the error and returns false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Writing with opaque alpha gives the same picture as readFrame without changing the frame's
    // pixels first.
    return savePng(device_->frame(), file, PngAlpha::Opaque);
}

}  // namespace rt
