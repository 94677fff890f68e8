#include "runtime/rendering/detail/software_canvas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace rt::detail {

namespace {

using Pixel = std::uint32_t;

constexpr Pixel kPairMask = 0x00FF00FF;
constexpr std::uint64_t kPairMask64 = 0x00FF00FF00FF00FFull;

// ---------------------------------------------------------------- blending

// x / 255 rounded to nearest; exact for x up to 255 * 255.
constexpr Pixel divide255(Pixel x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The same on the two 16-bit fields of x.
constexpr Pixel divide255Pairs(Pixel x)
{
    x += 0x00800080;
    return ((x + ((x >> 8) & kPairMask)) >> 8) & kPairMask;
}

// Two channels a pixel in 16-bit fields: (red, blue) and (alpha, green). The
// source's alpha channel enters as 255, so the same arithmetic gives the
// target's alpha a + d (1 - a). Exact for opaque and for clear sources.
constexpr Pixel blendOver(Pixel src, Pixel dst)
{
    const Pixel a = src >> 24, keep = 255 - a;
    const Pixel rb = (src & kPairMask) * a + (dst & kPairMask) * keep;
    const Pixel ag = ((src >> 8 & 0xFF) | 0x00FF0000) * a + (dst >> 8 & kPairMask) * keep;
    return divide255Pairs(rb) | divide255Pairs(ag) << 8;
}

// Opaque and clear texels, the common ones, skip the arithmetic.
inline void blendInto(Pixel& dst, Pixel src)
{
    const Pixel a = src >> 24;
    if (a == 255)
        dst = src;
    else if (a != 0)
        dst = blendOver(src, dst);
}

// One colour over many pixels: its part of every result is worked out once.
// Gives the same values as blendOver.
struct SolidColor {
    explicit SolidColor(Rgba8 c)
        : packed(packArgb(c)),
          keep(255u - c.a),
          rb((packed & kPairMask) * c.a + 0x00800080),
          ag(((packed >> 8 & 0xFF) | 0x00FF0000) * c.a + 0x00800080)
    {
    }

    Pixel over(Pixel dst) const
    {
        const Pixel x = rb + (dst & kPairMask) * keep, y = ag + (dst >> 8 & kPairMask) * keep;
        return (((x + ((x >> 8) & kPairMask)) >> 8) & kPairMask) |
               (((y + ((y >> 8) & kPairMask)) >> 8) & kPairMask) << 8;
    }

    Pixel packed, keep, rb, ag;
};

void fillSpan(Pixel* dst, int count, const SolidColor& color)
{
    if (color.keep == 0)
        std::fill_n(dst, count, color.packed);
    else
        for (int i = 0; i < count; ++i) dst[i] = color.over(dst[i]);
}

// ---------------------------------------------------------------- tints

struct Untinted {
    Pixel operator()(Pixel p) const { return p; }
};

struct AlphaTint {
    Pixel alpha;
    Pixel operator()(Pixel p) const { return (p & 0x00FFFFFF) | divide255((p >> 24) * alpha) << 24; }
};

struct ColorTint {
    Pixel r, g, b, a;
    Pixel operator()(Pixel p) const
    {
        return divide255((p >> 24) * a) << 24 | divide255((p >> 16 & 0xFF) * r) << 16 |
               divide255((p >> 8 & 0xFF) * g) << 8 | divide255((p & 0xFF) * b);
    }
};

// Calls draw with the cheapest tint that gives `tint`.
template <class Draw>
void withTint(Rgba8 tint, Draw&& draw)
{
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
        if (tint.a == 255)
            draw(Untinted{});
        else
            draw(AlphaTint{tint.a});
    } else {
        draw(ColorTint{tint.r, tint.g, tint.b, tint.a});
    }
}

// ---------------------------------------------------------------- coverage

struct Point {
    double x = 0, y = 0;
};

// ceil(v) for v in [-1, 2^31).
int ceilToInt(double v)
{
    const int i = int(v);
    return i + int(double(i) < v);
}

// Which pixel centres of each row lie inside a convex polygon. An edge's x at a
// row is worked out from its upper endpoint, whichever polygon it belongs to,
// so polygons that share an edge get the same x for it; a centre exactly on an
// edge goes to the polygon on the edge's right (vertical edges) or below it
// (horizontal ones). Rows and columns come out clipped, so the cost follows the
// visible part and no huge coordinate ever reaches an int.
class ConvexRows {
public:
    // Corners in order, either winding. False when the polygon has no area.
    bool set(std::span<const Point> corners, const PixelBox& clip)
    {
        // Taken about the first corner, so that far-off polygons keep their digits.
        const Point o = corners[0];
        double twiceArea = 0, top = o.y, bottom = o.y;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Point p = corners[k], q = corners[(k + 1) % corners.size()];
            twiceArea += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        if (!(twiceArea != 0) || !std::isfinite(twiceArea)) return false;
        leftCount_ = rightCount_ = 0;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Point p = corners[k], q = corners[(k + 1) % corners.size()];
            if (p.y == q.y) continue;  // a horizontal edge only bounds the rows
            const Point upper = p.y < q.y ? p : q, lower = p.y < q.y ? q : p;
            const Edge edge{upper.x, upper.y, (lower.x - upper.x) / (lower.y - upper.y)};
            // The inside lies right of an edge that runs up the screen on a
            // clockwise polygon, or down it on an anticlockwise one (y down).
            if ((q.y - p.y) * twiceArea < 0)
                left_[leftCount_++] = edge;
            else
                right_[rightCount_++] = edge;
        }
        clipX0_ = clip.x0;
        clipX1_ = clip.x1;
        firstRow_ = ceilToInt(std::clamp(top, double(clip.y0), double(clip.y1)) - 0.5);
        endRow_ = ceilToInt(std::clamp(bottom, double(clip.y0), double(clip.y1)) - 0.5);
        return true;
    }

