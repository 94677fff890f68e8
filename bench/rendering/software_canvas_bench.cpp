#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/rendering/detail/software_canvas.h"
#include "runtime/rendering/image.h"

namespace {

using rt::Image;
using rt::Rgba8;
using rt::detail::CanvasPoint;
using rt::detail::Sampling;
using rt::detail::SoftwareCanvas;
using rt::detail::TexturedQuad;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr Rgba8 kClearColor{51, 102, 204, 255};

// The peer programs' generator, so that the scene matches theirs.
struct Lcg {
    std::uint32_t state = 12345u;
    float next(float lo, float hi)
    {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(double(state >> 8) / 16777216.0);
    }
};

// The peers' sprite, 32 x 32: an orange disc with a dark ring and a white
// notch that shows the angle, clear around it.
Image peerSprite()
{
    constexpr int kSize = 32;
    Image sprite(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x - (kSize - 1) / 2.0, dy = y - (kSize - 1) / 2.0, r = std::hypot(dx, dy);
            Rgba8 c{};
            if (r > 15.5)
                c = {0, 0, 0, 0};
            else if (r > 13.0)
                c = {30, 30, 30, 255};
            else if (dx > 4 && std::abs(dy) < 3)
                c = {255, 255, 255, 255};
            else
                c = {240, 170, 20, 255};
            sprite.set(x, y, c);
        }
    return sprite;
}

// 160 x 160 like the renderer's own benchmark pictures: a disc whose colour
// and alpha fall off from the centre (opaque) to the rim (0.6), a half-clear
// white band over it, clear corners: every pixel of the disc is blended.
Image softDisc(Rgba8 inner, Rgba8 outer)
{
    constexpr int kSize = 160;
    Image disc(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double r = std::hypot(x + 0.5 - 80, y + 0.5 - 80), t = std::min(r / 78, 1.0);
            const double coverage = std::clamp(78.5 - r, 0.0, 1.0);
            auto mix = [t](std::uint8_t a, std::uint8_t b) { return a + (b - a) * t; };
            double red = mix(inner.r, outer.r), green = mix(inner.g, outer.g), blue = mix(inner.b, outer.b);
            double alpha = (1 - 0.4 * t) * coverage;
            if (x >= 40 && x < 120 && y >= 60 && y < 100 && alpha > 0) {  // the band, composited in straight alpha
                const double out = 0.5 + alpha * 0.5;
                red = (255 * 0.5 + red * alpha * 0.5) / out;
                green = (255 * 0.5 + green * alpha * 0.5) / out;
                blue = (255 * 0.5 + blue * alpha * 0.5) / out;
                alpha = out;
            }
            auto byte = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); };
            disc.set(x, y, {byte(red), byte(green), byte(blue), byte(alpha * 255)});
        }
    return disc;
}

// A square sprite of `size` pixels turned by `degrees` clockwise about its centre.
TexturedQuad turnedSprite(float cx, float cy, float size, float degrees)
{
    const float radians = degrees * 3.14159265f / 180, c = std::cos(radians) * size / 2,
                s = std::sin(radians) * size / 2;
    auto at = [&](float u, float v) { return CanvasPoint{cx + u * c - v * s, cy + u * s + v * c}; };
    return {.topLeft = at(-1, -1), .topRight = at(1, -1), .bottomLeft = at(-1, 1), .srcW = size, .srcH = size};
}

// The peers' sprites workload: 32-pixel sprites, each moving and turning at a
// speed of its own, drawn blended with Linear sampling over a cleared frame.
void BM_CanvasRotatedSprites(benchmark::State& state)
{
    struct Sprite {
        float x, y, vx, vy, angle, va;
    };
    Lcg random;
    std::vector<Sprite> sprites(std::size_t(state.range(0)));
    for (Sprite& s : sprites) {
        s.x = random.next(0, kWidth);
        s.y = random.next(0, kHeight);
        s.vx = random.next(-2, 2);
        s.vy = random.next(-2, 2);
        s.angle = random.next(0, 360);
        s.va = random.next(-2, 2);
    }
    const Image sprite = peerSprite();
    SoftwareCanvas canvas(kWidth, kHeight);
    std::vector<TexturedQuad> quads(sprites.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Sprite& s = sprites[i];
            s.x += s.vx;
            s.y += s.vy;
            if (s.x < 0)
                s.x += kWidth;
            else if (s.x >= kWidth)
                s.x -= kWidth;
            if (s.y < 0)
                s.y += kHeight;
            else if (s.y >= kHeight)
                s.y -= kHeight;
            s.angle += s.va;
            quads[i] = turnedSprite(s.x, s.y, 32, s.angle);
        }
        canvas.clear(kClearColor);
        canvas.drawQuads(sprite, quads, Sampling::Linear);
        benchmark::DoNotOptimize(canvas.frame().row(0));
    }
}
BENCHMARK(BM_CanvasRotatedSprites)->Arg(10000)->Unit(benchmark::kMillisecond);

// The renderer's own frame: 160-pixel sprites, every pixel blended, a third of
// them turning, the others unscaled at whole pixels; one draw call a sprite.
void BM_CanvasSprites160(benchmark::State& state)
{
    struct Sprite {
        int picture;
        float x, y, angle;
    };
    const std::array<Image, 5> pictures{
        softDisc({255, 213, 79, 255}, {230, 81, 0, 255}), softDisc({129, 212, 250, 255}, {1, 87, 155, 255}),
        softDisc({165, 214, 167, 255}, {27, 94, 32, 255}), softDisc({244, 143, 177, 255}, {136, 14, 79, 255}),
        softDisc({206, 147, 216, 255}, {74, 20, 140, 255})};
    Lcg random;
    std::vector<Sprite> sprites;
    for (int i = 0; i < state.range(0); ++i) {
        // 100 pixels a unit, the frame's centre at the origin, y up.
        const float x = kWidth / 2.0f + 100 * random.next(-9, 9), y = kHeight / 2.0f - 100 * random.next(-5, 5);
        sprites.push_back({i % 5, x, y, i % 3 == 0 ? random.next(0, 360) : 0});
    }
    SoftwareCanvas canvas(kWidth, kHeight);
    for (auto _ : state) {
        canvas.clear(kClearColor);
        for (Sprite& s : sprites) {
            TexturedQuad quad;
            if (s.angle != 0) {
                s.angle += 1;
                quad = turnedSprite(s.x, s.y, 160, s.angle);
            } else {
                const float left = std::round(s.x - 80), top = std::round(s.y - 80);
                quad = {.topLeft = {left, top},
                        .topRight = {left + 160, top},
                        .bottomLeft = {left, top + 160},
                        .srcW = 160,
                        .srcH = 160};
            }
            canvas.drawQuads(pictures[std::size_t(s.picture)], {&quad, 1}, Sampling::Linear);
        }
        benchmark::DoNotOptimize(canvas.frame().row(0));
    }
}
BENCHMARK(BM_CanvasSprites160)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
