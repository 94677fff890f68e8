#include "runtime/ui/ui_drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/objects/handle.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"
#include "runtime/ui/detail/fill_mask.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_draw_list.h"
#include "runtime/ui/ui_image.h"

namespace rt::ui {

namespace {
// Cut pictures of images that no longer exist are dropped this often, in frames.
constexpr std::uint64_t kSweepFrames = 600;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

ScreenRect toScreen(const Rect& r) { return {r.min.x, r.min.y, r.width(), r.height()}; }

std::uint64_t keyOf(const Entity& e) { return std::uint64_t(e.handleId().index) << 32 | e.handleId().generation; }

Flip flipOf(const DrawItem& item)
{
    return Flip(int(item.flipX ? Flip::Horizontal : Flip::None) | int(item.flipY ? Flip::Vertical : Flip::None));
}

// A point of the item's rectangle at fractions (u, v), mirrored and turned as the item is.
Vec2 pointOf(const DrawItem& item, float u, float v)
{
    if (item.flipX) u = 1 - u;
    if (item.flipY) v = 1 - v;
    const Vec2 c = item.rect.center();
    const Vec2 d{(u - 0.5f) * item.rect.width(), (v - 0.5f) * item.rect.height()};
    const float a = item.rotation * kDegreesToRadians;
    return c + Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

// The last cut picture of each filled image.
class FillCache {
public:
    const Image* cut(const UiImage& image, const std::shared_ptr<const Image>& source, const detail::FillShape& shape)
    {
        Entry& e = entries_[keyOf(image)];
        e.owner = image.handleId();
        if (e.source != source || e.sourceRevision != source->revision()) {
            detail::cutFill(*source, shape, e.cut);
            e.source = source;
            e.sourceRevision = source->revision();
            e.shape = shape;
        } else if (!(e.shape == shape)) {
            // The same picture filled a little further: only what the change reaches is cut again.
            detail::recutFill(*source, e.shape, shape, e.cut);
            e.shape = shape;
        }
        return &e.cut;
    }

    void endFrame()
    {
        if (++frames_ % kSweepFrames != 0) return;
        std::erase_if(entries_, [](const auto& entry) { return !handles::lookup(entry.second.owner); });
    }

private:
    struct Entry {
        HandleId owner;
        std::shared_ptr<const Image> source;
        std::uint64_t sourceRevision = 0;
        detail::FillShape shape;
        Image cut;  // kept, so its texture is updated rather than made anew
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t frames_ = 0;
};

// Where a radial fill starts, in turns counter-clockwise from the right.
float originTurns(FillOrigin origin)
{
    switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 0.25f;
    case FillOrigin::Left: return 0.5f;
    case FillOrigin::Bottom: return 0.75f;
    }
    return 0.5f;
}

// A plain colour with a fill: the filled strip, or the swept sector as a fan
// from the centre through the rectangle's corners it passes.
void fillPlain(Renderer& renderer, const DrawItem& item, const detail::FillShape& shape, const DrawStyle& style)
{
    const float amount = clamp01(shape.amount);
    if (shape.method != FillMethod::Radial) {
        // The strip in fractions of the rectangle, [u0, u1] x [v0, v1], mirrored as the item is.
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (shape.method == FillMethod::Horizontal && shape.origin == FillOrigin::Right) u0 = 1 - amount;
        if (shape.method == FillMethod::Horizontal && shape.origin != FillOrigin::Right) u1 = amount;
        if (shape.method == FillMethod::Vertical && shape.origin == FillOrigin::Top) v0 = 1 - amount;
        if (shape.method == FillMethod::Vertical && shape.origin != FillOrigin::Top) v1 = amount;
        if (item.flipX) {
            const float left = 1 - u1;
            u1 = 1 - u0;
            u0 = left;
        }
        if (item.flipY) {
            const float bottom = 1 - v1;
            v1 = 1 - v0;
            v0 = bottom;
        }
        const Rect& r = item.rect;
        const ScreenRect strip{r.min.x + u0 * r.width(), r.min.y + v0 * r.height(), (u1 - u0) * r.width(),
                               (v1 - v0) * r.height()};
        DrawStyle s = style;
        s.flip = Flip::None;
        // Turned about the whole rectangle's centre, not the strip's.
        s.pivot = {(r.center().x - strip.x) / strip.width, (r.center().y - strip.y) / strip.height};
        renderer.fillRect(strip, s);
        return;
    }
    // Directions from the centre in fractions of the rectangle, swept in the fill's sense.
    const float start = originTurns(shape.origin);
    const float sense = shape.clockwise ? -1.0f : 1.0f;
    std::vector<float> turns{0};
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        float along = (corner - start) * sense;
        along -= std::floor(along);
        if (along > 0 && along < amount) turns.push_back(along);
    }
    turns.push_back(amount);
    std::sort(turns.begin(), turns.end());
    std::vector<ColorVertex> vertices{{pointOf(item, 0.5f, 0.5f), style.color}};
    for (float t : turns) {
        const float a = (start + sense * t) * 360 * kDegreesToRadians;
        const float dx = std::cos(a), dy = std::sin(a);
        const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));  // to the square's edge, in fractions
        vertices.push_back({pointOf(item, 0.5f + dx * reach, 0.5f + dy * reach), style.color});
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    renderer.drawTriangles(vertices, indices);
}

void drawImageItem(Renderer& renderer, const DrawItem& item, FillCache& cache)
{
    const UiImage& image = *item.image;
    const detail::FillShape shape{image.fillMethod, image.fillOrigin, image.fillClockwise, clamp01(image.fillAmount)};
    const bool partial = shape.method != FillMethod::None && shape.amount < 1;
    if (partial && shape.amount <= 0) return;
    const DrawStyle style{item.color, item.rotation, {0.5f, 0.5f}, flipOf(item)};
    const Picture* picture = image.picture().get();
    if (!picture) {
        if (partial)
            fillPlain(renderer, item, shape, style);
        else
            renderer.fillRect(toScreen(item.rect), style);
        return;
    }
    if (!partial) {
        renderer.drawPicture(*picture, toScreen(item.rect), style);
        return;
    }
    const std::shared_ptr<const Image> source =
        picture->image(int(std::lround(item.rect.width())), int(std::lround(item.rect.height())));
    if (source) renderer.drawImage(*cache.cut(image, source, shape), toScreen(item.rect), style);
}

void drawCanvases(Renderer& renderer, FillCache& cache)
{
    for (const DrawItem& item : drawList()) {
        if (item.color.a <= 0) continue;
        if (item.clipped) {
            if (item.clip.empty()) continue;
            renderer.pushClip(toScreen(item.clip));
        }
        if (item.image) {
            drawImageItem(renderer, item, cache);
        } else if (item.label) {
            const DrawStyle style{{1, 1, 1, item.groupAlpha}, item.rotation, {0.5f, 0.5f}, flipOf(item)};
            renderer.drawText(*item.label, toScreen(item.rect), style, item.scale);
        }
        if (item.clipped) renderer.popClip();
    }
    cache.endFrame();
}
}  // namespace

OverlayId addCanvasOverlay(Renderer& renderer, int order)
{
    auto cache = std::make_shared<FillCache>();
    return renderer.addOverlayDrawer([cache](Renderer& r) { drawCanvases(r, *cache); }, order);
}

}  // namespace rt::ui