    int firstRow() const { return firstRow_; }
    int endRow() const { return endRow_; }

    // The columns [first, second) of `row` whose centres are inside; empty when first >= second.
    std::pair<int, int> columns(int row) const
    {
        const double y = row + 0.5;
        double from = clipX0_, to = clipX1_;
        for (int k = 0; k < leftCount_; ++k) from = std::max(from, left_[k].x + (y - left_[k].y) * left_[k].dxdy);
        for (int k = 0; k < rightCount_; ++k) to = std::min(to, right_[k].x + (y - right_[k].y) * right_[k].dxdy);
        return {ceilToInt(std::min(from, clipX1_) - 0.5), ceilToInt(std::max(to, clipX0_) - 0.5)};
    }

private:
    struct Edge {
        double x, y, dxdy;  // upper endpoint, and x per unit of y
    };
    std::array<Edge, 4> left_{}, right_{};
    int leftCount_ = 0, rightCount_ = 0;
    double clipX0_ = 0, clipX1_ = 0;
    int firstRow_ = 0, endRow_ = 0;
};

bool finite(CanvasPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// ---------------------------------------------------------------- sampling

// Texels in 32.32 fixed point. Steps add up in unsigned arithmetic, so even a
// degenerate quad's steps wrap rather than overflow; every sample is clamped to
// the source's texels anyway.
using Fixed = std::int64_t;
constexpr double kFixedOne = 4294967296.0;
constexpr int kFixedBits = 32;

Fixed toFixed(double texels)
{
    constexpr double kLimit = 1 << 30;
    return Fixed(std::clamp(texels, -kLimit, kLimit) * kFixedOne + 0.5);
}

// The texels a source rectangle touches, within the texture.
struct TexelWindow {
    const Pixel* texels = nullptr;
    std::ptrdiff_t stride = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::uint64_t pairOf(Pixel first, Pixel second) { return std::uint64_t(first) | std::uint64_t(second) << 32; }

// A 2 x 2 block given as its top and bottom pairs, mixed with weights out of
// 256 (256 takes the second texel alone). Every channel gets a 16-bit field,
// where 255 * 256 fits.
inline Pixel bilinear(std::uint64_t top, std::uint64_t bottom, unsigned fx, unsigned fy)
{
    if (((top | bottom) & 0xFF000000FF000000ull) == 0) return 0;
    const std::uint64_t wy = fy, wy0 = 256 - fy;
    const std::uint64_t rb = (((top & kPairMask64) * wy0 + (bottom & kPairMask64) * wy) >> 8) & kPairMask64;
    const std::uint64_t ag = ((((top >> 8) & kPairMask64) * wy0 + ((bottom >> 8) & kPairMask64) * wy) >> 8) & kPairMask64;
    const Pixel wx = fx, wx0 = 256 - fx;
    return (((Pixel(rb) * wx0 + Pixel(rb >> 32) * wx) >> 8) & kPairMask) |
           ((Pixel(ag) * wx0 + Pixel(ag >> 32) * wx) & ~kPairMask);
}

// Samplers take the sample point in fixed point; the Linear ones take it
// shifted by half a texel, so that texel centres fall on whole numbers.
struct NearestSampler {
    explicit NearestSampler(const TexelWindow& w)
        : texels(w.texels),
          stride(w.stride),
          uMin(Fixed(w.x0) << kFixedBits),
          uMax((Fixed(w.x1) << kFixedBits) - 1),
          vMin(Fixed(w.y0) << kFixedBits),
          vMax((Fixed(w.y1) << kFixedBits) - 1)
    {
    }

    Pixel operator()(Fixed u, Fixed v) const
    {
        u = std::clamp(u, uMin, uMax);
        v = std::clamp(v, vMin, vMax);
        return texels[(v >> kFixedBits) * stride + (u >> kFixedBits)];
    }

    const Pixel* texels;
    std::ptrdiff_t stride;
    Fixed uMin, uMax, vMin, vMax;
};

// A source at least two texels wide and tall: the block's pairs are neighbours
// in memory, and at the last column (or row) the block moves one back with a
// weight of 256.
struct LinearSampler {
    explicit LinearSampler(const TexelWindow& w)
        : texels(w.texels),
          stride(w.stride),
          uMin(Fixed(w.x0) << kFixedBits),
          uMax(Fixed(w.x1 - 1) << kFixedBits),
          vMin(Fixed(w.y0) << kFixedBits),
          vMax(Fixed(w.y1 - 1) << kFixedBits),
          lastColumn(w.x1 - 2),
          lastRow(w.y1 - 2)
    {
    }

    Pixel operator()(Fixed u, Fixed v) const
    {
        u = std::clamp(u, uMin, uMax);
        v = std::clamp(v, vMin, vMax);
        const Fixed column = std::min(u >> kFixedBits, lastColumn), row = std::min(v >> kFixedBits, lastRow);
        const unsigned fx = unsigned((u - (column << kFixedBits)) >> (kFixedBits - 8));
        const unsigned fy = unsigned((v - (row << kFixedBits)) >> (kFixedBits - 8));
        const Pixel* block = texels + row * stride + column;
        return bilinear(pairOf(block[0], block[1]), pairOf(block[stride], block[stride + 1]), fx, fy);
    }

    const Pixel* texels;
    std::ptrdiff_t stride;
    Fixed uMin, uMax, vMin, vMax, lastColumn, lastRow;
};

// Any source, down to a single texel: the block's texels are looked up one by one.
struct NarrowLinearSampler {
    explicit NarrowLinearSampler(const TexelWindow& w)
        : texels(w.texels),
          stride(w.stride),
          uMin(Fixed(w.x0) << kFixedBits),
          uMax(Fixed(w.x1 - 1) << kFixedBits),
          vMin(Fixed(w.y0) << kFixedBits),
          vMax(Fixed(w.y1 - 1) << kFixedBits),
          lastColumn(w.x1 - 1),
          lastRow(w.y1 - 1)
    {
    }

    Pixel operator()(Fixed u, Fixed v) const
    {
        u = std::clamp(u, uMin, uMax);
        v = std::clamp(v, vMin, vMax);
        const Fixed column = u >> kFixedBits, row = v >> kFixedBits;
        const unsigned fx = unsigned((u - (column << kFixedBits)) >> (kFixedBits - 8));
        const unsigned fy = unsigned((v - (row << kFixedBits)) >> (kFixedBits - 8));
        const Fixed nextColumn = std::min(column + 1, lastColumn), nextRow = std::min(row + 1, lastRow);
        const Pixel* top = texels + row * stride;
        const Pixel* bottom = texels + nextRow * stride;
        return bilinear(pairOf(top[column], top[nextColumn]), pairOf(bottom[column], bottom[nextColumn]), fx, fy);
    }

    const Pixel* texels;
    std::ptrdiff_t stride;
    Fixed uMin, uMax, vMin, vMax, lastColumn, lastRow;
};

// ---------------------------------------------------------------- quads

// Texels copied one for one: an axis-aligned, unscaled quad at whole pixels.
template <class Tint>
void blendRow(Pixel* dst, const Pixel* src, int count, const Tint& tint)
{
    for (int i = 0; i < count; ++i) blendInto(dst[i], tint(src[i]));
}

template <class Sampler, class Tint>
void blendSamples(Pixel* dst, int count, Fixed u, Fixed v, Fixed du, Fixed dv, const Sampler& sample,
                  const Tint& tint)
{
    std::uint64_t su = std::uint64_t(u), sv = std::uint64_t(v);
    for (int i = 0; i < count; ++i, su += std::uint64_t(du), sv += std::uint64_t(dv))
        blendInto(dst[i], tint(sample(Fixed(su), Fixed(sv))));
}

// Texel coordinate -> the pair of texels around it (Linear) or the one that
// holds it (Nearest), clamped to [first, end).
TexelPair texelPairAt(double at, int first, int end, Sampling sampling)
{
    if (sampling == Sampling::Nearest) {
        const int texel = int(std::floor(std::clamp(at, double(first), double(end) - 0.5)));
        return {texel, texel, 0};
    }
    const double t = std::clamp(at - 0.5, double(first), double(end - 1));
    const int texel = int(std::floor(t));
    const unsigned weight = unsigned(std::lround((t - texel) * 256));
    return {texel, std::min(texel + 1, end - 1), weight};
}

}  // namespace

// ---------------------------------------------------------------- the canvas

SoftwareCanvas::SoftwareCanvas(int width, int height) { resize(width, height); }

void SoftwareCanvas::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != frame_.width() || height != frame_.height()) frame_ = Image(width, height);
    columns_.resize(std::size_t(width));
    updateClip();
}

