#include "runtime/rendering/detail/software_canvas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/rendering/detail/canvas_pixels.h"
#include "runtime/rendering/detail/convex_rows.h"

// NOTE: as in canvas_pixels.h, every helper with vectors is inlined always.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace rt::detail {

namespace {

using namespace pixels;

constexpr Pixel kUntinted = 0xFFFFFFFF;

bool finite(CanvasPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Opaque and clear sources, the common ones, skip the arithmetic.
inline void blendInto(Pixel& dst, Pixel src)
{
    const Pixel a = src >> 24;
    if (a == 255)
        dst = src;
    else if (a != 0)
        dst = blendOver(src, dst);
}

// ---------------------------------------------------------------- spans, eight pixels at a time

// Eight pixels from p, or the first `count` and clear ones after them where
// eight would reach past `end`.
ORBILO_PIXELS_INLINE Pixels8 groupBefore(const Pixel* end, const Pixel* p, int count)
{
    if (end - p >= kGroup) return unpack(loadGroup(p));
    Pixel part[kGroup] = {};
    std::copy_n(p, count, part);
    return unpack(loadGroup(part));
}

// Blends eight pixels over dst[0, count), count 1 to 8. A short group blends
// clear pixels past `count`, which gives those back as they were, unless eight
// would reach past `end`, the end of the frame. Opaque groups need not wait
// for the frame's pixels.
ORBILO_PIXELS_INLINE void blendGroup(Pixel* dst, int count, Pixels8 src, const Pixel* end)
{
    if (count < kGroup) src = keepFirst(src, count);
    const Coverage cover = coverage(src);
    if (!cover.anyVisible) return;
    if (count == kGroup && !cover.anyTranslucent) {
        storeGroup(dst, pack(src));
        return;
    }
    if (end - dst >= kGroup) {
        storeGroup(dst, blendOver(src, loadGroup(dst)));
        return;
    }
    Pixel part[kGroup] = {};
    std::copy_n(dst, count, part);
    storeGroup(part, blendOver(src, loadGroup(part)));
    std::copy_n(part, count, dst);
}

// Blends what sample(i, count) gives for each group of eight from i over
// dst[0, count), tinted when kTinted.
template <bool kTinted, class Sample>
ORBILO_PIXELS_INLINE void blendSpan(Pixel* dst, int count, const Pixel* end, Pixels8 tint, Sample&& sample)
{
    for (int i = 0; i < count; i += kGroup) {
        const int n = std::min(kGroup, count - i);
        Pixels8 s = sample(i, n);
        if constexpr (kTinted) s = tinted(s, tint);
        blendGroup(dst + i, n, s, end);
    }
}

// Asks for the pixels [x0, x1) of a row that is drawn soon: sprites land
// anywhere on a frame larger than the caches, and the hardware does not guess
// jumps of a row. Rows are asked for kRowsAhead rows before they are drawn.
constexpr int kRowsAhead = 2;

inline void prefetchSpan(Pixel* row, int x0, int x1)
{
    constexpr int kPixelsPerLine = 16;
    for (int x = x0; x < x1; x += kPixelsPerLine) __builtin_prefetch(row + x, 1);
    __builtin_prefetch(row + x1 - 1, 1);
}

// Calls draw with std::true_type when the tint changes texels, std::false_type when it does not.
template <class Draw>
void withTint(Pixel tint, Draw&& draw)
{
    if (tint == kUntinted)
        draw(std::false_type{});
    else
        draw(std::true_type{});
}

void fillSpan(Pixel* dst, int count, const Pixel* end, Pixel color)
{
    if (color >> 24 == 255) {
        std::fill_n(dst, count, color);
        return;
    }
    const Pixels8 src = unpack(U32x8{} + color);
    for (int i = 0; i < count; i += kGroup) blendGroup(dst + i, std::min(kGroup, count - i), src, end);
}

const Pixel* endOf(const Image& image) { return image.pixels().data() + image.pixels().size(); }

// ---------------------------------------------------------------- texel windows

// The texels a source rectangle touches, within the texture.
struct TexelWindow {
    const Pixel* texels = nullptr;
    std::ptrdiff_t stride = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// Texel coordinates of the eight-pixel samplers: 16.16 fixed point from the
// window's top-left texel, so windows up to kVectorWindow texels a side, and
// texel offsets from there in 32 bits. Steps add up in unsigned arithmetic: a
// degenerate quad's steps wrap rather than overflow, and every sample is
// clamped into the window anyway.
constexpr int kVectorWindow = 1 << 14;

std::uint32_t toFixed16(double texels)
{
    // Halves round up, negatives toward zero: a bias of 1/65536 texel at most,
    // for a cast where std::lround would cost a call per quad.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return std::uint32_t(std::int32_t(std::clamp(texels, -2.0, kVectorWindow + 2.0) * 65536 + 0.5));
}

std::uint32_t stepToFixed16(double texels)
{
    return std::uint32_t(std::int32_t(std::clamp(texels, -double(kVectorWindow), double(kVectorWindow)) * 65536));
}

// A window as the Nearest sampler sees it: the sample point's texel, clamped
// to the window.
struct NearestTexels {
    explicit NearestTexels(const TexelWindow& w)
        : origin(w.texels + w.y0 * w.stride + w.x0),
          stride(std::int32_t(w.stride)),
          uMax((w.width() << 16) - 1),
          vMax((w.height() << 16) - 1)
    {
    }

    ORBILO_PIXELS_INLINE U32x8 fetch(I32x8 u, I32x8 v) const
    {
        const I32x8 column = clamp8(u, 0, uMax) >> 16, row = clamp8(v, 0, vMax) >> 16;
        const U32x8 at = (U32x8)(row * stride + column);
        return U32x8{origin[at[0]], origin[at[1]], origin[at[2]], origin[at[3]],
                     origin[at[4]], origin[at[5]], origin[at[6]], origin[at[7]]};
    }

    ORBILO_PIXELS_INLINE static Pixels8 mix(U32x8 texels) { return unpack(texels); }

    const Pixel* origin;
    std::int32_t stride, uMax, vMax;
};

// A window as the Linear sampler sees it, with the sample point half a texel
// back so that texel centres fall on whole numbers. The 2 x 2 block stays
// inside the window: at its last column (row) it moves one back and takes the
// second texel alone; a window one texel wide (tall) uses that texel twice.
// kPairs: the window is at least two texels both ways, so a block's pairs are
// read as one word each.
template <bool kPairs>
struct LinearTexels {
    explicit LinearTexels(const TexelWindow& w)
        : origin(w.texels + w.y0 * w.stride + w.x0),
          stride(std::int32_t(w.stride)),
          uMax((w.width() - 1) << 16),
          vMax((w.height() - 1) << 16),
          lastColumn(std::max(w.width() - 2, 0)),
          lastRow(std::max(w.height() - 2, 0)),
          nextColumn(w.width() > 1 ? 1 : 0),
          nextRow(w.height() > 1 ? w.stride : 0)
    {
    }

    ORBILO_PIXELS_INLINE Blocks8 fetch(I32x8 u, I32x8 v) const
    {
        const I32x8 cu = clamp8(u, 0, uMax), cv = clamp8(v, 0, vMax);
        const I32x8 column = min8(cu >> 16, lastColumn), row = min8(cv >> 16, lastRow);
        const U32x8 at = (U32x8)(row * stride + column);
        // Straight into vectors: an array on the stack read back whole would stall.
        auto pairs = [&](std::ptrdiff_t down, const int(&k)[4]) __attribute__((always_inline))
        {
            auto pair = [&](std::uint32_t offset) __attribute__((always_inline))
            {
                const Pixel* p = origin + offset + down;
                if constexpr (kPairs) {
                    std::uint64_t both;
                    std::memcpy(&both, p, sizeof both);
                    return both;
                } else {
                    return pairOf(p[0], p[nextColumn]);
                }
            };
            return U64x4{pair(at[k[0]]), pair(at[k[1]]), pair(at[k[2]]), pair(at[k[3]])};
        };
        const std::ptrdiff_t down = kPairs ? stride : nextRow;
        return {pairs(0, kFirstHalf),
                pairs(0, kSecondHalf),
                pairs(down, kFirstHalf),
                pairs(down, kSecondHalf),
                (U32x8)((cu - (column << 16)) >> 8),
                (U32x8)((cv - (row << 16)) >> 8)};
    }

    ORBILO_PIXELS_INLINE static Pixels8 mix(const Blocks8& blocks) { return bilinear(blocks); }

    const Pixel* origin;
    std::int32_t stride, uMax, vMax, lastColumn, lastRow;
    std::ptrdiff_t nextColumn, nextRow;
};

// ---------------------------------------------------------------- windows past the vector range

// Texels in 32.32 fixed point, one pixel at a time, for windows over
// kVectorWindow texels a side; wrapping and clamping as above.
using Fixed = std::int64_t;

Fixed toFixed32(double texels)
{
    constexpr double kLimit = 1 << 30;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): as toFixed16
    return Fixed(std::clamp(texels, -kLimit, kLimit) * 4294967296.0 + 0.5);
}

struct WideNearest {
    explicit WideNearest(const TexelWindow& w) : w(w), uMax((Fixed(w.x1) << 32) - 1), vMax((Fixed(w.y1) << 32) - 1) {}

    Pixel operator()(Fixed u, Fixed v) const
    {
        u = std::clamp(u, Fixed(w.x0) << 32, uMax);
        v = std::clamp(v, Fixed(w.y0) << 32, vMax);
        return w.texels[(v >> 32) * w.stride + (u >> 32)];
    }

    TexelWindow w;
    Fixed uMax, vMax;
};

struct WideLinear {
    explicit WideLinear(const TexelWindow& w) : w(w) {}

    Pixel operator()(Fixed u, Fixed v) const
    {
        u = std::clamp(u, Fixed(w.x0) << 32, Fixed(w.x1 - 1) << 32);
        v = std::clamp(v, Fixed(w.y0) << 32, Fixed(w.y1 - 1) << 32);
        const Fixed column = u >> 32, row = v >> 32;
        const Fixed nextColumn = std::min<Fixed>(column + 1, w.x1 - 1), nextRow = std::min<Fixed>(row + 1, w.y1 - 1);
        const Pixel* top = w.texels + row * w.stride;
        const Pixel* bottom = w.texels + nextRow * w.stride;
        return bilinear(pairOf(top[column], top[nextColumn]), pairOf(bottom[column], bottom[nextColumn]),
                        unsigned((u - (column << 32)) >> 24), unsigned((v - (row << 32)) >> 24));
    }

    TexelWindow w;
};

// ---------------------------------------------------------------- axis-aligned lookups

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

// ---------------------------------------------------------------- the quads' row loops

// The row loops of the common paths, with everything they call inlined, also
// built for AVX2 on x86-64 and picked at load time: the same code then works
// on eight pixels in one register. NOTE: the two builds pass 32-byte vectors
// differently, so no vector may be a parameter of these loops. Clang cannot
// combine the two attributes, so a clang build (and clang-tidy) gets one build.
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__)
#define ORBILO_CANVAS_ROWS __attribute__((flatten, target_clones("avx2", "default")))
#else
#define ORBILO_CANVAS_ROWS __attribute__((flatten))
#endif

template <bool kTinted>
ORBILO_CANVAS_ROWS void copyRows(Image& frame, PixelBox box, const Image& texture, const Pixel* src, Pixel tint)
{
    const Pixels8 tintLanes8 = tintLanes(tint);
    const Pixel *frameEnd = endOf(frame), *textureEnd = endOf(texture);
    for (int y = box.y0; y < box.y1; ++y, src += texture.width()) {
        if (y + kRowsAhead < box.y1) prefetchSpan(frame.row(y + kRowsAhead), box.x0, box.x1);
        blendSpan<kTinted>(
            frame.row(y) + box.x0, box.x1 - box.x0, frameEnd, tintLanes8,
            [ src, textureEnd ](int i, int n)
                __attribute__((always_inline)) { return groupBefore(textureEnd, src + i, n); });
    }
}

// The texel rows of an axis-aligned quad: texel coordinate = start + perPixel * pixel centre.
struct AxisRows {
    double start, origin, perPixel;  // the texel coordinate at frame y `origin`, and its change a pixel
    int first, end;
    Sampling sampling;

