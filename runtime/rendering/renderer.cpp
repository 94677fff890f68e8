#include "runtime/rendering/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/rendering/detail/drawable_list.h"
#include "runtime/rendering/detail/texture_cache.h"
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
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

bool nearlyDegrees(float a, float b) { return std::fabs(a - b) < 1e-3f; }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

std::unique_ptr<Renderer> Renderer::createHeadless(Runtime& runtime, RendererSettings settings)
{
    const int width = settings.width > 0 ? settings.width : runtime.screenWidth();
    const int height = settings.height > 0 ? settings.height : runtime.screenHeight();
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* device = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!device) {
        log::error("Renderer: no headless frame of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels (" + SDL_GetError() + ")");
        if (frame) SDL_FreeSurface(frame);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(runtime, device, frame, std::move(settings)));
}

Renderer::Renderer(Runtime& runtime, SDL_Renderer* device, RendererSettings settings)
    : Renderer(runtime, device, nullptr, std::move(settings))
{
}

Renderer::Renderer(Runtime& runtime, SDL_Renderer* device, SDL_Surface* ownedFrame, RendererSettings settings)
    : device_(device),
      ownedFrame_(ownedFrame),
      settings_(std::move(settings)),
      textures_(std::make_unique<detail::TextureCache>(device)),
      text_(std::make_unique<TextRasterizer>()),
      self_(std::make_shared<Renderer*>(this))
{
    SDL_GetRendererOutputSize(device_, &width_, &height_);
    SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_BLEND);
    if (!settings_.sortingLayers.empty()) sortingLayers::load(settings_.sortingLayers);
    if (settings_.frames == FrameDriving::EachStep) {
        // NOTE: the runtime keeps its systems for its whole life; this one goes
        // quiet once the renderer is gone.
        std::weak_ptr<Renderer*> self = self_;
        runtime.addSystem(Phase::Render, [self](float) {
            if (std::shared_ptr<Renderer*> renderer = self.lock()) (*renderer)->renderFrame();
        });
    }
}

Renderer::~Renderer()
{
    self_.reset();
    textures_.reset();  // before the device goes
    if (ownedFrame_) {
        SDL_DestroyRenderer(device_);
        SDL_FreeSurface(ownedFrame_);
    }
}

void Renderer::renderFrame()
{
    ++frames_;
    itemsDrawn_ = 0;
    SDL_GetRendererOutputSize(device_, &width_, &height_);
    clips_.clear();
    applyClip();
    const Color c = settings_.clearColor;
    SDL_SetRenderDrawColor(device_, colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a));
    SDL_RenderClear(device_);
    drawWorld();
    drawOverlays();
    clips_.clear();
    applyClip();
    SDL_RenderFlush(device_);
    textures_->sweep(frames_);
    if (frames_ % kTextSweepFrames == 0) text_->releaseUnused();
}