void SoftwareCanvas::setClip(std::optional<PixelBox> clip)
{
    requestedClip_ = clip;
    updateClip();
}

void SoftwareCanvas::updateClip()
{
    const int w = frame_.width(), h = frame_.height();
    const PixelBox c = requestedClip_.value_or(PixelBox{0, 0, w, h});
    clip_.x0 = std::clamp(c.x0, 0, w);
    clip_.y0 = std::clamp(c.y0, 0, h);
    clip_.x1 = std::clamp(c.x1, clip_.x0, w);
    clip_.y1 = std::clamp(c.y1, clip_.y0, h);
}

void SoftwareCanvas::clear(Rgba8 color) { frame_.fill(color); }

void SoftwareCanvas::fillRect(PixelBox box, Rgba8 color)
{
    const int x0 = std::max(box.x0, clip_.x0), x1 = std::min(box.x1, clip_.x1);
    const int y0 = std::max(box.y0, clip_.y0), y1 = std::min(box.y1, clip_.y1);
    if (x0 >= x1 || y0 >= y1 || color.a == 0) return;
    const SolidColor solid(color);
    for (int y = y0; y < y1; ++y) fillSpan(frame_.row(y) + x0, x1 - x0, solid);
    frame_.markChanged();
}

void SoftwareCanvas::fillTriangles(std::span<const ShadedVertex> vertices, std::span<const int> indices)
{
    const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    for (std::size_t t = 0; t + 3 <= corners; t += 3) {
        std::array<ShadedVertex, 3> v;
        bool known = true;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t at = indices.empty() ? t + k : std::size_t(indices[t + k]);
            known = known && at < vertices.size();
            if (known) v[k] = vertices[at];
        }
        assert(known && "a triangle index past the vertices");
        if (!known || !finite(v[0].at) || !finite(v[1].at) || !finite(v[2].at)) continue;

        const std::array<Point, 3> p{Point{v[0].at.x, v[0].at.y}, Point{v[1].at.x, v[1].at.y},
                                     Point{v[2].at.x, v[2].at.y}};
        ConvexRows rows;
        if (!rows.set(p, clip_)) continue;

        if (v[0].color == v[1].color && v[0].color == v[2].color) {
            if (v[0].color.a == 0) continue;
            const SolidColor solid(v[0].color);
            for (int y = rows.firstRow(); y < rows.endRow(); ++y) {
                const auto [x0, x1] = rows.columns(y);
                if (x0 < x1) fillSpan(frame_.row(y) + x0, x1 - x0, solid);
            }
            continue;
        }

        // Each channel is a plane over the frame: its value at the first
        // corner and its change per pixel across and down, in 16.16 fixed
        // point, added up in unsigned arithmetic so that a sliver's steep
        // planes wrap rather than overflow.
        const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
        const double inverse = 1 / (ax * by - ay * bx);
        std::array<double, 4> at0{}, perX{}, perY{};
        for (int c = 0; c < 4; ++c) {
            auto channel = [c](Rgba8 color) {
                const std::uint8_t values[4] = {color.r, color.g, color.b, color.a};
                return double(values[c]);
            };
            const double base = channel(v[0].color), da = channel(v[1].color) - base,
                         db = channel(v[2].color) - base;
            at0[c] = base;
            perX[c] = std::clamp((da * by - db * ay) * inverse, -256.0, 256.0);
            perY[c] = std::clamp((db * ax - da * bx) * inverse, -256.0, 256.0);
        }
        auto fixed16 = [](double value) { return std::uint32_t(std::int32_t(value * 65536 + 0.5)); };
        for (int y = rows.firstRow(); y < rows.endRow(); ++y) {
            const auto [x0, x1] = rows.columns(y);
            if (x0 >= x1) continue;
            const double dx = x0 + 0.5 - p[0].x, dy = y + 0.5 - p[0].y;
            std::array<std::uint32_t, 4> value{}, step{};
            for (int c = 0; c < 4; ++c) {
                value[c] = fixed16(std::clamp(at0[c] + dx * perX[c] + dy * perY[c], -1.0, 256.0) + 0.5);
                step[c] = fixed16(perX[c]);
            }
            Pixel* dst = frame_.row(y);
            for (int x = x0; x < x1; ++x) {
                auto byte = [&](int c) { return Pixel(std::clamp(std::int32_t(value[c]) >> 16, 0, 255)); };
                blendInto(dst[x], byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
                for (int c = 0; c < 4; ++c) value[c] += step[c];
            }
        }
    }
    frame_.markChanged();
}