    TexelPair at(int y) const { return texelPairAt(start + (y + 0.5 - origin) * perPixel, first, end, sampling); }
};

template <bool kTinted>
ORBILO_CANVAS_ROWS void blendAxisRows(Image& frame, PixelBox box, const Image& texture, const TexelPair* c,
                                      AxisRows rows, Pixel tint)
{
    const Pixels8 tintLanes8 = tintLanes(tint);
    const Pixel* end = endOf(frame);
    for (int y = box.y0; y < box.y1; ++y) {
        if (y + kRowsAhead < box.y1) prefetchSpan(frame.row(y + kRowsAhead), box.x0, box.x1);
        const TexelPair row = rows.at(y);
        const Pixel* top = texture.row(row.first);
        const Pixel* bottom = texture.row(row.second);
        Pixel* dst = frame.row(y) + box.x0;
        if (rows.sampling == Sampling::Nearest) {
            blendSpan<kTinted>(
                dst, box.x1 - box.x0, end, tintLanes8, [&](int i, int) __attribute__((always_inline)) {
                    return unpack(U32x8{top[c[i].first], top[c[i + 1].first], top[c[i + 2].first], top[c[i + 3].first],
                                        top[c[i + 4].first], top[c[i + 5].first], top[c[i + 6].first],
                                        top[c[i + 7].first]});
                });
            continue;
        }
        blendSpan<kTinted>(
            dst, box.x1 - box.x0, end, tintLanes8, [&](int i, int) __attribute__((always_inline)) {
                auto pairs = [&](const Pixel* r, const int(&k)[4]) __attribute__((always_inline))
                {
                    auto pair = [&](const TexelPair& t) { return pairOf(r[t.first], r[t.second]); };
                    return U64x4{pair(c[i + k[0]]), pair(c[i + k[1]]), pair(c[i + k[2]]), pair(c[i + k[3]])};
                };
                return bilinear(Blocks8{pairs(top, kFirstHalf), pairs(top, kSecondHalf), pairs(bottom, kFirstHalf),
                                        pairs(bottom, kSecondHalf),
                                        U32x8{c[i].weight, c[i + 1].weight, c[i + 2].weight, c[i + 3].weight,
                                              c[i + 4].weight, c[i + 5].weight, c[i + 6].weight, c[i + 7].weight},
                                        U32x8{} + row.weight});
            });
    }
}

// Texel coordinates over the frame: the sample point of pixel centre (x, y)
// is (u0 + dudx dx + dudy dy, v0 + dvdx dx + dvdy dy), dx and dy from `origin`.
struct AffineMap {
    PointD origin;
    double u0, v0, dudx, dudy, dvdx, dvdy;

