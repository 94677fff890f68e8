/*
 * Draws onto a SoftwareCanvas and compares the resulting frame pixel by pixel with colours worked
 * out independently. A test typically builds a source with texture() and places it with quad(),
 * draws over a known colour, then passes the frame and a function giving the expected colour to
 * differences(). Blending is instead held against the rule in real numbers, through blended() and
 * blendErrors(). These helpers return text rather than assert, so an empty string means a match
 * and a failure names the pixels that are off. Tests share constants and helpers but no canvas, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/rendering/detail/software_canvas.h"
#include "runtime/rendering/image.h"

namespace {

using rt::Image;
using rt::Rgba8;
using rt::detail::CanvasPoint;
using rt::detail::PixelBox;
using rt::detail::Sampling;
using rt::detail::ShadedVertex;
using rt::detail::SoftwareCanvas;
using rt::detail::TexturedQuad;

// Opaque, and its blue of 30 is far from the 200 that texelAt gives its texels, so a pixel wrongly
// drawn or wrongly left alone cannot pass for the other.
constexpr Rgba8 kBackground{10, 20, 30, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using Expected = std::function<Rgba8(int x, int y)>;

// The channels are bytes, which std::to_string takes as ints, so 255 prints as a number and not as
// a character.
std::string describe(Rgba8 c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The first few pixels that differ from `expected` by more than `tolerance` in
// some channel; empty when none does.
std::string differences(const Image& frame, const Expected& expected, int tolerance = 0)
{
    std::string found;
    int count = 0;
    // Walks the whole frame, so pixels a drawing should have left alone are checked as strictly as
    // those it should have changed.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Rgba8 got = frame.at(x, y), want = expected(x, y);
            // Bytes are promoted to int before the subtraction, so 10 - 200 gives -190 and abs
            // sees a distance of 190 rather than a wrapped value.
            const int worst = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                                        std::abs(got.a - want.a)});
            if (worst <= tolerance) continue;
            // Counting goes on past the fourth difference while the text stops growing: a frame
            // that is wrong throughout gives a short message with the total added at the end.
            if (++count <= 4)
                found += "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + describe(got) + ", expected " +
                         describe(want) + "; ";
        }
    if (count > 4) found += std::to_string(count) + " pixels in all";
    return found;
}

// The colour is captured by value, so the returned function stays valid after this call has ended.
Expected everywhere(Rgba8 c)
{
    return [c](int, int) { return c; };
}

// Three corners fix a parallelogram; the fourth is topRight + bottomLeft - topLeft. The corners
// belong to the source's corners, not to the frame's, so a topLeft to the right of topRight
// mirrors the picture. `source` is x, y, width and height in texels.
TexturedQuad quad(CanvasPoint topLeft, CanvasPoint topRight, CanvasPoint bottomLeft, std::array<float, 4> source)
{
    return {.topLeft = topLeft,
            .topRight = topRight,
            .bottomLeft = bottomLeft,
            .srcX = source[0],
            .srcY = source[1],
            .srcW = source[2],
            .srcH = source[3]};
}

// Calls `texel` once for each position, row by row, and keeps the results in the image, so the
// function need not outlive the call.
Image texture(int width, int height, const std::function<Rgba8(int x, int y)>& texel)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.set(x, y, texel(x, y));
    return image;
}

// Every texel tells where it is.
Rgba8 texelAt(int x, int y) { return {std::uint8_t(10 + 40 * x), std::uint8_t(10 + 40 * y), 200, 255}; }

// ---------------------------------------------------------------- placement

struct Placement {
    const char* name;
    TexturedQuad quad;
    // The texel pixel (x, y) shows, or none where the quad must leave it.
    std::function<std::optional<std::pair<int, int>>(int x, int y)> texel;
    // False where pixel centres fall between texel centres, as when scaling by two: the centres
    // then sit a quarter and three quarters of the way across a texel, and Linear would mix in its
    // neighbours.
    bool texelsOnPixelCentres;  // so Linear must show the texels unmixed too
};

// Inside [x0, x1) x [y0, y1).
bool in(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

// The expected texels are written out by hand from pixel centres. For the first case pixel (3, 5)
// has its centre at (3.5, 5.5), which is (0.5, 0.5) from the quad's corner and so inside texel (0,
// 0); pixel 7 has its centre past the right edge at 7 and keeps the background.
std::vector<Placement> placements()
{
    using Texel = std::optional<std::pair<int, int>>;
    const std::array<float, 4> whole{0, 0, 4, 2};
    return {
        {"unscaled at whole pixels", quad({3, 5}, {7, 5}, {3, 7}, whole),
         [](int x, int y) {
             return in(x, y, 3, 5, 7, 7) ? Texel{{x - 3, y - 5}} : Texel{};
         },
         true},
        {"a part of the texture", quad({3, 5}, {5, 5}, {3, 6}, {1, 1, 2, 1}),
         [](int x, int y) {
             // The source rectangle starts at texel (1, 1), so pixel 3 shows column 1 and pixel 4
             // column 2, both from row 1.
             return in(x, y, 3, 5, 5, 6) ? Texel{{x - 2, 1}} : Texel{};
         },
         true},
        {"scaled twice", quad({2, 2}, {10, 2}, {2, 6}, whole),
         [](int x, int y) {
             // Integer division gives each texel two pixels: x = 2 and 3 show column 0, x = 4 and
             // 5 column 1.
             return in(x, y, 2, 2, 10, 6) ? Texel{{(x - 2) / 2, (y - 2) / 2}} : Texel{};
         },
         false},
        {"mirrored left to right", quad({7, 1}, {3, 1}, {7, 3}, whole),
         [](int x, int y) {
             // The source's left edge lies at x = 7, so pixel 6 shows column 0 and pixel 3 column
             // 3.
             return in(x, y, 3, 1, 7, 3) ? Texel{{6 - x, y - 1}} : Texel{};
         },
         true},
        {"mirrored top to bottom", quad({3, 3}, {7, 3}, {3, 1}, whole),
         [](int x, int y) {
             return in(x, y, 3, 1, 7, 3) ? Texel{{x - 3, 2 - y}} : Texel{};
         },
         true},
        {"half a turn", quad({7, 6}, {3, 6}, {7, 4}, whole),
         [](int x, int y) {
             return in(x, y, 3, 4, 7, 6) ? Texel{{6 - x, 5 - y}} : Texel{};
         },
         true},
        {"a quarter turn clockwise", quad({8, 2}, {8, 6}, {6, 2}, whole),
         [](int x, int y) {
             // The source's x runs down the frame and its y runs leftwards from x = 8. Pixel (7,
             // 2) shows texel (0, 0) and pixel (6, 5), the opposite corner, texel (3, 1).
             return in(x, y, 6, 2, 8, 6) ? Texel{{y - 2, 7 - x}} : Texel{};
         },
         true},
        {"a quarter turn anticlockwise", quad({6, 6}, {6, 2}, {8, 6}, whole),
         [](int x, int y) {
             // Here the source's x runs up from y = 6 and its y runs to the right, so texel (0, 0)
             // is at pixel (6, 5).
             return in(x, y, 6, 2, 8, 6) ? Texel{{5 - y, x - 6}} : Texel{};
         },
         true},
        {"a quarter turn scaled twice", quad({10, 1}, {10, 9}, {6, 1}, whole),
         [](int x, int y) {
             // Both steps at once: pixel (9, 1) shows texel (0, 0), and pixel (6, 8) shows (7 / 2,
             // 3 / 2), which is texel (3, 1).
             return in(x, y, 6, 1, 10, 9) ? Texel{{(y - 1) / 2, (9 - x) / 2}} : Texel{};
         },
         false},
        // Centres on the left and top edges are inside, on the right and bottom ones outside.
        {"edges through pixel centres", quad({2.5f, 1.5f}, {6.5f, 1.5f}, {2.5f, 3.5f}, whole),
         [](int x, int y) {
             // Pixel 2 has its centre at 2.5, right on the left edge, and shows column 0; pixel 6
             // has its centre at 6.5, right on the right edge, and is left out. The samples fall
             // on the borders between texels, where Linear would mix, hence the false below.
             return in(x, y, 2, 1, 6, 3) ? Texel{{x - 2, y - 1}} : Texel{};
         },
         false},
        {"over the frame's top-left corner", quad({-2, -1}, {2, -1}, {-2, 1}, whole),
         [](int x, int y) {
             // Two columns and one row are cut off, and what remains must not shift: pixel (0, 0)
             // shows texel (2, 1), not (0, 0).
             return in(x, y, 0, 0, 2, 1) ? Texel{{x + 2, y + 1}} : Texel{};
         },
         true},
        {"over the frame's bottom-right corner", quad({14, 11}, {18, 11}, {14, 13}, whole),
         [](int x, int y) {
             // The frame is 16 by 12, so just pixels (14, 11) and (15, 11) are left, both from the
             // source's first row.
             return in(x, y, 14, 11, 16, 12) ? Texel{{x - 14, 0}} : Texel{};
         },
         true},
    };
}

// Draws each placement alone on a fresh canvas and checks the whole frame, so a quad that spills
// over its edges fails just like one that shows the wrong texel.
TEST(SoftwareCanvasPlacement, EachPixelShowsTheTexelUnderItsCentre)
{
    const Image source = texture(4, 2, texelAt);
    for (const Placement& p : placements())
        for (Sampling sampling : {Sampling::Nearest, Sampling::Linear}) {
            if (sampling == Sampling::Linear && !p.texelsOnPixelCentres) continue;
            SCOPED_TRACE(std::string(p.name) + (sampling == Sampling::Linear ? ", linear" : ", nearest"));
            SoftwareCanvas canvas(16, 12);
            canvas.clear(kBackground);
            // The canvas takes a run of quads, so a single one is passed as its address with a
            // count of 1.
            canvas.drawQuads(source, {&p.quad, 1}, sampling);
            EXPECT_EQ(differences(canvas.frame(),
                                  [&](int x, int y) {
                                      const auto texel = p.texel(x, y);
                                      return texel ? texelAt(texel->first, texel->second) : kBackground;
                                  }),
                      "");
        }
}

// Rows long enough for whole groups of pixels and a short one at the end, on
// every way through: one for one, mirrored (scaled), and turned.
TEST(SoftwareCanvasPlacement, LongRowsShowEveryTexelInItsPlace)
{
    // 37 is no multiple of 4, 8 or 16: groups of those sizes leave 1, 5 and 5 pixels over at the
    // end of a row.
    constexpr int kWide = 37;
    const Image source = texture(kWide, 3, [](int x, int y) {
        // With x up to 36 and y up to 2 the channels stay within a byte (180, 120 and 70 to 250),
        // and no two texels share a colour, so a pixel that is off by one place shows.
        return Rgba8{std::uint8_t(5 * x), std::uint8_t(60 * y), std::uint8_t(250 - 5 * x), 255};
    });
    using Texel = std::optional<std::pair<int, int>>;
    const std::array<float, 4> whole{0, 0, kWide, 3};
    const std::vector<Placement> cases{
        {"one for one", quad({2, 1}, {2 + kWide, 1}, {2, 4}, whole),
         [](int x, int y) {
             return in(x, y, 2, 1, 2 + kWide, 4) ? Texel{{x - 2, y - 1}} : Texel{};
         },
         true},
        {"mirrored", quad({2 + kWide, 1}, {2, 1}, {2 + kWide, 4}, whole),
         [](int x, int y) {
             // The source's left edge is at x = 39, so pixel 38 shows column 0 and pixel 2 column
             // 36.
             return in(x, y, 2, 1, 2 + kWide, 4) ? Texel{{1 + kWide - x, y - 1}} : Texel{};
         },
         true},
        {"half a turn", quad({2 + kWide, 4}, {2, 4}, {2 + kWide, 1}, whole),
         [](int x, int y) {
             return in(x, y, 2, 1, 2 + kWide, 4) ? Texel{{1 + kWide - x, 3 - y}} : Texel{};
         },
         true},
        // The source's columns run down the frame: its rows are the frame's columns.
        {"a quarter turn", quad({4, 1}, {4, 1 + kWide}, {1, 1}, whole),
         [](int x, int y) {
             // Pixel (3, 1) shows texel (0, 0). Going down a column of the frame steps through the
             // 37 source columns, while each row of the frame covers just three pixels.
             return in(x, y, 1, 1, 4, 1 + kWide) ? Texel{{y - 1, 3 - x}} : Texel{};
         },
         true},
    };
    for (const Placement& p : cases)
        for (Sampling sampling : {Sampling::Nearest, Sampling::Linear}) {
            SCOPED_TRACE(std::string(p.name) + (sampling == Sampling::Linear ? ", linear" : ", nearest"));
            // Larger than the quads reach, which leaves background to the right and below: a row
            // that runs on past its end is caught there.
            SoftwareCanvas canvas(kWide + 5, kWide + 3);
            canvas.clear(kBackground);
            canvas.drawQuads(source, {&p.quad, 1}, sampling);
            EXPECT_EQ(differences(canvas.frame(),
                                  [&](int x, int y) {
                                      const auto texel = p.texel(x, y);
                                      return texel ? source.at(texel->first, texel->second) : kBackground;
                                  }),
                      "");
        }
}

// The centres of pixels 150 and 249 lie at 150.5 and 249.5, just inside the edges, which makes 100
// columns. The source is plain white, so sampling cannot change the colour and coverage alone is
// tested.
TEST(SoftwareCanvasPlacement, AQuadFrom150To250CoversPixels150To249)
{
    const Image source = texture(2, 2, [](int, int) { return kWhite; });
    for (Sampling sampling : {Sampling::Nearest, Sampling::Linear}) {
        SoftwareCanvas canvas(400, 3);
        canvas.clear(kBlack);
        const TexturedQuad q = quad({150, 0}, {250, 0}, {150, 3}, {0, 0, 2, 2});
        canvas.drawQuads(source, {&q, 1}, sampling);
        EXPECT_EQ(differences(canvas.frame(), [](int x, int) { return x >= 150 && x < 250 ? kWhite : kBlack; }), "");
    }
}

// Half-transparent white over black: a pixel drawn twice comes out lighter, one
// left out stays black.
constexpr Rgba8 kHalfWhite{255, 255, 255, 128};
// 255 * 128 / 255 gives 128 in the colours, and the alpha stays opaque: 128 + 255 * 127 / 255 =
// 255. A second drawing would take the colour to about 192.
constexpr Rgba8 kOnceOverBlack{128, 128, 128, 255};

TEST(SoftwareCanvasPlacement, QuadsSharingAnEdgeDrawEachPixelOnce)
{
    // Two slanted parallelograms side by side make up a third one.
    const Image source = texture(1, 1, [](int, int) { return kHalfWhite; });
    // The shared edge runs from (50, 20) to (45, 50), slanted so that it passes between and near
    // pixel centres at changing distances. It is the right edge of this quad and the left edge of
    // the next, and each centre must fall to one of them.
    const TexturedQuad left = quad({10, 10}, {50, 20}, {5, 40}, {0, 0, 1, 1});
    const TexturedQuad right = quad({50, 20}, {90, 30}, {45, 50}, {0, 0, 1, 1});
    const TexturedQuad whole = quad({10, 10}, {90, 30}, {5, 40}, {0, 0, 1, 1});
    SoftwareCanvas halves(100, 60), once(100, 60);
    halves.clear(kBlack);
    once.clear(kBlack);
    halves.drawQuads(source, std::array{left, right}, Sampling::Linear);
    once.drawQuads(source, {&whole, 1}, Sampling::Linear);
    EXPECT_EQ(differences(halves.frame(), [&](int x, int y) { return once.frame().at(x, y); }), "");
    // Comparing the two canvases alone would also pass if neither drew anything. This pixel lies
    // inside the parallelogram, close to the shared edge, and must have been drawn once.
    EXPECT_EQ(once.frame().at(50, 30), kOnceOverBlack);
}

// ---------------------------------------------------------------- blending

// The target's value by the blending rule, in real numbers.
std::array<double, 4> blended(Rgba8 s, Rgba8 d)
{
    // Straight alpha: the source colour is weighted here and not beforehand, while alpha itself
    // adds up unweighted. White at alpha 128 over opaque black gives 128 in the colours and 255 in
    // alpha.
    const double a = s.a / 255.0;
    return {s.r * a + d.r * (1 - a), s.g * a + d.g * (1 - a), s.b * a + d.b * (1 - a), s.a + d.a * (1 - a)};
}

// Returns an empty string when the pixel is right. At alpha 0 the rule yields the target and at
// 255 the source, both whole numbers, so no error is allowed. In between, a channel may be up to 1
// from the real value: 127.6 admits 127 and 128.
std::string blendErrors(Rgba8 got, Rgba8 s, Rgba8 d)
{
    const std::array<double, 4> want = blended(s, d);
    const std::array<int, 4> have{got.r, got.g, got.b, got.a};
    const bool exact = s.a == 0 || s.a == 255;
    for (int c = 0; c < 4; ++c)
        if (exact ? have[c] != int(std::lround(want[c])) : std::abs(have[c] - want[c]) > 1)
            return describe(s) + " over " + describe(d) + " gave " + describe(got) + "; ";
    return "";
}

TEST(SoftwareCanvasBlending, EveryAlphaBlendsAsTheRuleSaysWhateverDraws)
{
    // The third target is itself half transparent, so the alpha channel of the rule is tested too;
    // over an opaque target it would stay at 255 whatever the source.
    const std::array<Rgba8, 4> targets{kBlack, Rgba8{200, 90, 17, 255}, Rgba8{60, 250, 120, 128}, Rgba8{}};
    // A box, a flat and a shaded triangle and a textured quad each take their own way to the same rule.
    const std::array<std::function<void(SoftwareCanvas&, Rgba8)>, 4> draws{
        [](SoftwareCanvas& canvas, Rgba8 c) {
            canvas.fillRect({0, 0, 1, 1}, c);
        },
        [](SoftwareCanvas& canvas, Rgba8 c) {
            // The legs are two pixels long because a diagonal from (1, 0) to (0, 1) would run
            // right through the centre of the canvas's one pixel and leave it out. The empty index
            // list means the vertices are taken three at a time in the order given.
            const std::array<ShadedVertex, 3> v{ShadedVertex{{0, 0}, c}, ShadedVertex{{2, 0}, c},
                                                ShadedVertex{{0, 2}, c}};
            canvas.fillTriangles(v, {});
        },
        // Corners a shade apart, too little to change the pixel, take the shaded way.
        [](SoftwareCanvas& canvas, Rgba8 c) {
            Rgba8 shade = c;
            // The test's blue is 3, so this corner has 4. At the pixel's centre the corner weighs
            // a quarter, giving 3.25, which still rounds to 3. A blue of 255 would wrap to 0 here
            // and spoil the case.
            shade.b = std::uint8_t(c.b + 1);
            const std::array<ShadedVertex, 3> v{ShadedVertex{{0, 0}, c}, ShadedVertex{{2, 0}, c},
                                                ShadedVertex{{0, 2}, shade}};
            canvas.fillTriangles(v, {});
        },
        [](SoftwareCanvas& canvas, Rgba8 c) {
            const Image texel = texture(1, 1, [c](int, int) { return c; });
            const TexturedQuad q = quad({0, 0}, {1, 0}, {0, 1}, {0, 0, 1, 1});
            canvas.drawQuads(texel, {&q, 1}, Sampling::Nearest);
        },
    };
    // Failures are collected over all the combinations of drawing, target and alpha, so one run
    // shows the full pattern instead of just the first mistake.
    std::string errors;
    for (const auto& draw : draws)
        for (Rgba8 d : targets)
            for (int a = 0; a < 256; ++a) {
                const Rgba8 s{255, 128, 3, std::uint8_t(a)};
                SoftwareCanvas canvas(1, 1);
                // A new canvas for each alpha, cleared to the target: blending onto the result of
                // the previous step would change the target and let errors add up.
                canvas.clear(d);
                draw(canvas, s);
                errors += blendErrors(canvas.frame().at(0, 0), s, d);
            }
    EXPECT_EQ(errors, "");
}

TEST(SoftwareCanvasBlending, TheTintMultipliesEveryChannelOfTheTexel)
{
    const Rgba8 texel{200, 100, 50, 255}, halfTexel{200, 100, 50, 128};
    const Rgba8 target{40, 80, 160, 255};
    struct Case {
        Rgba8 texel, tint;
    };
    const Case cases[] = {
        {texel, kWhite},
        {texel, {255, 255, 255, 128}},
        {halfTexel, {255, 255, 255, 128}},
        {texel, {128, 255, 0, 255}},
        {halfTexel, {128, 64, 255, 200}},
    };
    // The source has one colour throughout, so orientation cannot change the result and a
    // difference between these must come from how the pixels are drawn.
    const TexturedQuad ways[] = {
        quad({0, 0}, {3, 0}, {0, 3}, {0, 0, 3, 3}),  // one for one
        quad({3, 0}, {0, 0}, {3, 3}, {0, 0, 3, 3}),  // mirrored
        quad({3, 0}, {3, 3}, {0, 0}, {0, 0, 3, 3}),  // turned
    };
    for (const Case& c : cases)
        for (TexturedQuad q : ways) {
            SCOPED_TRACE("tint " + describe(c.tint) + " on " + describe(c.texel));
            const Image source = texture(3, 3, [&](int, int) { return c.texel; });
            SoftwareCanvas canvas(3, 3);
            canvas.clear(target);
            q.tint = c.tint;
            canvas.drawQuads(source, {&q, 1}, Sampling::Linear);
            // The product is scaled back to a byte and rounded: 200 tinted by 128 is 100.39, so
            // 100. The tinted texel is then blended like a plain one, and its alpha decides
            // whether blendErrors allows any error.
            const auto times = [](std::uint8_t v, std::uint8_t t) { return std::uint8_t(std::lround(v * t / 255.0)); };
            const Rgba8 s{times(c.texel.r, c.tint.r), times(c.texel.g, c.tint.g), times(c.texel.b, c.tint.b),
                          times(c.texel.a, c.tint.a)};
            EXPECT_EQ(blendErrors(canvas.frame().at(1, 1), s, target), "");
        }
}

TEST(SoftwareCanvasBlending, OpaqueUntintedTexelsCopyExactlyOnEveryPath)
{
    const Image source = texture(4, 2, texelAt);
    const TexturedQuad cases[] = {
        quad({1, 1}, {5, 1}, {1, 3}, {0, 0, 4, 2}),  // one for one
        quad({5, 1}, {1, 1}, {5, 3}, {0, 0, 4, 2}),  // mirrored
        quad({3, 1}, {3, 5}, {1, 1}, {0, 0, 4, 2}),  // a quarter turn
    };
    for (const TexturedQuad& q : cases) {
        SoftwareCanvas canvas(8, 8);
        canvas.clear(kBackground);
        canvas.drawQuads(source, {&q, 1}, Sampling::Linear);
        // Counting the drawn pixels as well as checking them catches a texel that was left out,
        // which the colour check below would skip as background.
        int copied = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const Rgba8 p = canvas.frame().at(x, y);
                if (p == kBackground) continue;
                ++copied;
                // Red and green of a texel are 10 plus a multiple of 40, so both remainders are 0.
                // A half-and-half mix of two neighbours, such as 10 and 50, gives 30 and leaves
                // 20.
                EXPECT_EQ((p.r - 10) % 40 + (p.g - 10) % 40, 0) << describe(p) << " is no texel";
            }
        // 4 by 2 texels at one pixel each, whichever way the quad is turned.
        EXPECT_EQ(copied, 8);
    }
}

// ---------------------------------------------------------------- linear sampling

// A red source rectangle inside a blue texture: no blue may reach the frame.
TEST(SoftwareCanvasLinear, NothingBleedsInFromOutsideTheSourceRectangle)
{
    const Image ringed = texture(4, 4, [](int x, int y) { return in(x, y, 1, 1, 3, 3) ? kRed : kBlue; });
    // With a source rectangle of one texel, the neighbours on all sides are blue, so samples to
    // either side of its centre must be held to that same texel.
    const Image single = texture(3, 3, [](int x, int y) { return x == 1 && y == 1 ? kRed : kBlue; });
    struct Case {
        const char* name;
        const Image* source;
        TexturedQuad quad;
    };
    // Scaling up puts many samples less than half a texel from the rectangle's edge, which is
    // where linear sampling would reach for the texel beyond. The mirrored and turned cases bring
    // the edges in from other directions.
    const Case cases[] = {
        {"scaled up", &ringed, quad({3, 2}, {31, 2}, {3, 23}, {1, 1, 2, 2})},
        {"scaled and mirrored", &ringed, quad({31, 23}, {3, 23}, {31, 2}, {1, 1, 2, 2})},
        {"scaled and turned", &ringed, quad({16, 1}, {30, 15}, {2, 15}, {1, 1, 2, 2})},
        {"one texel, scaled up", &single, quad({3, 2}, {31, 2}, {3, 23}, {1, 1, 1, 1})},
        {"one texel, scaled and turned", &single, quad({16, 1}, {30, 15}, {2, 15}, {1, 1, 1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareCanvas canvas(34, 26);
        canvas.clear(kBlack);
        canvas.drawQuads(*c.source, {&c.quad, 1}, Sampling::Linear);
        int red = 0;
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 34; ++x) {
                const Rgba8 p = canvas.frame().at(x, y);
                // Black means the quad did not touch the pixel. What it did touch must be exactly
                // red: a darker edge or a trace of blue both fail.
                if (p == kBlack) continue;
                EXPECT_EQ(p, kRed) << "at (" << x << ", " << y << ")";
                ++red;
            }
        // Keeps the test from passing on an empty frame. The smallest of these quads, the turned
        // ones, still cover more than 300 pixels after the frame cuts off their lowest tip.
        EXPECT_GT(red, 150);
    }
}

// Black and white texels stretched four times: pixel centres fall an eighth of
// a texel apart, and the edge pixels take the edge texels.
TEST(SoftwareCanvasLinear, MixesTheNearestTexelCentres)
{
    const Image source = texture(2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
    // Pixel x samples at (x + 0.5) / 4 texels, and the texel centres are at 0.5 and 1.5. Pixel 2
    // is at 0.625, so white weighs 0.125 and gives 32; pixel 3 weighs 0.375 and gives 96. Pixels 0
    // and 1 lie before the first centre and 6 and 7 past the last, so they show one texel unmixed.
    const std::array<int, 8> grey{0, 0, 32, 96, 159, 223, 255, 255};
    auto shade = [](int v) { return Rgba8{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255}; };
    const TexturedQuad across = quad({0, 0}, {8, 0}, {0, 1}, {0, 0, 2, 1});
    const TexturedQuad down = quad({1, 0}, {1, 8}, {0, 0}, {0, 0, 2, 1});  // a quarter turn
    // Neither canvas is cleared, as the opaque quads cover them completely.
    SoftwareCanvas canvas(8, 1), turned(1, 8);
    canvas.drawQuads(source, {&across, 1}, Sampling::Linear);
    turned.drawQuads(source, {&down, 1}, Sampling::Linear);
    EXPECT_EQ(differences(
                  canvas.frame(), [&](int x, int) { return shade(grey[std::size_t(x)]); }, 1),
              "");
    EXPECT_EQ(differences(
                  turned.frame(), [&](int, int y) { return shade(grey[std::size_t(y)]); }, 1),
              "");
}

// A sheared quad: each row's samples step across the texels with weights of
// their own, and the slanted left edge runs through the first centre.
TEST(SoftwareCanvasLinear, MixesAlongASlantedRow)
{
    const Image source = texture(2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
    // The left edge has moved by half a pixel at the row's centre line, y = 0.5, so pixel x
    // samples at exactly x / 4 texels. That puts pixel 0 on the edge itself, where it still counts
    // as inside.
    const TexturedQuad sheared = quad({0, 0}, {8, 0}, {1, 1}, {0, 0, 2, 1});
    SoftwareCanvas canvas(10, 1);
    canvas.clear(kBackground);
    canvas.drawQuads(source, {&sheared, 1}, Sampling::Linear);
    // Pixel 3 samples at 0.75, a quarter of the way from the black centre to the white one: 64.
    // Pixel 4 is halfway at 128, and pixel 5 at 1.25 gives 191.
    const std::array<int, 8> grey{0, 0, 0, 64, 128, 191, 255, 255};
    EXPECT_EQ(differences(
                  canvas.frame(),
                  [&](int x, int) {
                      // Pixel 8 samples at 2, on the right edge, which is outside.
                      if (x >= 8) return kBackground;
                      const auto v = std::uint8_t(grey[std::size_t(x)]);
                      return Rgba8{v, v, v, 255};
                  },
                  1),
              "");
}

// A source over 16,384 texels wide takes the one-pixel-at-a-time way.
TEST(SoftwareCanvasLinear, VeryWideSourcesStillMapTexelsToPixels)
{
    constexpr int kWide = 20000;
    const Image source = texture(kWide, 2, [](int x, int) { return x < kWide / 2 ? kRed : kBlue; });
    // The source's width runs down 100 rows. Row 49 has its centre at texel 9,900 and row 50 at
    // 10,100, on either side of the colour change at 10,000 and too far from it for Linear to mix
    // the two. The quad ends at x = 2, so the third column stays black.
    const TexturedQuad turned = quad({2, 0}, {2, 100}, {0, 0}, {0, 0, kWide, 2});  // 200 texels a pixel
    for (Sampling sampling : {Sampling::Nearest, Sampling::Linear}) {
        SoftwareCanvas canvas(3, 100);
        canvas.clear(kBlack);
        canvas.drawQuads(source, {&turned, 1}, sampling);
        EXPECT_EQ(differences(canvas.frame(), [](int x, int y) { return x == 2   ? kBlack
                                                                        : y < 50 ? kRed
                                                                                 : kBlue; }),
                  "");
    }
}

// ---------------------------------------------------------------- clip

TEST(SoftwareCanvasClip, EveryDrawingStaysInsideTheClip)
{
    const Image source = texture(20, 12, [](int, int) { return kRed; });
    const std::array<ShadedVertex, 3> triangle{ShadedVertex{{-5, -5}, kRed}, ShadedVertex{{60, -5}, kRed},
                                               ShadedVertex{{-5, 60}, kBlue}};
    // Each drawing would cover the full 20 by 12 frame if it were not clipped, and none of them
    // gives black, so the pixels that change show exactly what the clip let through.
    const std::pair<const char*, std::function<void(SoftwareCanvas&)>> draws[] = {
        {"box",
         [](SoftwareCanvas& c) {
             c.fillRect({-100, -100, 100, 100}, kRed);
         }},
        {"triangles", [&](SoftwareCanvas& c) { c.fillTriangles(triangle, {}); }},
        {"copied quad",
         [&](SoftwareCanvas& c) {
             const TexturedQuad q = quad({0, 0}, {20, 0}, {0, 12}, {0, 0, 20, 12});
             c.drawQuads(source, {&q, 1}, Sampling::Nearest);
         }},
        {"scaled quad",
         [&](SoftwareCanvas& c) {
             const TexturedQuad q = quad({-3, -3}, {30, -3}, {-3, 30}, {0, 0, 20, 12});
             c.drawQuads(source, {&q, 1}, Sampling::Linear);
         }},
        {"turned quad",
         [&](SoftwareCanvas& c) {
             const TexturedQuad q = quad({10, -20}, {40, 10}, {-20, 10}, {0, 0, 20, 12});
             c.drawQuads(source, {&q, 1}, Sampling::Linear);
         }},
    };
    // `asked` goes to setClip; `kept` is the part of the frame that must then be painted. Without
    // a clip that is the whole frame.
    struct Clip {
        std::optional<PixelBox> asked;
        PixelBox kept;
    };
    const Clip clips[] = {
        {PixelBox{3, 2, 9, 7}, {3, 2, 9, 7}},
        {PixelBox{-4, 5, 30, 40}, {0, 5, 20, 12}},  // kept inside the frame
        {PixelBox{9, 7, 3, 2}, {9, 7, 9, 7}},       // inside out: nothing
        {std::nullopt, {0, 0, 20, 12}},
    };
    for (const auto& [name, draw] : draws)
        for (const Clip& clip : clips) {
            SCOPED_TRACE(name);
            SoftwareCanvas canvas(20, 12);
            canvas.clear(kBlack);
            canvas.setClip(clip.asked);
            draw(canvas);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 20; ++x)
                    EXPECT_EQ(canvas.frame().at(x, y) != kBlack,
                              in(x, y, clip.kept.x0, clip.kept.y0, clip.kept.x1, clip.kept.y1))
                        << "at (" << x << ", " << y << ")";
        }
}

TEST(SoftwareCanvasClip, ClearIgnoresTheClipAndResizeKeepsItInsideTheFrame)
{
    SoftwareCanvas canvas(10, 10);
    // The clip is set once and then carried through both resizes below.
    canvas.setClip(PixelBox{2, 2, 8, 8});
    canvas.clear(kRed);
    EXPECT_EQ(differences(canvas.frame(), everywhere(kRed)), "");

    canvas.resize(5, 4);
    canvas.clear(kBlack);
    canvas.fillRect({0, 0, 100, 100}, kBlue);
    // The clip reaches to 8, but the frame now ends at 5 by 4, so three columns and two rows are
    // left to fill.
    EXPECT_EQ(differences(canvas.frame(), [](int x, int y) { return in(x, y, 2, 2, 5, 4) ? kBlue : kBlack; }), "");

    canvas.resize(12, 12);
    canvas.fillRect({0, 0, 100, 100}, kBlue);
    // Growing the frame brings back the clip as first asked for, up to 8, and not the part that
    // fitted the smaller frame. There is no clear after this resize, so the pixels around the box
    // also show that resizing leaves an empty frame.
    EXPECT_EQ(differences(canvas.frame(), [](int x, int y) { return in(x, y, 2, 2, 8, 8) ? kBlue : Rgba8{}; }), "");
}

// A canvas thus has at least one pixel, even when asked for zero or a negative size.
TEST(SoftwareCanvasClip, SizesBelowOneCountAsOne)
{
    SoftwareCanvas canvas(0, -3);
    EXPECT_EQ(canvas.frame().width(), 1);
    EXPECT_EQ(canvas.frame().height(), 1);
}

// ---------------------------------------------------------------- triangles

TEST(SoftwareCanvasTriangles, TwoHalvesOfASquareDrawEachPixelOnce)
{
    // A square cut along either diagonal, listed in either winding.
    const std::array<ShadedVertex, 4> corners{ShadedVertex{{1, 1}, kHalfWhite}, ShadedVertex{{9, 1}, kHalfWhite},
                                              ShadedVertex{{9, 9}, kHalfWhite}, ShadedVertex{{1, 9}, kHalfWhite}};
    // Both diagonals run through the centres of eight pixels, which belong to both triangles'
    // edges and must go to exactly one of them. The third list is the first with each triangle's
    // corners reversed, so the choice must not depend on the winding.
    const std::vector<std::vector<int>> cuts{{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {2, 1, 0, 3, 2, 0}};
    for (const std::vector<int>& cut : cuts) {
        SoftwareCanvas canvas(10, 10);
        canvas.clear(kBlack);
        canvas.fillTriangles(corners, cut);
        EXPECT_EQ(
            differences(canvas.frame(), [](int x, int y) { return in(x, y, 1, 1, 9, 9) ? kOnceOverBlack : kBlack; }),
            "");
    }
}

TEST(SoftwareCanvasTriangles, ADiagonalThroughPixelCentresGoesToOneSide)
{
    // The long edge runs through the centres with x + y = 7; they lie on its
    // right, outside, so they are left to whatever lies beyond it.
    const std::array<ShadedVertex, 3> corners{ShadedVertex{{0, 0}, kWhite}, ShadedVertex{{8, 0}, kWhite},
                                              ShadedVertex{{0, 8}, kWhite}};
    SoftwareCanvas canvas(10, 10);
    canvas.clear(kBlack);
    canvas.fillTriangles(corners, {});
    // In pixel numbers, (3, 4) has its centre at (3.5, 4.5), on the edge where the coordinates add
    // up to 8, and stays black; (3, 3) adds up to 7 and is white.
    EXPECT_EQ(differences(canvas.frame(), [](int x, int y) { return x + y < 7 ? kWhite : kBlack; }), "");
}

TEST(SoftwareCanvasTriangles, ColoursAreInterpolatedAtPixelCentres)
{
    // Black on the left to white on the right over 510 pixels, opaque at the
    // top to clear at the bottom over 255 rows: half a step a pixel, one a row.
    const std::array<ShadedVertex, 4> corners{
        ShadedVertex{{0, 0}, {0, 0, 0, 255}}, ShadedVertex{{510, 0}, {255, 255, 255, 255}},
        ShadedVertex{{510, 255}, {255, 255, 255, 0}}, ShadedVertex{{0, 255}, {0, 0, 0, 0}}};
    // Colour depends on x alone and alpha on y alone, both in even steps, so the two triangles
    // agree along the diagonal and one formula serves for the whole square.
    const std::array<int, 6> halves{0, 1, 2, 0, 2, 3};
    SoftwareCanvas canvas(510, 255);
    canvas.fillTriangles(corners, halves);
    // Over clear black, straight alpha scales the colour by its alpha.
    EXPECT_EQ(differences(
                  canvas.frame(),
                  [](int x, int y) {
                      // At pixel (255, 127) the colour is 127.75 and alpha 127.5, so the frame
                      // should hold 64 in the colours and 128 in alpha, give or take 1.
                      const double v = (x + 0.5) / 2, a = 255 - (y + 0.5);
                      const auto c = std::uint8_t(std::lround(v * a / 255));
                      return Rgba8{c, c, c, std::uint8_t(std::lround(a))};
                  },
                  1),
              "");
}

// ---------------------------------------------------------------- hostile coordinates

TEST(SoftwareCanvasHostile, HugeQuadsCostOnlyTheirVisiblePart)
{
    const Image red = texture(256, 1, [](int, int) { return kRed; });
    // A power of two, so a float holds it exactly. Floats just below that size are 128 apart, so
    // adding or taking off 256 is exact as well, and the quads built from it are precisely 256
    // pixels wide.
    constexpr float kFar = -2147483648.0f;  // whole pixels, but past the int range once 256 are added
    struct Case {
        const char* name;
        TexturedQuad quad;
        PixelBox covered;
    };
    // `covered` is the part of the 64 by 16 frame that must turn red; an empty box means the quad
    // lies wholly outside. The source is red throughout, so these cases test coverage and not
    // which texel is shown.
    const Case cases[] = {
        {"50,000 pixels wide", quad({-20000, 2}, {30000, 2}, {-20000, 6}, {0, 0, 2, 1}), {0, 2, 64, 6}},
        {"50,000 pixels wide, mirrored", quad({30000, 2}, {-20000, 2}, {30000, 6}, {0, 0, 2, 1}), {0, 2, 64, 6}},
        {"50,000 pixels wide and tall, turned",
         quad({0, -30000}, {30000, 0}, {-30000, 0}, {0, 0, 2, 1}),
         {0, 0, 64, 16}},
        {"corners at ten million",
         quad({-1e7f, -1e7f}, {1e7f, -0.99e7f}, {-1.01e7f, 1e7f}, {0, 0, 2, 1}),
         {0, 0, 64, 16}},
        {"texels one for one, far away", quad({kFar, 3}, {kFar + 256, 3}, {kFar, 4}, {0, 0, 256, 1}), {0, 0, 0, 0}},
        {"texels one for one, far the other way",
         quad({-kFar - 256, 3}, {-kFar, 3}, {-kFar - 256, 4}, {0, 0, 256, 1}),
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        for (Sampling sampling : {Sampling::Nearest, Sampling::Linear}) {
            SCOPED_TRACE(c.name);
            SoftwareCanvas canvas(64, 16);
            canvas.clear(kBlack);
            canvas.drawQuads(red, {&c.quad, 1}, sampling);
            const PixelBox& b = c.covered;
            EXPECT_EQ(differences(canvas.frame(),
                                  [&](int x, int y) { return in(x, y, b.x0, b.y0, b.x1, b.y1) ? kRed : kBlack; }),
                      "");
        }
}

TEST(SoftwareCanvasHostile, NaNOrInfiniteCoordinatesDrawNothing)
{
    const Image red = texture(2, 2, [](int, int) { return kRed; });
    // Would draw if used as it is. Each copy below has a single number spoiled, so a check missing
    // for one field cannot hide behind another.
    const TexturedQuad good = quad({1, 1}, {9, 2}, {0, 8}, {0, 0, 2, 2});
    std::vector<TexturedQuad> bad;
    for (float poison : {kNaN, kInfinity, -kInfinity}) {
        // Pointers to members let the same lines spoil each field in turn: four source values and
        // six corner coordinates, ten quads for each poison.
        for (float TexturedQuad::*coordinate :
             {&TexturedQuad::srcX, &TexturedQuad::srcY, &TexturedQuad::srcW, &TexturedQuad::srcH}) {
            bad.push_back(good);
            bad.back().*coordinate = poison;
        }
        for (CanvasPoint TexturedQuad::*corner :
             {&TexturedQuad::topLeft, &TexturedQuad::topRight, &TexturedQuad::bottomLeft}) {
            bad.push_back(good);
            (bad.back().*corner).x = poison;
            bad.push_back(good);
            (bad.back().*corner).y = poison;
        }
    }
    // The three corners lie on one line, so the parallelogram collapses although all its numbers
    // are finite.
    bad.push_back(quad({1, 1}, {9, 9}, {5, 5}, {0, 0, 2, 2}));  // no area
    bad.push_back(quad({1, 1}, {9, 2}, {0, 8}, {0, 0, 0, 2}));  // no source

    std::vector<ShadedVertex> triangles;
    for (float poison : {kNaN, kInfinity, -kInfinity})
        for (int k = 0; k < 3; ++k) {
            // Starts from a valid triangle and spoils one coordinate: y of the first corner, x of
            // the second, y of the third. The corners are added in threes, as the empty index list
            // below expects.
            std::array<ShadedVertex, 3> t{ShadedVertex{{1, 1}, kRed}, ShadedVertex{{9, 1}, kBlue},
                                          ShadedVertex{{1, 9}, kRed}};
            (k % 2 ? t[std::size_t(k)].at.x : t[std::size_t(k)].at.y) = poison;
            triangles.insert(triangles.end(), t.begin(), t.end());
        }

    SoftwareCanvas canvas(10, 10);
    canvas.clear(kBlack);
    for (Sampling sampling : {Sampling::Nearest, Sampling::Linear}) canvas.drawQuads(red, bad, sampling);
    canvas.fillTriangles(triangles, {});
    // One frame serves for all the bad quads and triangles: whatever any of them painted would be
    // red, blue or a mix of the two and would show against the black.
    EXPECT_EQ(differences(canvas.frame(), everywhere(kBlack)), "");
}

// The box is 4,294,967,295 wide, more than an int can hold, so its size cannot be worked out in
// int before it is cut to the frame. With no clip set, the whole frame must be filled.
TEST(SoftwareCanvasHostile, BoxesReachingPastTheIntRangeFillTheClip)
{
    SoftwareCanvas canvas(6, 4);
    canvas.clear(kBlack);
    constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    canvas.fillRect({kLow, kLow, kHigh, kHigh}, kRed);
    EXPECT_EQ(differences(canvas.frame(), everywhere(kRed)), "");
}

}  // namespace