void SoftwareCanvas::drawQuads(const Image& texture, std::span<const TexturedQuad> quads, Sampling sampling)
{
    if (texture.empty() || clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    for (const TexturedQuad& quad : quads) drawQuad(texture, quad, sampling);
    frame_.markChanged();
}

void SoftwareCanvas::drawQuad(const Image& texture, const TexturedQuad& q, Sampling sampling)
{
    if (!finite(q.topLeft) || !finite(q.topRight) || !finite(q.bottomLeft) || !std::isfinite(q.srcX) ||
        !std::isfinite(q.srcY) || !std::isfinite(q.srcW) || !std::isfinite(q.srcH))
        return;
    if (!(q.srcW > 0 && q.srcH > 0) || q.tint.a == 0) return;

    const double srcX = q.srcX, srcY = q.srcY, srcW = q.srcW, srcH = q.srcH;
    const int w = texture.width(), h = texture.height();
    TexelWindow window{texture.row(0), w,
                       int(std::clamp(std::floor(srcX), 0.0, double(w))),
                       int(std::clamp(std::floor(srcY), 0.0, double(h))),
                       int(std::clamp(std::ceil(srcX + srcW), 0.0, double(w))),
                       int(std::clamp(std::ceil(srcY + srcH), 0.0, double(h)))};
    if (window.x0 >= window.x1 || window.y0 >= window.y1) return;

    const Point tl{q.topLeft.x, q.topLeft.y}, tr{q.topRight.x, q.topRight.y}, bl{q.bottomLeft.x, q.bottomLeft.y};
    const bool axisAligned = tl.y == tr.y && tl.x == bl.x;

    // Texels one for one at whole pixels: a straight copy of rows.
    constexpr double kWholeLimit = 1 << 30;
    if (axisAligned && tr.x - tl.x == srcW && bl.y - tl.y == srcH && std::floor(tl.x) == tl.x &&
        std::floor(tl.y) == tl.y && std::floor(srcX) == srcX && std::floor(srcY) == srcY &&
        std::abs(tl.x) < kWholeLimit && std::abs(tl.y) < kWholeLimit && srcX >= 0 && srcY >= 0 && srcX + srcW <= w &&
        srcY + srcH <= h) {
        const int left = int(tl.x), top = int(tl.y);
        const int x0 = std::max(clip_.x0, left), x1 = int(std::min<double>(clip_.x1, tl.x + srcW));
        const int y0 = std::max(clip_.y0, top), y1 = int(std::min<double>(clip_.y1, tl.y + srcH));
        if (x0 >= x1 || y0 >= y1) return;
        withTint(q.tint, [&](const auto& tint) {
            for (int y = y0; y < y1; ++y)
                blendRow(frame_.row(y) + x0, texture.row(int(srcY) + y - top) + int(srcX) + (x0 - left), x1 - x0,
                         tint);
        });
        return;
    }

    // Axis-aligned at any scale or mirror: every visible column's texels are
    // looked up once, every row's once.
    if (axisAligned) {
        const double across = tr.x - tl.x, down = bl.y - tl.y;
        if (across == 0 || down == 0) return;
        auto clipped = [](double v, int lo, int hi) { return ceilToInt(std::clamp(v, double(lo), double(hi)) - 0.5); };
        const int x0 = clipped(std::min(tl.x, tr.x), clip_.x0, clip_.x1);
        const int x1 = clipped(std::max(tl.x, tr.x), clip_.x0, clip_.x1);
        const int y0 = clipped(std::min(tl.y, bl.y), clip_.y0, clip_.y1);
        const int y1 = clipped(std::max(tl.y, bl.y), clip_.y0, clip_.y1);
        if (x0 >= x1 || y0 >= y1) return;
        const double uPerPixel = srcW / across, vPerPixel = srcH / down;
        for (int x = x0; x < x1; ++x)
            columns_[std::size_t(x - x0)] =
                texelPairAt(srcX + (x + 0.5 - tl.x) * uPerPixel, window.x0, window.x1, sampling);
        const int count = x1 - x0;
        withTint(q.tint, [&](const auto& tint) {
            for (int y = y0; y < y1; ++y) {
                const TexelPair row = texelPairAt(srcY + (y + 0.5 - tl.y) * vPerPixel, window.y0, window.y1, sampling);
                const Pixel* top = texture.row(row.first);
                Pixel* dst = frame_.row(y) + x0;
                if (sampling == Sampling::Nearest) {
                    for (int i = 0; i < count; ++i) blendInto(dst[i], tint(top[columns_[std::size_t(i)].first]));
                    continue;
                }
                const Pixel* bottom = texture.row(row.second);
                for (int i = 0; i < count; ++i) {
                    const TexelPair& c = columns_[std::size_t(i)];
                    blendInto(dst[i], tint(bilinear(pairOf(top[c.first], top[c.second]),
                                                    pairOf(bottom[c.first], bottom[c.second]), c.weight,
                                                    row.weight)));
                }
            }
        });
        return;
    }

    // Any other parallelogram: each row's covered span from the edges, then
    // the texel coordinates stepped across it.
    const Point br{tr.x + bl.x - tl.x, tr.y + bl.y - tl.y};
    const std::array<Point, 4> corners{tl, tr, br, bl};
    ConvexRows rows;
    if (!rows.set(corners, clip_)) return;
    const double e1x = tr.x - tl.x, e1y = tr.y - tl.y, e2x = bl.x - tl.x, e2y = bl.y - tl.y;
    const double inverse = 1 / (e1x * e2y - e1y * e2x);
    const double dudx = e2y * inverse * srcW, dudy = -e2x * inverse * srcW;
    const double dvdx = -e1y * inverse * srcH, dvdy = e1x * inverse * srcH;
    const double shift = sampling == Sampling::Linear ? 0.5 : 0.0;
    const Fixed du = toFixed(dudx), dv = toFixed(dvdx);

    auto draw = [&](const auto& sampler, const auto& tint) {
        for (int y = rows.firstRow(); y < rows.endRow(); ++y) {
            const auto [x0, x1] = rows.columns(y);
            if (x0 >= x1) continue;
            const double dx = x0 + 0.5 - tl.x, dy = y + 0.5 - tl.y;
            blendSamples(frame_.row(y) + x0, x1 - x0, toFixed(srcX - shift + dx * dudx + dy * dudy),
                         toFixed(srcY - shift + dx * dvdx + dy * dvdy), du, dv, sampler, tint);
        }
    };
    withTint(q.tint, [&](const auto& tint) {
        if (sampling == Sampling::Nearest)
            draw(NearestSampler(window), tint);
        else if (window.x1 - window.x0 >= 2 && window.y1 - window.y0 >= 2)
            draw(LinearSampler(window), tint);
        else
            draw(NarrowLinearSampler(window), tint);
    });
}

}  // namespace rt::detail
