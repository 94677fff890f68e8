#include "runtime/rendering/detail/pixel_ops.h"

#include <algorithm>
#include <cmath>

namespace rt::detail {

namespace {

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied premultiply(std::uint32_t p)
{
    const float a = float(p >> 24) / 255.0f;
    return {float((p >> 16) & 0xFF) / 255.0f * a, float((p >> 8) & 0xFF) / 255.0f * a, float(p & 0xFF) / 255.0f * a, a};
}

// Rounds half up, as lround does for these non-negative values, without a call per channel.
std::uint8_t toByte(float v)
{
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the value is never negative, where + 0.5 and truncation is lround
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::uint32_t straighten(Premultiplied c)
{
    if (c.a <= 0) return 0;
    return packArgb({toByte(c.r / c.a), toByte(c.g / c.a), toByte(c.b / c.a), toByte(c.a)});
}

Premultiplied sampleBilinear(const Image& image, float u, float v)
{
    const int w = image.width(), h = image.height();
    const float fx = std::floor(u), fy = std::floor(v);
    const float tx = u - fx, ty = v - fy;
    const int x0 = std::clamp(int(fx), 0, w - 1), x1 = std::clamp(int(fx) + 1, 0, w - 1);
    const int y0 = std::clamp(int(fy), 0, h - 1), y1 = std::clamp(int(fy) + 1, 0, h - 1);
    const Premultiplied p00 = premultiply(image.row(y0)[x0]), p10 = premultiply(image.row(y0)[x1]);
    const Premultiplied p01 = premultiply(image.row(y1)[x0]), p11 = premultiply(image.row(y1)[x1]);
    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    return {
        p00.r * w00 + p10.r * w10 + p01.r * w01 + p11.r * w11, p00.g * w00 + p10.g * w10 + p01.g * w01 + p11.g * w11,
        p00.b * w00 + p10.b * w10 + p01.b * w01 + p11.b * w11, p00.a * w00 + p10.a * w10 + p01.a * w01 + p11.a * w11};
}

std::uint32_t composite(std::uint32_t target, Premultiplied s, Composite mode)
{
    switch (mode) {
    case Composite::Replace: return straighten(s);
    case Composite::Erase: {
        const float a = float(target >> 24) / 255.0f * (1 - s.a);
        return (target & 0x00FFFFFFu) | std::uint32_t(toByte(a)) << 24;
    }
    case Composite::Over: break;
    }
    const Premultiplied d = premultiply(target);
    const float keep = 1 - s.a;
    return straighten({s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep});
}

// Half the size (rounded up), each pixel the average of up to four.
Image halve(const Image& source)
{
    const int w = (source.width() + 1) / 2, h = (source.height() + 1) / 2;
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Premultiplied sum;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= source.width() || sy >= source.height()) continue;
                    const Premultiplied p = premultiply(source.row(sy)[sx]);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                    ++n;
                }
            }
            const float k = 1.0f / float(n);
            out.row(y)[x] = straighten({sum.r * k, sum.g * k, sum.b * k, sum.a * k});
        }
    }
    return out;
}

}  // namespace

void drawImage(const Image& source, Image& target, PixelRect where, Color tint, Composite mode)
{
    if (source.empty() || target.empty() || where.width <= 0 || where.height <= 0) return;
    // Pixels whose centre (x + 0.5) falls in [where.x, where.x + width).
    const int x0 = std::max(0, int(std::ceil(where.x - 0.5f)));
    const int x1 = std::min(target.width(), int(std::ceil(where.x + where.width - 0.5f)));
    const int y0 = std::max(0, int(std::ceil(where.y - 0.5f)));
    const int y1 = std::min(target.height(), int(std::ceil(where.y + where.height - 0.5f)));
    const float su = float(source.width()) / where.width, sv = float(source.height()) / where.height;
    const Premultiplied t{tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a};
    // At its own size on whole pixels every sample falls on one source pixel:
    // read it straight (the same value bilinear sampling gives), as text lines are composed.
    const bool onPixels = su == 1 && sv == 1 && where.x == std::floor(where.x) && where.y == std::floor(where.y);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = target.row(y);
        const float v = (float(y) + 0.5f - where.y) * sv - 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float u = (float(x) + 0.5f - where.x) * su - 0.5f;
            const Premultiplied s = onPixels ? premultiply(source.row(int(v))[int(u)]) : sampleBilinear(source, u, v);
            // A clear sample leaves the pixel as it is when painting over or erasing (a brush's corners).
            if (s.a <= 0 && mode != Composite::Replace) continue;
            // Premultiplied colour times a straight tint: colour channels take the tint's colour and alpha.
            row[x] = composite(row[x], {s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a}, mode);
        }
    }
    target.markChanged();
}

Image resample(const Image& source, int width, int height)
{
    Image out(width, height);
    if (source.empty() || out.empty()) return out;
    if (width == source.width() && height == source.height()) {
        std::copy(source.pixels().begin(), source.pixels().end(), out.pixels().begin());
        return out;
    }
    const Image* from = &source;
    Image shrunk;
    while (from->width() >= 2 * width && from->height() >= 2 * height) {
        shrunk = halve(*from);
        from = &shrunk;
    }
    drawImage(*from, out, {0, 0, float(width), float(height)}, Color{}, Composite::Replace);
    return out;
}

}  // namespace rt::detail