    PointD at(int x, int y) const
    {
        const double dx = x + 0.5 - origin.x, dy = y + 0.5 - origin.y;
        return {u0 + dx * dudx + dy * dudy, v0 + dx * dvdx + dy * dvdy};
    }
};

template <bool kTinted, class Sampler>
ORBILO_CANVAS_ROWS void blendAffineRows(Image& frame, const ConvexRows& rows, const AffineMap& map,
                                        const TexelWindow& window, const Sampler sample, Pixel tint)
{
    const Pixels8 tintLanes8 = tintLanes(tint);
    const Pixel* end = endOf(frame);
    const std::uint32_t du = stepToFixed16(map.dudx), dv = stepToFixed16(map.dvdx);
    const U32x8 lanes{0, 1, 2, 3, 4, 5, 6, 7}, laneU = lanes * du, laneV = lanes * dv;
    for (int y = rows.firstRow(); y < rows.endRow(); ++y) {
        const auto [x0, x1] = rows.columns(y);
        if (x0 >= x1) continue;
        if (y + kRowsAhead < rows.endRow()) prefetchSpan(frame.row(y + kRowsAhead), x0, x1);
        const PointD at = map.at(x0, y);
        U32x8 u = toFixed16(at.x - window.x0) + laneU, v = toFixed16(at.y - window.y0) + laneV;
        // The next group's texels are read before this group's are mixed, so
        // that their wait overlaps the arithmetic.
        auto fetched = sample.fetch((I32x8)u, (I32x8)v);
        const int count = x1 - x0;
        blendSpan<kTinted>(
            frame.row(y) + x0, count, end, tintLanes8, [&](int i, int) __attribute__((always_inline)) {
                const auto current = fetched;
                if (i + kGroup < count) {
                    u += du * kGroup;
                    v += dv * kGroup;
                    fetched = sample.fetch((I32x8)u, (I32x8)v);
                }
                return sample.mix(current);
            });
    }
}

// Windows past the eight-pixel range, one pixel at a time.
template <class Sampler>
void blendWideRows(Image& frame, const ConvexRows& rows, const AffineMap& map, const Sampler& sample, Pixel tint)
{
    const Fixed du = toFixed32(map.dudx), dv = toFixed32(map.dvdx);
    for (int y = rows.firstRow(); y < rows.endRow(); ++y) {
        const auto [x0, x1] = rows.columns(y);
        const PointD at = map.at(x0, y);
        std::uint64_t u = std::uint64_t(toFixed32(at.x)), v = std::uint64_t(toFixed32(at.y));
        Pixel* dst = frame.row(y);
        for (int x = x0; x < x1; ++x, u += std::uint64_t(du), v += std::uint64_t(dv)) {
            const Pixel texel = sample(Fixed(u), Fixed(v));
            blendInto(dst[x], tint == kUntinted ? texel : tinted(texel, tint));
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- the canvas

SoftwareCanvas::SoftwareCanvas(int width, int height) { resize(width, height); }

void SoftwareCanvas::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != frame_.width() || height != frame_.height()) frame_ = Image(width, height);
    columns_.resize(std::size_t(width) + kGroup - 1);  // whole groups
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
    for (int y = y0; y < y1; ++y) fillSpan(frame_.row(y) + x0, x1 - x0, endOf(frame_), packArgb(color));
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
        if (known && finite(v[0].at) && finite(v[1].at) && finite(v[2].at)) fillTriangle(v);
    }
    frame_.markChanged();
}

void SoftwareCanvas::fillTriangle(const std::array<ShadedVertex, 3>& v)
{
    const std::array<PointD, 3> p{PointD{v[0].at.x, v[0].at.y}, PointD{v[1].at.x, v[1].at.y},
                                  PointD{v[2].at.x, v[2].at.y}};
    ConvexRows rows;
    if (!rows.set(p, clip_)) return;

    if (v[0].color == v[1].color && v[0].color == v[2].color) {
        if (v[0].color.a == 0) return;
        for (int y = rows.firstRow(); y < rows.endRow(); ++y) {
            const auto [x0, x1] = rows.columns(y);
            if (x0 < x1) fillSpan(frame_.row(y) + x0, x1 - x0, endOf(frame_), packArgb(v[0].color));
        }
        return;
    }

    // Each channel is a plane over the frame: its value at the first corner
    // and its change per pixel across and down. Stepped in 16.16 fixed point,
    // added up in unsigned arithmetic so that a sliver's steep planes wrap
    // rather than overflow; the values are clamped anyway.
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
    const double inverse = 1 / (ax * by - ay * bx);
    std::array<double, 4> base{}, perX{}, perY{};
    for (std::size_t c = 0; c < 4; ++c) {
        auto channel = [c](Rgba8 color) { return double(std::array{color.a, color.r, color.g, color.b}[c]); };
        const double da = channel(v[1].color) - channel(v[0].color), db = channel(v[2].color) - channel(v[0].color);
        base[c] = channel(v[0].color);
        perX[c] = std::clamp((da * by - db * ay) * inverse, -256.0, 256.0);
        perY[c] = std::clamp((db * ax - da * bx) * inverse, -256.0, 256.0);
    }
    auto fixed16 = [](double value) { return std::uint32_t(std::int32_t(value * 65536)); };
    for (int y = rows.firstRow(); y < rows.endRow(); ++y) {
        const auto [x0, x1] = rows.columns(y);
        if (x0 >= x1) continue;
        const double dx = x0 + 0.5 - p[0].x, dy = y + 0.5 - p[0].y;
        std::array<std::uint32_t, 4> value{}, step{};
        for (std::size_t c = 0; c < 4; ++c) {
            value[c] = fixed16(std::clamp(base[c] + dx * perX[c] + dy * perY[c], -1.0, 256.0) + 0.5);  // rounded
            step[c] = fixed16(perX[c]);
        }
        Pixel* dst = frame_.row(y);
        for (int x = x0; x < x1; ++x) {
            Pixel color = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                color = color << 8 | Pixel(std::clamp(std::int32_t(value[c]) >> 16, 0, 255));
                value[c] += step[c];
            }
            blendInto(dst[x], color);
        }
    }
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
    const TexelWindow window{texture.row(0),
                             w,
                             int(std::clamp(std::floor(srcX), 0.0, double(w))),
                             int(std::clamp(std::floor(srcY), 0.0, double(h))),
                             int(std::clamp(std::ceil(srcX + srcW), 0.0, double(w))),
                             int(std::clamp(std::ceil(srcY + srcH), 0.0, double(h)))};
    if (window.x0 >= window.x1 || window.y0 >= window.y1) return;