void Renderer::drawWorld()
{
    const Camera* camera = Camera::main();
    if (!camera) {
        view_ = {};
        return;
    }
    view_ = WorldView(*camera, width_, height_);
    struct Item {
        WorldDrawable* drawable;
        int layer;
        int order;
        float z;
        std::uint64_t serial;
    };
    std::vector<Item> items;
    for (WorldDrawable* d : detail::liveDrawables()) {
        if (!d->isActiveAndEnabled()) continue;
        items.push_back({d, sortingLayers::order(d->sortingLayer), d->sortingOrder, d->object().position().z,
                         d->enableSerial()});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    const ScreenRect screen = view_.screen();
    for (const Item& item : items) {
        const ScreenRect bounds = view_.toScreen(item.drawable->worldBounds());
        if (bounds.overlaps(screen)) item.drawable->draw(*this, view_);
    }
}

void Renderer::drawOverlays()
{
    // A copy: drawers may add or remove drawers.
    const std::vector<Overlay> overlays = overlays_;
    for (const Overlay& overlay : overlays) {
        clips_.clear();
        applyClip();
        overlay.draw(*this);
    }
}

OverlayId Renderer::addOverlayDrawer(std::function<void(Renderer&)> draw, int order)
{
    const OverlayId id = nextOverlay_++;
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& existing) { return o < existing.order; });
    overlays_.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void Renderer::removeOverlayDrawer(OverlayId id)
{
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void Renderer::drawPicture(const Picture& picture, const ScreenRect& rect, const DrawStyle& style)
{
    if (clippedAway() || style.color.a <= 0) return;
    if (std::shared_ptr<const Image> image = picture.image(roundToInt(rect.width), roundToInt(rect.height)))
        drawImage(*image, rect, style);
}

void Renderer::drawTexture(const RenderTexture& texture, const ScreenRect& rect, const DrawStyle& style)
{
    drawImage(texture.image(), rect, style);
}

void Renderer::drawImage(const Image& image, const ScreenRect& rect, const DrawStyle& style)
{
    const int w = roundToInt(rect.width), h = roundToInt(rect.height);
    if (w <= 0 || h <= 0 || style.color.a <= 0 || clippedAway()) return;
    SDL_Texture* texture = textures_->texture(image, frames_);
    if (!texture) return;
    ++itemsDrawn_;
    SDL_SetTextureColorMod(texture, colorByte(style.color.r), colorByte(style.color.g), colorByte(style.color.b));
    SDL_SetTextureAlphaMod(texture, colorByte(style.color.a));
    const SDL_Rect dst{roundToInt(rect.x), roundToInt(float(height_) - rect.y - rect.height), w, h};

    float angle = normalizedDegrees(style.rotation);
    int flip = int(style.flip);
    // Half a turn about the centre is both mirrors, which the plain copy may then serve.
    if (nearlyDegrees(angle, 180) && style.pivot == Vec2{0.5f, 0.5f}) {
        angle = 0;
        flip ^= int(Flip::Both);
    }
    if (nearlyDegrees(angle, 0) && flip == int(Flip::None)) {
        SDL_RenderCopy(device_, texture, nullptr, &dst);
        return;
    }
    const SDL_Point centre{roundToInt(style.pivot.x * float(w)), roundToInt((1 - style.pivot.y) * float(h))};
    const int sdlFlip = (flip & int(Flip::Horizontal) ? SDL_FLIP_HORIZONTAL : 0) |
                        (flip & int(Flip::Vertical) ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen: the same sense, opposite sign.
    SDL_RenderCopyEx(device_, texture, nullptr, &dst, -double(angle), &centre, SDL_RendererFlip(sdlFlip));
}

void Renderer::drawText(const TextLabel& label, const ScreenRect& rect, const DrawStyle& style, float scale)
{
    if (clippedAway() || style.color.a <= 0) return;
    const TextImage text = text_->rasterize(label, {label.wrap() ? rect.width : 0.0f, scale});
    drawTextImage(text, label.alignment(), rect, style);
}

void Renderer::drawTextImage(const TextImage& text, TextAlignment alignment, const ScreenRect& rect,
                             const DrawStyle& style)
{
    if (!text.image) return;
    const Vec2 size = text.size();
    const int column = int(alignment) % 3;  // left, centre, right
    const int row = int(alignment) / 3;     // top, middle, bottom
    const float x = rect.x + (column == 0 ? 0 : column == 1 ? (rect.width - size.x) / 2 : rect.width - size.x);
    const float y = rect.y + (row == 0 ? rect.height - size.y : row == 1 ? (rect.height - size.y) / 2 : 0);
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    const ScreenRect placed{std::round(x), std::round(y), size.x, size.y};
    const Vec2 turn{rect.x + style.pivot.x * rect.width, rect.y + style.pivot.y * rect.height};
    DrawStyle s = style;
    s.color = times(text.tint, style.color);
    s.pivot = {(turn.x - placed.x) / size.x, (turn.y - placed.y) / size.y};
    drawImage(*text.image, placed, s);
}

void Renderer::fillRect(const ScreenRect& rect, const DrawStyle& style)
{
    if (rect.width <= 0 || rect.height <= 0 || style.color.a <= 0 || clippedAway()) return;
    if (nearlyDegrees(normalizedDegrees(style.rotation), 0)) {
        ++itemsDrawn_;
        const Color c = style.color;
        SDL_SetRenderDrawColor(device_, colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a));
        const SDL_Rect r{roundToInt(rect.x), roundToInt(float(height_) - rect.y - rect.height), roundToInt(rect.width),
                         roundToInt(rect.height)};
        SDL_RenderFillRect(device_, &r);
        return;
    }
    const float radians = style.rotation * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const Vec2 pivot{rect.x + style.pivot.x * rect.width, rect.y + style.pivot.y * rect.height};
    ColorVertex corners[4];
    const Vec2 offsets[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = Vec2{rect.x + offsets[i].x * rect.width, rect.y + offsets[i].y * rect.height} - pivot;
        corners[i] = {pivot + Vec2{p.x * cs - p.y * sn, p.x * sn + p.y * cs}, style.color};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(corners, indices);
}

void Renderer::drawTriangles(std::span<const ColorVertex> vertices, std::span<const int> indices)
{
    if (vertices.empty() || indices.size() < 3 || clippedAway()) return;
    ++itemsDrawn_;
    std::vector<SDL_Vertex> converted;
    converted.reserve(vertices.size());
    for (const ColorVertex& v : vertices)
        converted.push_back({{v.position.x, float(height_) - v.position.y},
                             {colorByte(v.color.r), colorByte(v.color.g), colorByte(v.color.b), colorByte(v.color.a)},
                             {0, 0}});
    SDL_RenderGeometry(device_, nullptr, converted.data(), int(converted.size()), indices.data(),
                       int(indices.size() / 3 * 3));
}

void Renderer::pushClip(const ScreenRect& rect)
{
    ScreenRect clip = rect;
    if (!clips_.empty()) {
        const ScreenRect& top = clips_.back();
        const float x0 = std::max(clip.x, top.x), y0 = std::max(clip.y, top.y);
        const float x1 = std::min(clip.x + clip.width, top.x + top.width);
        const float y1 = std::min(clip.y + clip.height, top.y + top.height);
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
    applyClip();
}

void Renderer::popClip()
{
    if (clips_.empty()) {
        log::error("Renderer: popClip without a pushClip");
        return;
    }
    clips_.pop_back();
    applyClip();
}

bool Renderer::clippedAway() const
{
    return !clips_.empty() && (roundToInt(clips_.back().width) <= 0 || roundToInt(clips_.back().height) <= 0);
}

void Renderer::applyClip()
{
    if (clips_.empty() || clippedAway()) {
        SDL_RenderSetClipRect(device_, nullptr);
        return;
    }
    const ScreenRect& c = clips_.back();
    const int left = roundToInt(c.x), right = roundToInt(c.x + c.width);
    const int top = roundToInt(float(height_) - c.y - c.height), bottom = roundToInt(float(height_) - c.y);
    const SDL_Rect r{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(device_, &r);
}

Image Renderer::readFrame() const
{
    Image frame(width_, height_);
    if (SDL_RenderReadPixels(device_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels().data(), width_ * 4) != 0) {
        log::error(std::string("Renderer: the frame could not be read back (") + SDL_GetError() + ")");
        return Image(width_, height_);
    }
    // Blending leaves the frame's alpha a little below opaque in places; the
    // screen shows every pixel opaque.
    for (std::uint32_t& p : frame.pixels()) p |= 0xFF000000u;
    frame.markChanged();
    return frame;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) const
{
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    return savePng(readFrame(), file);
}

}  // namespace rt
