/*
 * Draws a small numbered image into a larger clear one through drawImage and compares the result
 * pixel by pixel. The parameterised cases put it at whole-pixel positions, where each source pixel
 * must come out unchanged, and a separate case shifts an image by half a pixel, where neighbours
 * must blend.
 */
#include "runtime/rendering/detail/pixel_ops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 5 x 3 image whose every pixel differs, half of them translucent.
rt::Image numbered()
{
    rt::Image image(5, 3);
    // Red tells the column (40 a step) and green the row (80 a step), so a wrong pixel's value
    // shows which source pixel it came from.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.set(x, y, {std::uint8_t(40 * x), std::uint8_t(80 * y), 200, std::uint8_t((x + y) % 2 ? 255 : 128)});
    return image;
}

struct Placement {
    const char* what;
    int x, y;
    rt::detail::Composite composite;
};

class OwnSize : public ::testing::TestWithParam<Placement> {};

// Text lines are composed this way: each glyph pixel must land exactly where it was made.
TEST_P(OwnSize, OnWholePixelsEachPixelLandsUnderItself)
{
    const Placement& c = GetParam();
    const rt::Image source = numbered();
    rt::Image target(8, 6);
    rt::detail::drawImage(source, target, {float(c.x), float(c.y), 5, 3}, {1, 1, 1, 1}, c.composite);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            // For PartlyOutside at (-2, 4), target pixel (0, 4) must hold source pixel (2, 0);
            // source columns 0 and 1 and row 2 fall off the target.
            const int sx = x - c.x, sy = y - c.y;
            const bool under = sx >= 0 && sx < 5 && sy >= 0 && sy < 3;
            EXPECT_EQ(target.at(x, y), under ? source.at(sx, sy) : rt::Rgba8{}) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Placements, OwnSize,
                         ::testing::Values(Placement{"AtTheCorner", 0, 0, rt::detail::Composite::Over},
                                           Placement{"Inside", 2, 1, rt::detail::Composite::Over},
                                           Placement{"PartlyOutside", -2, 4, rt::detail::Composite::Over},
                                           Placement{"Replacing", 3, 2, rt::detail::Composite::Replace}),
                         [](const auto& info) { return std::string(info.param.what); });

// Off whole pixels the same image is sampled between its pixels.
TEST(OwnSize, HalfAPixelOffMixesNeighbours)
{
    rt::Image source(2, 1);
    source.set(0, 0, {0, 0, 0, 255});
    source.set(1, 0, {200, 200, 200, 255});
    rt::Image target(3, 1);
    rt::detail::drawImage(source, target, {0.5f, 0, 2, 1}, {1, 1, 1, 1}, rt::detail::Composite::Replace);
    // The centre of target pixel 1 is 1.5, which is 1.0 in the source, the border between its two
    // pixels: half of 0 and half of 200 give 100.
    EXPECT_EQ(target.at(1, 0), (rt::Rgba8{100, 100, 100, 255}));
}

}  // namespace