    const PointD tl{q.topLeft.x, q.topLeft.y}, tr{q.topRight.x, q.topRight.y}, bl{q.bottomLeft.x, q.bottomLeft.y};
    const Pixel tint = packArgb(q.tint);
    const bool axisAligned = tl.y == tr.y && tl.x == bl.x;

    // Texels one for one at whole pixels: rows of texels blended in place.
    constexpr double kWholeLimit = 1 << 30;
    if (axisAligned && tr.x - tl.x == srcW && bl.y - tl.y == srcH && std::floor(tl.x) == tl.x &&
        std::floor(tl.y) == tl.y && std::floor(srcX) == srcX && std::floor(srcY) == srcY &&
        std::abs(tl.x) < kWholeLimit && std::abs(tl.y) < kWholeLimit && srcX >= 0 && srcY >= 0 && srcX + srcW <= w &&
        srcY + srcH <= h) {
        const int left = int(tl.x), top = int(tl.y);
        const PixelBox box{std::max(clip_.x0, left), std::max(clip_.y0, top),
                           int(std::min<double>(clip_.x1, tl.x + srcW)), int(std::min<double>(clip_.y1, tl.y + srcH))};
        if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
        const Pixel* src = texture.row(int(srcY) + box.y0 - top) + int(srcX) + (box.x0 - left);
        withTint(tint, [&](auto tinted) { copyRows<decltype(tinted)::value>(frame_, box, texture, src, tint); });
        return;
    }

    // Axis-aligned at any scale or mirror: each visible column's texels and
    // each row's are looked up once.
    if (axisAligned) {
        const double across = tr.x - tl.x, down = bl.y - tl.y;
        if (across == 0 || down == 0) return;
        auto clipped = [](double v, int lo, int hi) { return ceilToInt(std::clamp(v, double(lo), double(hi)) - 0.5); };
        const PixelBox box{
            clipped(std::min(tl.x, tr.x), clip_.x0, clip_.x1), clipped(std::min(tl.y, bl.y), clip_.y0, clip_.y1),
            clipped(std::max(tl.x, tr.x), clip_.x0, clip_.x1), clipped(std::max(tl.y, bl.y), clip_.y0, clip_.y1)};
        if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
        const int count = box.x1 - box.x0;
        const double uPerPixel = srcW / across;
        for (int i = 0; i < count; ++i)
            columns_[std::size_t(i)] =
                texelPairAt(srcX + (box.x0 + i + 0.5 - tl.x) * uPerPixel, window.x0, window.x1, sampling);
        // The last group reads whole: the last column repeats.
        std::fill(columns_.begin() + count, columns_.begin() + count + kGroup - 1, columns_[std::size_t(count - 1)]);
        const AxisRows rows{srcY, tl.y, srcH / down, window.y0, window.y1, sampling};
        withTint(tint, [&](auto tinted) {
            blendAxisRows<decltype(tinted)::value>(frame_, box, texture, columns_.data(), rows, tint);
        });
        return;
    }

    // Any other parallelogram: each row's covered span from the edges, then
    // the texel coordinates stepped across it.
    const PointD br{tr.x + bl.x - tl.x, tr.y + bl.y - tl.y};
    const std::array<PointD, 4> corners{tl, tr, br, bl};
    ConvexRows rows;
    if (!rows.set(corners, clip_)) return;
    const double e1x = tr.x - tl.x, e1y = tr.y - tl.y, e2x = bl.x - tl.x, e2y = bl.y - tl.y;
    const double inverse = 1 / (e1x * e2y - e1y * e2x);
    const double shift = sampling == Sampling::Linear ? 0.5 : 0.0;
    const AffineMap map{tl,
                        srcX - shift,
                        srcY - shift,
                        e2y * inverse * srcW,
                        -e2x * inverse * srcW,
                        -e1y * inverse * srcH,
                        e1x * inverse * srcH};

    if (window.width() > kVectorWindow || window.height() > kVectorWindow ||
        std::int64_t(window.height()) * w >= std::int64_t(1) << 31) {
        if (sampling == Sampling::Nearest)
            blendWideRows(frame_, rows, map, WideNearest(window), tint);
        else
            blendWideRows(frame_, rows, map, WideLinear(window), tint);
        return;
    }
    withTint(tint, [&](auto tinted) {
        constexpr bool kTinted = decltype(tinted)::value;
        if (sampling == Sampling::Nearest)
            blendAffineRows<kTinted>(frame_, rows, map, window, NearestTexels(window), tint);
        else if (window.width() >= 2 && window.height() >= 2)
            blendAffineRows<kTinted>(frame_, rows, map, window, LinearTexels<true>(window), tint);
        else
            blendAffineRows<kTinted>(frame_, rows, map, window, LinearTexels<false>(window), tint);
    });
}

}  // namespace rt::detail
