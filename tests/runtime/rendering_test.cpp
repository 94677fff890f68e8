/*
 * Renders small scenes without a window and checks single pixels of the frames read back, along
 * with the loading of pictures, sorting, masks, lines, trails, overlays, render textures and text.
 * The rendering tests share a fixture that builds a runtime, a camera and a renderer: a test sets
 * up objects, calls step() and then asks for pixels, and the frame is read back once and kept
 * until the next step(). The text tests restart that runtime on the project's own resources to
 * have its fonts. The tests of SVG strips, markup spans and text runs call their helpers directly
 * and need no runtime.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/register_types.h"
#include "runtime/rendering/detail/rich_text.h"
#include "runtime/rendering/detail/svg_raster.h"
#include "runtime/rendering/detail/text_runs.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/line_renderer.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/png_file.h"
#include "runtime/rendering/render_texture.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sorting_layers.h"
#include "runtime/rendering/sprite_mask.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/rendering/text_rasterizer.h"
#include "runtime/rendering/trail_renderer.h"
#include "runtime/runtime.h"
#include "runtime/scenefiles/scene_file.h"
#include "runtime/ui/text_label.h"

namespace {

namespace fs = std::filesystem;
using rt::Rgba8;

// Opaque pure colours are compared exactly, so a pixel that was blended or filtered with a
// neighbour of another colour fails the test.
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
// Also what a frame shows where nothing was drawn, so tests read black as "not covered".
constexpr Rgba8 kBlack{0, 0, 0, 255};

// The macro has to be a string literal, since it is joined to the rest of the path at compile
// time.
const std::string kProjectResources = ORBILO_TEST_FIXTURES "/../../resources";

void writeText(const fs::path& file, const std::string& text)
{
    // An output stream does not make missing folders, so they are made first.
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

// A 100 x 100 picture: red on the left half, blue on the right, so mirroring and turning show.
rt::Image halves()
{
    rt::Image image(100, 100, kRed);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) image.set(x, y, kBlue);
    return image;
}

// A 400 x 200 frame seen by a camera of orthographic size 1: 100 pixels a world
// unit, the world origin at pixel (200, 100). Pictures live in a folder of
// their own, made fresh for each test.
class Rendering : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side in separate folders.
        root = fs::temp_directory_path() / ("orbilo-rendering-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run may already have this
        // name.
        fs::remove_all(root);
        // A parameterised test has a slash in its name, which puts its root one folder deeper;
        // this call makes all the levels at once.
        fs::create_directories(root / "Images");
        ASSERT_TRUE(rt::savePng(rt::Image(100, 100, kRed), root / "Images/red.png"));
        ASSERT_TRUE(rt::savePng(rt::Image(100, 100, kBlue), root / "Images/blue.png"));
        ASSERT_TRUE(rt::savePng(halves(), root / "Images/halves.png"));
        // This SVG gives its size by viewBox alone and the next one by width and height alone, so
        // both ways of finding a size are covered.
        writeText(root / "Images/wide.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\">"
                  "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"#00FF00\"/></svg>");
        writeText(root / "Images/sized.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300px\" height=\"150\">"
                  "<circle cx=\"150\" cy=\"75\" r=\"70\" fill=\"#0000FF\"/></svg>");
        start(root.string());
    }

    // The renderer was made from the runtime, so it goes first; the folder goes last, when neither
    // is left to read from it.
    void TearDown() override
    {
        renderer.reset();
        runtime.reset();
        fs::remove_all(root);
    }

    // May be called again within a test to begin afresh on other resources, as SetUp has already
    // called it once. It returns void because ASSERT_TRUE leaves the function with a bare return.
    void start(const std::string& resources)
    {
        renderer.reset();
        // Without this reset make_unique would build the new runtime while the old one was still
        // alive, and two would exist at once.
        runtime.reset();
        rt::RuntimeSettings settings;
        settings.screenWidth = 400;
        settings.screenHeight = 200;
        settings.resourcesRoot = resources;
        runtime = std::make_unique<rt::Runtime>(settings);
        rt::registerRuntimeTypes();
        rt::Object& eye = runtime->createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setPosition({0, 0, -10});
        // Half the view's height in units: 200 pixels show 2 units, which gives the 100 pixels a
        // unit that the numbers in these tests are based on.
        eye.addComponent<rt::Camera>().orthographicSize = 1;
        renderer = rt::Renderer::createHeadless(*runtime);
        ASSERT_TRUE(renderer);
    }

    // Makes an object with a sprite on it and returns the sprite. A picture that cannot be loaded
    // leaves `picture` null, and the sprite is still made.
    rt::SpriteRenderer& sprite(const std::string& picture, rt::Vec3 position = {}, const std::string& name = "sprite")
    {
        rt::Object& o = runtime->createObject(name);
        o.setPosition(position);
        auto& s = o.addComponent<rt::SpriteRenderer>();
        s.picture = rt::pictures::load(picture);
        return s;
    }

    // After a frame: the pixel at (x, y) in screen coordinates (y up).
    Rgba8 pixel(int x, int y)
    {
        // The first call after a step reads the whole frame back; later calls look into the kept
        // copy, so probing many pixels costs one read.
        if (frame.empty()) frame = renderer->readFrame();
        // Image rows run from the top and these coordinates from the bottom: in a frame 200 high,
        // y = 0 is row 199.
        return frame.at(x, frame.height() - 1 - y);
    }

    void step()
    {
        runtime->step();
        // An empty frame tells pixel() to read again. Without this the checks after a second step
        // would look at the picture of the first.
        frame = rt::Image();
    }

    fs::path root;
    std::unique_ptr<rt::Runtime> runtime;
    // Declared after the runtime, so it is destroyed before it even without TearDown, as members
    // go in reverse order.
    std::unique_ptr<rt::Renderer> renderer;
    // Empty means not read since the last step.
    rt::Image frame;
};

// A case's name for gtest and ctest, its `what` in camel case: "mirrored by
// scale" -> "MirroredByScale".
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.what; *c; ++c) {
        // A test name may not hold spaces or punctuation, so these are dropped and just mark where
        // a word begins: "all equal: enabled later" becomes "AllEqualEnabledLater". Two cases that
        // differ in punctuation alone would get the same name, which gtest refuses. The cast is
        // needed because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            wordStart = true;
        } else {
            name += wordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            wordStart = false;
        }
    }
    return name;
}

// One way to place the halves picture, with what it must cover and show. Colours are probed both
// along the middle row and up the middle column, because a quarter turn shows its two colours just
// in the column.
struct Placement {
    const char* what;
    rt::Vec3 position, scale, euler;
    bool flipX;
    int left, bottom, right, top;  // pixels covered: [left, right) x [bottom, top), y up
    Rgba8 leftColor, rightColor;   // at a quarter and three quarters across, half way up
    Rgba8 lowColor, highColor;     // a quarter and three quarters up, half way across
};

// Rendering already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class SpritePlacement : public Rendering, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacement, CoversExactlyItsPixels)
{
    const Placement c = GetParam();
    rt::SpriteRenderer& s = sprite("Images/halves");
    s.object().setPosition(c.position);
    s.object().setLocalScale(c.scale);
    s.object().setLocalEulerAngles(c.euler);
    s.flipX = c.flipX;
    step();

    // Each side is checked by a pair of pixels, the last one covered and the first one beyond. For
    // "centred" the left pair is 150 and 149, the right pair 249 and 250.
    const int midX = (c.left + c.right) / 2, midY = (c.bottom + c.top) / 2;
    EXPECT_NE(pixel(c.left, midY), kBlack) << c.what;
    EXPECT_EQ(pixel(c.left - 1, midY), kBlack) << c.what;
    EXPECT_NE(pixel(c.right - 1, midY), kBlack) << c.what;
    EXPECT_EQ(pixel(c.right, midY), kBlack) << c.what;
    EXPECT_NE(pixel(midX, c.bottom), kBlack) << c.what;
    EXPECT_EQ(pixel(midX, c.bottom - 1), kBlack) << c.what;
    EXPECT_NE(pixel(midX, c.top - 1), kBlack) << c.what;
    EXPECT_EQ(pixel(midX, c.top), kBlack) << c.what;

    // For "centred" these are columns 175 and 225, well inside the red and the blue half.
    const int quarterX = c.left + (c.right - c.left) / 4, threeX = c.right - (c.right - c.left) / 4;
    const int quarterY = c.bottom + (c.top - c.bottom) / 4, threeY = c.top - (c.top - c.bottom) / 4;
    EXPECT_EQ(pixel(quarterX, midY), c.leftColor) << c.what;
    EXPECT_EQ(pixel(threeX, midY), c.rightColor) << c.what;
    // Two pixels left of the middle, because the border between red and blue runs through the
    // middle: for "centred" column 198 is surely red, while 200 is already blue.
    EXPECT_EQ(pixel(midX - 2, quarterY), c.lowColor) << c.what;
    EXPECT_EQ(pixel(midX - 2, threeY), c.highColor) << c.what;
}

// Edges follow from 100 pixels a unit about (200, 100). "moved" has its centre at (250, 75), so it
// covers 200 to 300 and 25 to 125; "stretched" is 200 x 50 pixels. Half a turn looks like a
// mirrored picture, since the halves do not change from top to bottom. In the quarter turn red
// comes to lie below, and the middle row, 100, is the first one of the blue part, hence blue at
// both sides.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpritePlacement,
    ::testing::Values(
        Placement{"centred", {0, 0, 0}, {1, 1, 1}, {}, false, 150, 50, 250, 150, kRed, kBlue, kRed, kRed},
        Placement{"moved", {0.5f, -0.25f, 0}, {1, 1, 1}, {}, false, 200, 25, 300, 125, kRed, kBlue, kRed, kRed},
        Placement{"stretched", {0, 0, 0}, {2, 0.5f, 1}, {}, false, 100, 75, 300, 125, kRed, kBlue, kRed, kRed},
        Placement{"mirrored by scale", {0, 0, 0}, {-1, 1, 1}, {}, false, 150, 50, 250, 150, kBlue, kRed, kBlue, kBlue},
        Placement{"mirrored by flipX", {0, 0, 0}, {1, 1, 1}, {}, true, 150, 50, 250, 150, kBlue, kRed, kBlue, kBlue},
        Placement{
            "half a turn", {0, 0, 0}, {1, 1, 1}, {0, 0, 180}, false, 150, 50, 250, 150, kBlue, kRed, kBlue, kBlue},
        Placement{"a quarter turn left",
                  {0, 0, 0},
                  {1, 1, 1},
                  {0, 0, 90},
                  false,
                  150,
                  50,
                  250,
                  150,
                  kBlue,
                  kBlue,
                  kRed,
                  kBlue}),
    caseName<Placement>);

// Sorting keys for two sprites over the same pixels. Blue has no z of its own and stays at 0.
struct Overlap {
    const char* what;
    const char* redLayer;
    int redOrder;
    // The camera is at z = -10, so a smaller z is nearer to it: red at -1 is in front of blue at
    // 0.
    float redZ;
    const char* blueLayer;
    int blueOrder;
    Rgba8 winner;
};

class SpriteSorting : public Rendering, public ::testing::WithParamInterface<Overlap> {};

// Red becomes enabled first, blue second; both cover the centre.
TEST_P(SpriteSorting, DecidesWhichColourIsInFront)
{
    const Overlap c = GetParam();
    rt::SpriteRenderer& red = sprite("Images/red", {0, 0, c.redZ});
    red.sortingLayer = c.redLayer;
    red.sortingOrder = c.redOrder;
    rt::SpriteRenderer& blue = sprite("Images/blue");
    blue.sortingLayer = c.blueLayer;
    blue.sortingOrder = c.blueOrder;
    step();
    EXPECT_EQ(pixel(200, 100), c.winner) << c.what;
}

// Blue is enabled later and wins when all else is equal, as the first row shows. In the other rows
// red has to win, so a red centre proves that the key under test counts for more than the order of
// enabling. "layer beats order" sets red's order 0 against blue's 10. The unknown layer gets order
// 1, so it wins among the Default sprites.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteSorting,
    ::testing::Values(Overlap{"all equal: enabled later is in front", "Default", 0, 0, "Default", 0, kBlue},
                      Overlap{"higher sorting order", "Default", 1, 0, "Default", 0, kRed},
                      Overlap{"layer beats order", "GameItems", 0, 0, "Default", 10, kRed},
                      Overlap{"layers in declared order", "GameForeground", 0, 0, "GameItems", 0, kRed},
                      Overlap{"nearer the camera", "Default", 0, -1, "Default", 0, kRed},
                      Overlap{"an unknown layer sorts as Default", "NoSuchLayer", 1, 0, "Default", 0, kRed}),
    caseName<Overlap>);

TEST_F(Rendering, SortingLayersComeFromContent)
{
    // "Front" is listed twice, and names() must keep it at its first place: four entries give
    // three names.
    writeText(root / "Settings/SortingLayers.xml",
              "<sortingLayers><layer name=\"Front\"/><layer name=\"Default\"/><layer name=\"Front\"/>"
              "<layer name=\"Back\"/></sortingLayers>");
    // The runtime from SetUp began before this file existed, so it is started again on the same
    // folder.
    start(root.string());
    EXPECT_EQ(rt::sortingLayers::names(), (std::vector<std::string>{"Front", "Default", "Back"}));
    // Red is made first and would lose a tie, so it can only be in front because of its layer.
    rt::SpriteRenderer& red = sprite("Images/red");
    red.sortingLayer = "Back";
    sprite("Images/blue").sortingLayer = "Front";
    step();
    EXPECT_EQ(pixel(200, 100), kRed) << "Back is declared last, so it is drawn last";
}

TEST_F(Rendering, AMissingPictureIsLoggedAndDrawsNothing)
{
    rt::LogCapture log;
    EXPECT_EQ(rt::pictures::load("Images/pins/nowhere"), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "Images/pins/nowhere"));
    // This is the second load of the same name; a failed load is tried and logged again.
    rt::SpriteRenderer& s = sprite("Images/pins/nowhere");
    EXPECT_EQ(s.picture, nullptr);
    step();
    EXPECT_EQ(pixel(200, 100), kBlack);
    EXPECT_EQ(log.count("Images/pins/nowhere"), 2) << "once for each load, never while drawing";
}

TEST_F(Rendering, ASpriteWithASizeButNoPictureIsARectangleOfItsColour)
{
    rt::LogCapture log;
    rt::SpriteRenderer& s = sprite("");
    s.size = {1, 0.5f};
    s.color = {0, 1, 0, 1};
    step();
    // A size of 1 x 0.5 covers columns 150 to 249 and rows 75 to 124, so (155, 80) is just inside
    // a corner, while (145, 100) and (200, 130) are just outside.
    EXPECT_EQ(pixel(200, 100), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(pixel(155, 80), (Rgba8{0, 255, 0, 255})) << "a unit across, half a unit high";
    EXPECT_EQ(pixel(145, 100), kBlack);
    EXPECT_EQ(pixel(200, 130), kBlack);
    s.object().setLocalEulerAngles({0, 0, 90});
    step();
    // After the quarter turn it covers 175 to 224 across and 50 to 149 up: (200, 140) is now
    // inside and (155, 100) outside.
    EXPECT_EQ(pixel(200, 140), (Rgba8{0, 255, 0, 255})) << "turned with its object";
    EXPECT_EQ(pixel(155, 100), kBlack);
    // A zero size stands for the picture's own size, and this sprite has no picture to take it
    // from.
    s.size = {};
    step();
    EXPECT_EQ(pixel(200, 100), kBlack) << "no size, no picture: nothing";
}

TEST_F(Rendering, NaturalSizesAreAHundredPixelsAUnit)
{
    EXPECT_EQ(rt::pictures::load("Images/red")->size(), (rt::Vec2{1, 1}));
    EXPECT_EQ(rt::pictures::load("Images/wide")->size(), (rt::Vec2{2, 1})) << "the viewBox counts";
    // "300px" and the bare "150" are both read as pixels, which gives 3 by 1.5 units.
    EXPECT_EQ(rt::pictures::load("Images/sized")->size(), (rt::Vec2{3, 1.5f})) << "width and height without a viewBox";
    EXPECT_EQ(rt::pictures::load("Images/wide")->format(), rt::Picture::Format::Svg);
}

// An SVG's size is the picture's size in the world: one that cannot be drawn is
// refused when it loads, with a warning naming the file and what is wrong.
TEST_F(Rendering, SvgsWithoutAUsableSizeAreRefusedByName)
{
    struct Case {
        const char* name;
        const char* root;     // attributes of the <svg> element
        // Compared with the text that follows "is an SVG document " in the warning. It may be just
        // the beginning of the message, so a row can leave out the part about the limit.
        const char* refusal;  // in the warning; empty: loaded with `size`
        rt::Vec2 size;
    };
    // Two limits are at work. A viewBox number must be finite and within a million either way, and
    // a side must be at most 16384 pixels, that size included: 16384 gives 163.84 units, while
    // 20000 is a valid number but too long a side. A viewBox that cannot be used gives way to
    // width and height if they are there, so 100 x 50 still loads as 1 x 0.5. The value 1e40 is
    // past what a float holds and is reported as inf.
    const Case cases[] = {
        {"no_size", "", "without a size (viewBox, or width and height)", {}},
        {"flat_box",
         "viewBox=\"0 0 100 0\"",
         "whose viewBox \"0 0 100 0\" is not four numbers with a positive width and height",
         {}},
        {"huge_box",
         "viewBox=\"0 0 1e30 1e30\"",
         "whose viewBox \"0 0 1e30 1e30\" is not four numbers with a positive width and height; numbers must be "
         "finite, from -1000000 to 1000000",
         {}},
        {"long_box", "viewBox=\"0 0 20000 10\"", "of 20000 x 10 pixels; a side may be at most 16384", {}},
        {"endless_box", "viewBox=\"0 0 inf 100\"", "whose viewBox \"0 0 inf 100\" is not four numbers", {}},
        {"nan_box", "viewBox=\"0 0 100 nan\"", "whose viewBox \"0 0 100 nan\" is not four numbers", {}},
        {"huge_box_with_attributes", "viewBox=\"0 0 1e30 1e30\" width=\"100\" height=\"50\"", "", {1, 0.5f}},
        {"huge_attributes", "width=\"1e30\" height=\"5\"", "of 1e+30 x 5 pixels", {}},
        {"attributes_past_a_float", "width=\"10\" height=\"1e40\"", "of 10 x inf pixels", {}},
        {"largest_box", "viewBox=\"0 0 16384 16384\"", "", {163.84f, 163.84f}},
        {"largest_attributes", "width=\"16384\" height=\"1\"", "", {163.84f, 0.01f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file of its own, so a picture kept from an earlier case cannot answer
        // for this one, and the warning can be matched by name.
        writeText(root / "Images" / (std::string(c.name) + ".svg"),
                  std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                      "><rect width=\"10\" height=\"10\" fill=\"#00FF00\"/></svg>");
        // Made anew for each case, so it holds this load's lines alone and "nothing logged" can be
        // checked for the good files.
        rt::LogCapture log;
        rt::PictureRef picture = rt::pictures::load(std::string("Images/") + c.name);
        // An empty refusal means that the file must load.
        if (*c.refusal) {
            EXPECT_EQ(picture, nullptr);
            EXPECT_TRUE(
                log.contains(rt::LogLevel::Warning, std::string(c.name) + ".svg is an SVG document " + c.refusal))
                << (log.lines().empty() ? "nothing logged" : log.lines()[0].text);
        } else {
            // Stops the test here if the load failed, as the next line reads through the pointer.
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->size(), c.size);
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST_F(Rendering, PicturesAreRasterisedOncePerBand)
{
    rt::SpriteRenderer& s = sprite("Images/wide");
    const rt::PictureRef picture = s.picture;
    for (int i = 0; i < 3; ++i) step();
    // At scale 1 the picture is 200 x 100 pixels, from column 100 to 299. Three frames at one size
    // share a single image.
    EXPECT_EQ(picture->imagesMade(), 1);
    EXPECT_EQ(pixel(100, 100), kGreen);
    EXPECT_EQ(pixel(299, 100), kGreen);
    EXPECT_EQ(pixel(300, 100), kBlack);

    s.object().setLocalScale({0.5f, 0.5f, 1});
    // A new size has to hold for some frames before an image is made for it, so that a sprite that
    // is growing or shrinking does not cause one in every frame. Six frames are enough here.
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(picture->imagesMade(), 2) << "the half-size band, once the size held";
    // The band is already there, so this fetches the image the frames drew from.
    std::shared_ptr<const rt::Image> half = picture->image(100, 50);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width(), 100);
    EXPECT_EQ(half->height(), 50);
    EXPECT_EQ(half->at(0, 0), kGreen) << "stretched edge to edge";
    EXPECT_EQ(half->at(99, 49), kGreen);
    EXPECT_EQ(pixel(150, 100), kGreen);
    EXPECT_EQ(pixel(250, 100), kBlack);

    // 90 x 45 pixels, a little under the 100 x 50 band, so that image is scaled down and no new
    // one is made.
    s.object().setLocalScale({0.45f, 0.45f, 1});
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(picture->imagesMade(), 2) << "a size within the band draws from it";

    s.object().setLocalScale({1, 1, 1});
    step();
    EXPECT_EQ(picture->imagesMade(), 2) << "the first band is still cached";

    // The height asked for is 20, and 100 halved twice is 25, the smallest halving that is not
    // below it. The width of 150 has no say in that.
    EXPECT_EQ(picture->image(150, 20)->height(), 25) << "each axis has a band of its own";
}

// Strips rasterised side by side join into the picture one thread makes: a
// gradient and rectangles at fractions of a pixel, one stroked, cross the
// strips' edges, and a viewBox that does not start at zero shifts every strip
// alike. NOTE: the rasteriser steps slanted edges in fixed point, so there a
// strip, starting afresh, differs from the whole by a fraction of a pixel;
// these edges run straight across or down, where strips must match exactly.
TEST(SvgStrips, JoinIntoTheWholePicture)
{
    // 400 x 300 units go onto 613 x 457 pixels, a scale of about 1.53 on each axis, so edges fall
    // inside pixels and a strip that was shifted even slightly would show.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-20 10 400 300\">"
        "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
        "<stop offset=\"0%\" stop-color=\"#2E3770\"/><stop offset=\"100%\" stop-color=\"#FFD39A\"/>"
        "</linearGradient></defs>"
        "<rect x=\"-20\" y=\"10\" width=\"400\" height=\"300\" fill=\"url(#g)\"/>"
        "<rect x=\"30.3\" y=\"40.7\" width=\"100.2\" height=\"230.45\" fill=\"#FF8FA3\" fill-opacity=\"0.7\" "
        "stroke=\"#2B2B4A\" stroke-width=\"9.3\"/>"
        "<rect x=\"150\" y=\"150.1\" width=\"200\" height=\"20.37\" fill=\"#FFFFFF\"/>"
        "<rect x=\"200.5\" y=\"11\" width=\"1.3\" height=\"290\" fill=\"#000000\"/></svg>";
    // One strip is the plain way to draw the whole picture, and the others are measured against
    // it.
    const rt::Image whole = rt::detail::rasterizeSvg(svg, 613, 457, 1);
    ASSERT_EQ(whole.width(), 613);
    ASSERT_EQ(whole.height(), 457);
    // 457 rows cannot be shared out equally among 2, 7 or 16 strips, so strips of unequal height
    // are tested as well.
    for (int strips : {2, 7, 16}) {
        const rt::Image stripped = rt::detail::rasterizeSvg(svg, 613, 457, strips);
        ASSERT_EQ(stripped.width(), 613) << strips;
        ASSERT_EQ(stripped.height(), 457) << strips;
        int rowsDiffering = 0;
        // Counts rows that differ at all, so a failure prints one number instead of a line for
        // every wrong pixel.
        for (int y = 0; y < 457; ++y) rowsDiffering += !std::equal(whole.row(y), whole.row(y) + 613, stripped.row(y));
        EXPECT_EQ(rowsDiffering, 0) << strips << " strips";
    }
    // A document that does not parse gives an empty image, also when several strips were asked
    // for.
    EXPECT_TRUE(rt::detail::rasterizeSvg("<svg", 100, 100, 4).empty());
}

TEST(SvgStrips, OnlyLargeImagesAreSplitAndNeverPastTheCores)
{
    struct Case {
        int width, height, cores, strips;
    };
    // The count is held down by the cores, by kMaxSvgStrips and by the size of the image. 512 x
    // 512 gets two strips although there are 64 cores, and 200 x 200 is drawn in one piece on
    // eight. Full HD uses all of 4 or 15 cores.
    for (const Case& c : std::vector<Case>{{200, 200, 8, 1},
                                           {1920, 1080, 1, 1},
                                           {1920, 1080, 4, 4},
                                           {1920, 1080, 15, 15},
                                           {4096, 2160, 64, rt::detail::kMaxSvgStrips},
                                           {512, 512, 64, 2}})
        EXPECT_EQ(rt::detail::svgStripCount(c.width, c.height, c.cores), c.strips)
            << c.width << " x " << c.height << " on " << c.cores;
}

TEST_F(Rendering, PngPicturesAreResampledOncePerSize)
{
    rt::SpriteRenderer& s = sprite("Images/halves");
    // The 100 x 100 picture is shown at 50 x 200 pixels; the second frame at that size must reuse
    // the first one's image.
    s.object().setLocalScale({0.5f, 2, 1});
    step();
    step();
    EXPECT_EQ(s.picture->imagesMade(), 1);
    std::shared_ptr<const rt::Image> image = s.picture->image(50, 200);
    // The border between the colours is now at column 25. Columns 5 and 44 are far enough from it
    // that resampling cannot have mixed them.
    EXPECT_EQ(image->at(5, 100), kRed);
    EXPECT_EQ(image->at(44, 100), kBlue);
}

TEST_F(Rendering, WorldBoundsHoldTheTurnedRectangle)
{
    rt::SpriteRenderer& s = sprite("Images/wide", {1, 2, 0});
    // No step is needed: the bounds are worked out from the object as it stands when asked. A 2 x
    // 1 picture about (1, 2) reaches from 0 to 2 across and from 1.5 to 2.5 up.
    rt::Bounds2D b = s.worldBounds();
    EXPECT_NEAR(b.min.x, 0, 1e-5f);
    EXPECT_NEAR(b.max.y, 2.5f, 1e-5f);
    s.object().setLocalEulerAngles({0, 0, 90});
    b = s.worldBounds();
    // Turned about its centre it is 1 wide and 2 high. The comparison allows a small error because
    // the turn goes through sines and cosines in floating point.
    EXPECT_NEAR(b.min.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.min.y, 1, 1e-5f);
    EXPECT_NEAR(b.max.y, 3, 1e-5f);
}

TEST_F(Rendering, OpacityAndColourTintTheSprite)
{
    rt::SpriteRenderer& s = sprite("Images/red");
    s.setOpacity(0.5f);
    step();
    const Rgba8 half = pixel(200, 100);
    // Half of 255 is 127.5, so 127 and 128 are both accepted.
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.g, 0);
    s.setOpacity(1);
    // The opacity is back at 1 here, so it is the colour's own alpha that hides the sprite.
    s.color = {1, 1, 1, 0};
    step();
    EXPECT_EQ(pixel(200, 100), kBlack);
}

TEST_F(Rendering, RenderTextureErasesAlphaWhereStamped)
{
    rt::RenderTexture mask(10, 8);
    mask.clear({1, 1, 1, 1});
    const rt::Image stamp(2, 2, {255, 255, 255, 255});
    // The 2 x 2 stamp is stretched over a 4 x 2 area, columns 2 to 5 and rows 3 and 4. Erase takes
    // alpha away and leaves the colour, so the pixels below must keep their 255s with an alpha of
    // 0.
    mask.draw(stamp, {2, 3, 4, 2}, {.color = {1, 1, 1, 1}, .blend = rt::StampBlend::Erase});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool under = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(mask.pixel(x, y), (Rgba8{255, 255, 255, std::uint8_t(under ? 0 : 255)})) << x << ", " << y;
        }
    }
    // Alpha 255 times (1 - 0.5) is 127.5, stored as 128.
    mask.draw(stamp, {0, 0, 1, 1}, {.color = {1, 1, 1, 0.5f}, .blend = rt::StampBlend::Erase});
    EXPECT_EQ(mask.pixel(0, 0).a, 128) << "a half-transparent stamp halves the alpha";

    // Pixel (x, y) is at index y * 10 + x: (2, 3) is at 32 and the top right corner at 79.
    const std::vector<Rgba8> pixels = mask.readPixels();
    ASSERT_EQ(pixels.size(), 80u);
    EXPECT_EQ(pixels[3 * 10 + 2].a, 0) << "read back bottom row first";
    EXPECT_EQ(pixels[0].a, 128);
    EXPECT_EQ(pixels[7 * 10 + 9].a, 255);
}

// A scratch-off mask keeps its count of untouched pixels up to date from the
// pixels a stamp can reach: the box must be exactly the pixels a stamp changes,
// at whole pixels, at half pixels (where the centre rule decides) and at the edges.
TEST_F(Rendering, RenderTexturePixelsUnderAStampAreThoseItChanges)
{
    // The rows name no expected box, because draw() and pixelsUnder() are checked against each
    // other. By the centre rule {0.2, 0.7, 1.6, 2.6} spans 0.2 to 1.8 across, with the centres 0.5
    // and 1.5 inside, and 0.7 to 3.3 up, with 1.5 and 2.5: columns 0 and 1, rows 1 and 2. {4, 4,
    // 0.4, 0.4} reaches no centre at all, and {20, 1, 3, 3} lies off the texture.
    const rt::TextureRect cases[] = {
        {2, 3, 4, 2}, {2.5f, 3.5f, 3, 2},   {0.2f, 0.7f, 1.6f, 2.6f}, {-3, -2, 5, 4},
        {8, 6, 9, 9}, {3.49f, 1.51f, 2, 2}, {4, 4, 0.4f, 0.4f},       {20, 1, 3, 3},
    };
    for (const rt::TextureRect& where : cases) {
        // Starts clear for every stamp, so an alpha other than 0 marks just the pixels this one
        // wrote.
        rt::RenderTexture mask(10, 8);
        mask.draw(rt::Image(1, 1, {255, 255, 255, 255}), where);
        const rt::PixelBox box = mask.pixelsUnder(where);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inBox = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                EXPECT_EQ(mask.pixel(x, y).a != 0, inBox)
                    << "stamp at " << where.x << ", " << where.y << " size " << where.width << " x " << where.height
                    << ": pixel " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(rt::RenderTexture(4, 4).pixelsUnder({1, 1, 0, 2}).width(), 0) << "a stamp of no width reaches nothing";
}

TEST_F(Rendering, RenderTextureCountsBlackPixelsWhateverTheirAlpha)
{
    rt::RenderTexture mask(6, 4);
    EXPECT_EQ(mask.countBlackPixels(), 24) << "a new texture is clear black";
    mask.draw(rt::Image(1, 1, {255, 255, 255, 255}), {0, 0, 2, 2});
    mask.draw(rt::Image(1, 1, {0, 0, 0, 255}), {4, 0, 2, 1});  // opaque black still counts
    mask.draw(rt::Image(1, 1, {0, 0, 1, 255}), {5, 3, 1, 1});  // one blue step does not
    // Of 24 pixels, four are white and one is faintly blue, which leaves 19; the two of opaque
    // black still count.
    EXPECT_EQ(mask.countBlackPixels(), 24 - 4 - 1);
    // Columns 0 to 2 of rows 0 and 1 are six pixels, four of them white.
    EXPECT_EQ(mask.countBlackPixels({0, 0, 3, 2}), 2);
    EXPECT_EQ(mask.countBlackPixels({-5, -5, 50, 50}), 19) << "a box past the edges is cut to the texture";
    // The numbers are two corners, so here the right and top edges lie before the left and bottom
    // ones. That counts as empty and must not give a negative count.
    EXPECT_EQ(mask.countBlackPixels({4, 2, 2, 1}), 0) << "an empty box";
}

TEST_F(Rendering, RenderTextureStampsKeepTheirColourOverClearPixels)
{
    rt::RenderTexture texture(4, 4);
    texture.draw(rt::Image(1, 1, kRed), {0, 0, 2, 2});
    texture.draw(rt::Image(1, 1, kRed), {2, 2, 2, 2}, {.color = {1, 1, 1, 0.5f}});
    texture.draw(*rt::pictures::load("Images/blue"), {1, 1, 2, 2});
    EXPECT_EQ(texture.pixel(0, 0), kRed);
    // Over clear pixels the stamp's red stays at 255 and only the alpha is halved. Mixing in the
    // clear pixel's black would have given a dark red.
    EXPECT_EQ(texture.pixel(3, 3), (Rgba8{255, 0, 0, 128}));
    // The picture covers columns and rows 1 and 2, so it lies over opaque red here and over
    // half-clear red at (2, 2); being opaque, it replaces both.
    EXPECT_EQ(texture.pixel(1, 1), kBlue);
    EXPECT_EQ(texture.pixel(2, 2), kBlue);
    EXPECT_EQ(texture.pixel(0, 3), (Rgba8{0, 0, 0, 0}));
}

TEST_F(Rendering, RenderTextureDrawsAsASprite)
{
    // 100 x 100 texels are one unit, like a picture's pixels, so the sprite covers columns 150 to
    // 249.
    auto texture = std::make_shared<rt::RenderTexture>(100, 100);
    texture->clear({0, 1, 0, 1});
    rt::SpriteRenderer& s = sprite("");
    s.texture = texture;
    step();
    EXPECT_EQ(pixel(150, 50), kGreen);
    EXPECT_EQ(pixel(149, 50), kBlack);

    // Drawn after the texture has been on screen once, so the renderer must notice the change and
    // not reuse what it showed before.
    texture->draw(rt::Image(1, 1, kRed), {0, 0, 50, 100});
    step();
    EXPECT_EQ(pixel(160, 100), kRed) << "changes show on the next frame";
    EXPECT_EQ(pixel(240, 100), kGreen);
}

// A cover slides away and a picture is uncovered by scaling a window from its pivot.
TEST_F(Rendering, AMaskedSpriteShowsOnlyInsideItsMaskAndNotWhileTheMaskIsOff)
{
    rt::SpriteRenderer& s = sprite("Images/red");  // pixels 150 to 250 across
    rt::Object& window = runtime->createObject("Window");
    window.setPosition({-0.5f, 0, 0});  // the sprite's left edge
    auto& mask = window.addComponent<rt::SpriteMask>();
    // The pivot is on the window's left edge, which therefore stays at column 150 while the scale
    // moves the right edge.
    mask.pivot = {0, 0.5f};
    s.mask = &mask;
    struct Case {
        float scaleX;
        int lastRed;  // the last red pixel across, at the sprite's middle row
    };
    // The last red column is 150 + 100 * scale - 1: 199 at 0.5 and 174 at 0.25. At 3 the window
    // ends far beyond the sprite, and the sprite's own edge at 249 decides. The scales go up and
    // down, so a window left over from the frame before would be noticed.
    for (const Case c : {Case{0.5f, 199}, Case{1, 249}, Case{0.25f, 174}, Case{3, 249}}) {
        window.setLocalScale({c.scaleX, 1, 1});
        step();
        EXPECT_EQ(pixel(150, 100), c.scaleX > 0 ? kRed : kBlack) << "scale " << c.scaleX;
        EXPECT_EQ(pixel(c.lastRed, 100), kRed) << "scale " << c.scaleX;
        // Past column 249 the sprite itself has ended, so black there would say nothing about the
        // mask.
        if (c.lastRed < 249) {
            EXPECT_EQ(pixel(c.lastRed + 1, 100), kBlack) << "scale " << c.scaleX;
        }
    }
    window.setLocalScale({0, 1, 1});
    step();
    EXPECT_EQ(pixel(151, 100), kBlack) << "a window of no width shows nothing";
    window.setLocalScale({1, 1, 1});
    window.setActive(false);
    step();
    EXPECT_EQ(pixel(200, 100), kBlack) << "a window that is off shows nothing";
    window.setActive(true);
    runtime->destroy(window);
    // s.mask is still set when its object goes. The object leaves at the end of a frame, so the
    // second step is the first one drawn wholly without it, and the sprite must stay hidden and
    // not turn whole.
    step();
    step();
    EXPECT_EQ(pixel(200, 100), kBlack) << "nor one that is gone";
    s.mask = nullptr;
    step();
    EXPECT_EQ(pixel(200, 100), kRed) << "without a mask the whole sprite shows";
}

// A cover that hides a picture until it shrinks away: the sprite shows around its mask.
TEST_F(Rendering, ASpriteVisibleOutsideItsMaskShowsAroundItAndWholeWhileItIsOff)
{
    rt::SpriteRenderer& s = sprite("Images/red");  // pixels 150 to 250 across, 50 to 150 up
    s.visibleOutsideMask = true;
    rt::Object& cover = runtime->createObject("Cover");
    cover.setPosition({0.5f, 0.1f, 0});  // the sprite's right edge, a little above its middle
    auto& mask = cover.addComponent<rt::SpriteMask>();
    mask.pivot = {1, 0.5f};
    // With the pivot in the middle of the right edge at pixel (250, 110), a size of 0.5 x 0.4
    // covers columns 200 to 249 and rows 90 to 129.
    mask.size = {0.5f, 0.4f};
    s.mask = &mask;
    step();
    struct Probe {
        int x, y;
        bool red;
    };
    // The probes lie on every side of that window: left of it at 199, below it at 85 and 75, above
    // it at 135. Column 260 is outside the sprite and must stay black, so showing "outside the
    // mask" does not paint beyond the sprite.
    for (const Probe p : {Probe{150, 100, true}, Probe{199, 110, true}, Probe{201, 110, false}, Probe{249, 110, false},
                          Probe{230, 85, true}, Probe{230, 75, true}, Probe{230, 135, true}, Probe{260, 110, false}}) {
        EXPECT_EQ(pixel(p.x, p.y), p.red ? kRed : kBlack) << p.x << ", " << p.y;
    }
    // Now 100 pixels wide and 120 high, rows 50 to 169, which takes in all of the sprite's rows 50
    // to 149.
    cover.setLocalScale({2, 3, 1});  // the window covers the whole sprite
    step();
    EXPECT_EQ(pixel(160, 60), kBlack);
    EXPECT_EQ(pixel(240, 140), kBlack);
    cover.setActive(false);
    step();
    EXPECT_EQ(pixel(200, 100), kRed) << "with its mask off the sprite shows whole";
}

TEST_F(Rendering, OverlaysDrawAfterTheWorldInTheirOrderWithTheirOwnClip)
{
    sprite("Images/red");
    std::vector<std::string> calls;
    // Added first but with order 1, so it must run after the drawer that is added next with the
    // default order.
    renderer->addOverlayDrawer(
        [&](rt::Renderer& r) {
            calls.push_back("top");
            r.pushClip({0, 0, 100, 100});
            // Clips nest: what is drawn shows just where both allow it, 50 to 100 on each axis.
            r.pushClip({50, 50, 100, 100});
            r.fillRect({0, 0, 400, 200}, {.color = {0, 1, 0, 1}});
        },
        1);
    const rt::OverlayId under = renderer->addOverlayDrawer([&](rt::Renderer& r) {
        calls.push_back("under");
        r.fillRect({180, 0, 220, 200}, {.color = {0, 0, 1, 1}});
    });
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"under", "top"}));
    EXPECT_EQ(pixel(190, 100), kBlue) << "overlays cover the world";
    EXPECT_EQ(pixel(170, 100), kRed);
    EXPECT_EQ(pixel(75, 75), kGreen) << "inside both clips";
    EXPECT_EQ(pixel(40, 75), kBlack) << "outside the inner clip";
    EXPECT_EQ(pixel(120, 75), kBlack) << "outside the outer clip";

    renderer->removeOverlayDrawer(under);
    calls.clear();
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"top"}));
    // The drawer "top" pushes its clips without popping them. Red at column 190 in a later frame
    // shows that they do not carry over and cut the world.
    EXPECT_EQ(pixel(190, 100), kRed);
}

// What a frame put on screen, counted for the start-up report: the clear and
// anything that leaves no pixel (see-through, clipped away, out of view) is none.
// Sprites join and leave the renderer's list in any order (disabled, destroyed
// while enabled, enabled again); each is drawn once while enabled, the one
// enabled last in front of those that sort the same.
// A picture drawn at its own size lands on whole pixels texel for texel, even
// when the camera's scale is off by a hundredth of a pixel: every pixel of a
// one-pixel checkerboard stays pure black or white, none is a blend.
TEST_F(Rendering, APictureAtItsOwnSizeIsCopiedTexelForTexel)
{
    rt::Image checker(20, 20, kBlack);
    for (int y = 0; y < 20; ++y)
        for (int x = (y % 2); x < 20; x += 2) checker.set(x, y, rt::Rgba8{255, 255, 255, 255});
    ASSERT_TRUE(rt::savePng(checker, root / "Images/checker.png"));
    rt::Camera::main()->orthographicSize = 1.00045f;  // 99.955 pixels a unit: 19.991 pixels for its 20
    // The odd position puts the sprite's edges between pixels, at about 202.3 and 222.3 across. It
    // has to be moved to whole pixels, or every texel would be mixed with its neighbour.
    sprite("Images/checker", {0.1234f, 0, 0});
    step();
    int blended = 0, white = 0;
    // The area scanned is wider than the sprite. The pixels around it are black, which adds to
    // neither count.
    for (int y = 80; y < 120; ++y)
        for (int x = 190; x < 240; ++x) {
            const Rgba8 p = pixel(x, y);
            white += p == rt::Rgba8{255, 255, 255, 255};
            blended += !(p == kBlack) && !(p == rt::Rgba8{255, 255, 255, 255});
        }
    EXPECT_EQ(blended, 0);
    EXPECT_EQ(white, 200) << "half of its 400 pixels";
}

TEST_F(Rendering, DrawablesLeaveAndJoinInAnyOrder)
{
    std::vector<rt::SpriteRenderer*> s;
    for (int i = 0; i < 6; ++i) {
        // Sprites 0 and 1 share x = -1.5, pixel 50, to show which is in front. The others stand at
        // -0.5, 0, 0.5 and 1, and at 20 pixels wide none of them overlap.
        s.push_back(&sprite(i == 1 ? "Images/blue" : "Images/red", {-1.5f + 0.5f * float(i > 1 ? i : 0), 0, 0}));
        s.back()->object().setLocalScale({0.2f, 0.2f, 1});
    }
    // Runs a frame and returns its count, so each call also moves the scene on by a frame.
    const auto drawn = [&] {
        step();
        return renderer->itemsDrawnLastFrame();
    };
    EXPECT_EQ(drawn(), 6u);
    EXPECT_EQ(pixel(50, 100), kBlue) << "enabled later, in front";
    s[0]->setEnabled(false);
    s[2]->setEnabled(false);
    EXPECT_EQ(drawn(), 4u);
    // Destroyed while still enabled, so the renderer has to drop it by itself. The vector keeps
    // the old address, and s[5] is not to be used from here on.
    runtime->destroy(s[5]->object());
    step();  // gone at the end of this frame
    EXPECT_EQ(drawn(), 3u);
    // Enabling puts it at the end of the order, behind nothing that sorts the same, so red now
    // covers the blue sprite that was in front of it.
    s[0]->setEnabled(true);
    EXPECT_EQ(drawn(), 4u);
    EXPECT_EQ(pixel(50, 100), kRed) << "enabled again, now in front";
    s[3]->setEnabled(false);
    s[2]->setEnabled(true);
    s[4]->setEnabled(false);
    // Four were drawn; two left and one came back, which makes three: sprites 0, 1 and 2.
    EXPECT_EQ(drawn(), 3u);
    s[4]->setEnabled(true);
    EXPECT_EQ(drawn(), 4u) << "listed once, whatever moved it";
}

TEST_F(Rendering, EachFrameCountsTheItemsItDrew)
{
    struct Case {
        const char* what;
        std::function<void(rt::Renderer&)> draw;
        bool spriteInView;
        std::uint64_t items;
    };
    // The drawers below hold this by reference, so it has to outlive the loop that runs them.
    const rt::PictureRef red = rt::pictures::load("Images/red");
    const int triangle[3] = {0, 1, 2};
    const rt::ColorVertex corners[3] = {{{0, 0}}, {{100, 0}}, {{0, 100}}};
    const std::vector<Case> cases = {
        {"the clear alone", [](rt::Renderer&) {}, false, 0},
        {"a rectangle",
         [](rt::Renderer& r) {
             r.fillRect({0, 0, 50, 50});
         },
         false, 1},
        {"a see-through rectangle",
         [](rt::Renderer& r) {
             r.fillRect({0, 0, 50, 50}, {.color = {1, 1, 1, 0}});
         },
         false, 0},
        {"a turned rectangle",
         [](rt::Renderer& r) {
             r.fillRect({0, 0, 50, 50}, {.rotation = 30});
         },
         false, 1},
        {"a picture and triangles",
         [&](rt::Renderer& r) {
             r.drawPicture(*red, {0, 0, 50, 50});
             r.drawTriangles(corners, triangle);
         },
         false, 2},
        {"a picture clipped away",
         [&](rt::Renderer& r) {
             // The clip has no width, so nothing drawn after it can leave a pixel.
             r.pushClip({0, 0, 0, 10});
             r.drawPicture(*red, {0, 0, 50, 50});
         },
         false, 0},
        {"a sprite in view", [](rt::Renderer&) {}, true, 1},
    };
    rt::SpriteRenderer& s = sprite("Images/red");
    for (const Case& c : cases) {
        // At x = 10 the sprite would be at pixel 1200 of a frame 400 wide. It stays enabled, so
        // the count of 0 proves that sprites out of view are left out.
        s.object().setPosition(c.spriteInView ? rt::Vec3{0, 0, 0} : rt::Vec3{10, 0, 0});
        const rt::OverlayId id = renderer->addOverlayDrawer(c.draw);
        step();
        EXPECT_EQ(renderer->itemsDrawnLastFrame(), c.items) << c.what;
        // Taken away again so that the next case is counted without this one's items.
        renderer->removeOverlayDrawer(id);
    }
}

TEST_F(Rendering, DrawPictureTurnsAboutItsPivot)
{
    renderer->addOverlayDrawer([&](rt::Renderer& r) {
        // Turned about its corner, the rectangle lies from -20 to 0 across and from 0 to 100 up,
        // all of it off the screen. Pixel (50, 10) would be red if the turn were ignored or made
        // about the centre, which would put the rectangle at 40 to 60 across and -40 to 60 up.
        r.drawPicture(*rt::pictures::load("Images/red"), {0, 0, 100, 20}, {.rotation = 90, .pivot = {0, 0}});
    });
    step();
    EXPECT_EQ(pixel(10, 50), kBlack) << "turned up about the bottom-left corner: it now lies left of x = 0";
    EXPECT_EQ(pixel(50, 10), kBlack);
}

TEST_F(Rendering, LinesAreDrawnAtTheirWidthInWorldOrLocalSpace)
{
    rt::Object& o = runtime->createObject("line");
    auto& line = o.addComponent<rt::LineRenderer>();
    // Columns 100 to 300 at a width of 20 pixels, so rows 90 to 109: row 92 is inside and row 112
    // outside.
    line.points = {{-1, 0, 0}, {1, 0, 0}};
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = line.endColor = {1, 0, 0, 1};
    step();
    EXPECT_EQ(pixel(200, 100), kRed);
    EXPECT_EQ(pixel(200, 92), kRed);
    EXPECT_EQ(pixel(200, 112), kBlack);
    EXPECT_EQ(pixel(80, 100), kBlack) << "it ends at x = -1";

    o.setPosition({0, 0.5f, 0});
    step();
    EXPECT_EQ(pixel(200, 100), kRed) << "world-space points stay where they are";
    // From now on the points are taken relative to the object, which is half a unit up, so the
    // line moves from row 100 to row 150.
    line.useWorldSpace = false;
    step();
    EXPECT_EQ(pixel(200, 100), kBlack);
    EXPECT_EQ(pixel(200, 150), kRed);
}

// Joints between segments, in the frame's pixels (100 a unit, the origin at
// (200, 100)): a right angle is mitred to a square corner; a spike that turns
// back on itself keeps its width up to a round tip instead of folding thin or
// shooting a long mitre past it.
TEST_F(Rendering, LinesJoinTheirSegmentsMitredOrRoundedPastTheLimit)
{
    struct Pixel {
        int x, y;
    };
    struct Case {
        const char* what;
        std::vector<rt::Vec3> points;
        float width;
        std::vector<Pixel> filled, empty;
    };
    // At the right angle the outer corner is at (210, 110): (208, 108) is filled by a mitre but
    // missed by two plain segment ends, and (213, 113) is past it. The spike's tip is at (200,
    // 180) with a width of 10, so a round end stops at 185: 184 is red and 187 black. A full mitre
    // on so sharp a turn would reach some 40 pixels past the tip and fill (200, 195).
    const Case cases[] = {
        {"a right angle has its square outer corner",
         {{-1, 0, 0}, {0, 0, 0}, {0, -1, 0}},
         0.2f,
         {{208, 108}, {200, 109}, {209, 100}, {195, 95}},
         {{213, 113}, {200, 113}, {185, 88}}},
        {"a spike keeps its width up to a round tip",
         {{-0.2f, -0.8f, 0}, {0, 0.8f, 0}, {0.2f, -0.8f, 0}},
         0.1f,
         {{200, 180}, {200, 184}, {196, 180}, {204, 180}, {196, 175}, {204, 175}, {190, 100}, {210, 100}},
         {{200, 187}, {200, 195}, {194, 184}, {206, 184}, {200, 100}, {183, 100}, {217, 100}}},
        {"a downward spike is rounded on the other side",
         {{-0.2f, 0.8f, 0}, {0, -0.8f, 0}, {0.2f, 0.8f, 0}},
         0.1f,
         {{200, 20}, {200, 16}, {196, 25}, {204, 25}},
         {{200, 13}, {200, 5}, {200, 100}}},
    };
    rt::Object& o = runtime->createObject("line");
    auto& line = o.addComponent<rt::LineRenderer>();
    line.startColor = line.endColor = {1, 0, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same line takes on new points for every case, so a change to them must show in the
        // very next frame.
        line.points = c.points;
        line.startWidth = line.endWidth = c.width;
        step();
        for (Pixel p : c.filled) EXPECT_EQ(pixel(p.x, p.y), kRed) << "at " << p.x << ", " << p.y;
        for (Pixel p : c.empty) EXPECT_EQ(pixel(p.x, p.y), kBlack) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(Rendering, TrailsKeepPointsForTheirTimeAndDrawBehindTheObject)
{
    rt::Object& o = runtime->createObject("comet");
    o.setPosition({-1.5f, 0, 0});
    auto& trail = o.addComponent<rt::TrailRenderer>();
    trail.time = 0.1f;  // six frames
    // Less than the 0.1 moved in each frame, so every frame adds a point.
    trail.minVertexDistance = 0.05f;
    trail.startWidth = trail.endWidth = 0.1f;
    trail.startColor = trail.endColor = {0, 1, 0, 1};
    for (int i = 0; i < 20; ++i) {
        // Moved before the step, so the trail sees the new place in the same frame. Twenty moves
        // take the object from -1.5 to 0.5.
        o.setPosition(o.position() + rt::Vec3{0.1f, 0, 0});
        step();
    }
    // The point of the current frame and those of the six before it. The oldest is first in the
    // list.
    EXPECT_EQ(trail.points().size(), 7u);
    EXPECT_NEAR(trail.points().front().position.x, 0.5f - 0.6f, 1e-4f);
    // The object is at x = 0.5 (pixel 250); six frames back it was at -0.1 (pixel 190).
    EXPECT_EQ(pixel(220, 100), kGreen) << "just behind the object";
    EXPECT_EQ(pixel(195, 100), kGreen);
    EXPECT_EQ(pixel(180, 100), kBlack) << "older than the trail's time";
    EXPECT_EQ(pixel(260, 100), kBlack) << "ahead of the object";

    // The points already laid stay and grow old as usual; eight frames are more than the six they
    // live.
    trail.emitting = false;
    for (int i = 0; i < 8; ++i) step();
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(Rendering, ScreenshotsRoundTripThroughPng)
{
    // A turned sprite and a faint one give the frame blended edges and in-between values, so a
    // picture that lost precision or swapped channels in the file would not compare equal.
    sprite("Images/halves", {-0.5f, 0, 0}).object().setLocalEulerAngles({0, 0, 30});
    auto& faded = sprite("Images/blue", {0.7f, 0.2f, 0});
    faded.setOpacity(0.3f);
    step();
    const rt::Image shot = renderer->readFrame();
    ASSERT_TRUE(renderer->saveScreenshot(root / "Images/shots/frame.png"));
    const rt::PictureRef loaded = rt::pictures::load("Images/shots/frame");
    ASSERT_TRUE(loaded);
    // Asked for at its own size, the picture must come back without any resampling.
    std::shared_ptr<const rt::Image> back = loaded->image(400, 200);
    ASSERT_TRUE(back);
    // This form of std::equal does not look at the second length, so it relies on `back` having
    // the 400 x 200 pixels asked for.
    EXPECT_TRUE(std::equal(shot.pixels().begin(), shot.pixels().end(), back->pixels().begin()));
}

TEST_F(Rendering, ContentCreatesDrawablesByName)
{
    rt::LogCapture log;
    const std::unique_ptr<rt::Object> tmpl = rt::scenefiles::loadTemplate(R"(
        <template>
          <object name="Dust">
            <component type="SpriteRenderer" picture="Images/wide" texture="DustMask 64 32" color="#FF000080"
                       sortingLayer="GameItems" sortingOrder="3" flipY="true" size="3 2"/>
            <component type="LineRenderer" startWidth="0.5" endWidth="0.25" loop="true">
              <field name="points"><item>1 2</item><item>3 4 5</item></field>
            </component>
            <component type="TrailRenderer" time="2" minVertexDistance="0.5" emitting="false"/>
          </object>
        </template>)",
                                                                          "dust.xml");
    ASSERT_TRUE(tmpl);
    // The text after << is read just when the check fails, and then there is a first line to read.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    const auto* s = tmpl->getComponent<rt::SpriteRenderer>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->picture, rt::pictures::load("Images/wide"));
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(s->texture->width(), 64);
    // The attribute gave a name and a size, and the texture made from it is the one found under
    // that name, so other code can draw into the sprite's texture.
    EXPECT_EQ(s->texture, rt::renderTextures::find("DustMask"));
    // The last two digits of the colour, 80, are hexadecimal for 128 of 255.
    EXPECT_NEAR(s->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(s->sortingLayer, "GameItems");
    EXPECT_EQ(s->sortingOrder, 3);
    EXPECT_TRUE(s->flipY);
    // The size from the file replaces the picture's own 2 x 1.
    EXPECT_EQ(s->drawnSize(), (rt::Vec2{3, 2}));
    const auto* line = tmpl->getComponent<rt::LineRenderer>();
    ASSERT_TRUE(line);
    // A point with two numbers gets 0 for z.
    EXPECT_EQ(line->points, (std::vector<rt::Vec3>{{1, 2, 0}, {3, 4, 5}}));
    EXPECT_TRUE(line->loop);
    EXPECT_EQ(line->endWidth, 0.25f);
    const auto* trail = tmpl->getComponent<rt::TrailRenderer>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->time, 2);
    EXPECT_FALSE(trail->emitting);

    rt::scenefiles::loadTemplate(
        R"(<template><object><component type="SpriteRenderer" picture="Images/none"/></object></template>)",
        "broken.xml");
    // A missing picture named in content is an error, while loading one directly gives a warning.
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Images/none"));
}

// Text, with the project's fonts and its base chain.
class TextRendering : public Rendering {
protected:
    // The base makes its folder and a first runtime; that runtime is then replaced by one on the
    // project's resources, where the fonts are.
    void SetUp() override
    {
        Rendering::SetUp();
        start(kProjectResources);
    }

    // The object's name, "label", appears in the warning about texts that are too large, and the
    // size of 20 is what the widths in these tests are measured at.
    rt::TextLabel& label(const std::string& text)
    {
        auto& l = runtime->createObject("label").addComponent<rt::TextLabel>();
        l.setText(text);
        l.setFontSize(20);
        return l;
    }
};

TEST_F(TextRendering, UnchangedTextIsNotRasterisedAgain)
{
    rt::TextLabel& l = label("Hello, мир, 中文");
    renderer->addOverlayDrawer([&](rt::Renderer& r) { r.drawText(l, {0, 0, 400, 200}); });
    for (int i = 0; i < 3; ++i) step();
    // Drawn in three frames, made once: the image is kept as long as the text and its size are the
    // same.
    EXPECT_EQ(renderer->text().rasterizations(), 1);

    l.setColor({1, 0, 0, 1});
    l.setOpacity(0.5f);
    step();
    EXPECT_EQ(renderer->text().rasterizations(), 1) << "colour and opacity apply when drawing";

    l.setText("Goodbye");
    step();
    EXPECT_EQ(renderer->text().rasterizations(), 2);
    l.setFontSize(30);
    step();
    step();
    EXPECT_EQ(renderer->text().rasterizations(), 3);

    auto& rich = runtime->createObject("rich").addComponent<rt::RichTextLabel>();
    rich.setText("<b>bold</b> text");
    rt::TextRasterizer& text = renderer->text();
    // Asked directly and not through a frame; the count goes on from the 3 above, and the second
    // call is answered from the kept image.
    text.rasterize(rich);
    text.rasterize(rich);
    EXPECT_EQ(text.rasterizations(), 4);
    rich.setOpacity(0.2f);
    // Opacity is handed back as part of the tint, so fading a rich text does not make a new image
    // either.
    EXPECT_EQ(text.rasterize(rich).tint.a, 0.2f);
    EXPECT_EQ(text.rasterizations(), 4);
    rich.setColor({0, 0, 1, 0.2f});
    text.rasterize(rich);
    EXPECT_EQ(text.rasterizations(), 5) << "rich text has its untagged colour in the image";
}

TEST_F(TextRendering, PlainTextIsWhiteAndTintedByTheLabel)
{
    rt::TextLabel& l = label("Il");
    l.setColor({0, 1, 0, 1});
    renderer->addOverlayDrawer([&](rt::Renderer& r) { r.drawText(l, {0, 0, 400, 200}); });
    step();
    // Nothing has changed since the frame, so this is the image that was drawn.
    const rt::TextImage text = renderer->text().rasterize(l);
    ASSERT_TRUE(text.image);
    EXPECT_EQ(text.tint, (rt::Color{0, 1, 0, 1}));
    int opaque = 0;
    // Alpha is in the top byte. Pixels that are partly covered must be white as well, or tinting
    // would darken the edges; fully clear ones are skipped, as their colour does not show.
    for (std::uint32_t p : text.image->pixels()) {
        if (p >> 24 != 0) {
            EXPECT_EQ(p & 0x00FFFFFFu, 0x00FFFFFFu);
        }
        if (p >> 24 == 255) ++opaque;
    }
    EXPECT_GT(opaque, 20);
    int green = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) green += pixel(x, y) == kGreen;
    // Partly covered pixels come out as a darker green over black and are not counted. The two
    // counts can agree only if the image is drawn pixel for pixel.
    EXPECT_EQ(green, opaque) << "the opaque glyph pixels show in the label's colour";
}

TEST_F(TextRendering, TextCountsAsDrawnUnlessEmpty)
{
    rt::TextLabel& l = label("");
    renderer->addOverlayDrawer([&](rt::Renderer& r) { r.drawText(l, {0, 0, 400, 200}); });
    step();
    EXPECT_EQ(renderer->itemsDrawnLastFrame(), 0u);
    l.setText("Orbilo");
    step();
    EXPECT_EQ(renderer->itemsDrawnLastFrame(), 1u);
}

TEST_F(TextRendering, EmptyTextAndDroppedCharactersDrawNothing)
{
    rt::TextRasterizer& text = renderer->text();
    EXPECT_FALSE(text.rasterize(label("")).image);
    EXPECT_FALSE(text.rasterize(label("\r\t\r")).image);
    // Texts with nothing to draw are answered before any image is made, so the count stays at 0.
    EXPECT_EQ(text.rasterizations(), 0);
    const rt::Vec2 plain = text.rasterize(label("ab")).size();
    // Tabs and carriage returns take no room: "a\tb\r" is as large as "ab".
    EXPECT_EQ(text.rasterize(label("a\tb\r")).size(), plain);
}

TEST_F(TextRendering, WrapsAtSpacesBetweenHanCharactersAndCutsLongWords)
{
    rt::TextRasterizer& text = renderer->text();
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    // A width of 0 means no wrapping, though a line break in the text still counts. The twelve Han
    // characters go three to a line of 70 pixels, which gives four lines without a single space.
    // The long word has no place to break and is cut to fit.
    for (const Case& c :
         {Case{"one two three four five", 0, 1}, Case{"one two three four five", 90, 3}, Case{"one\ntwo", 0, 2},
          Case{"中文中文中文中文中文中文", 70, 4}, Case{"Supercalifragilistic", 60, 4}, Case{"ру́сский язы́к", 100, 2}}) {
        const rt::TextImage image = text.rasterize(label(c.text), {.wrapWidth = c.width});
        EXPECT_EQ(image.lineCount, c.lines) << c.text;
        if (c.width > 0) {
            EXPECT_LE(image.size().x, c.width) << c.text;
        }
    }
}

std::string words(std::size_t characters)
{
    std::string text;
    while (text.size() < characters) text += "rocks melt deep under the crust ";
    // The loop goes past the length and this cuts back to it exactly, possibly inside a word. The
    // text is plain ASCII, so its size in bytes is its number of characters.
    text.resize(characters);
    return text;
}

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The right-most columns of `image`, as many as `tail` has, from its top row.
bool endsWith(const rt::Image& image, const rt::Image& tail)
{
    // A tail larger than the image cannot be at its end, and without this check the column worked
    // out below would be negative.
    if (tail.width() > image.width() || tail.height() > image.height()) return false;
    for (int y = 0; y < tail.height(); ++y)
        for (int x = 0; x < tail.width(); ++x)
            if (image.row(y)[image.width() - tail.width() + x] != tail.row(y)[x]) return false;
    return true;
}

// A text too large for the image cap is cut where the cap is reached, and
// nothing past it is laid out; the label is named once in a warning.
TEST_F(TextRendering, TextsPastTheCapAreCutWithAnEllipsis)
{
    struct Case {
        const char* what;
        std::string text;
        float wrapWidth;
        float scale;
        bool cut;
    };
    // The cap is for scale 1. At scale 0.5 the image may have half as many pixels a side, so the
    // limits below are multiplied by the scale.
    const int cap = rt::TextRasterizer::kMaxLabelPixels;
    // The texts reach the cap in different ways: too many lines, too long a line, or a word that
    // fits no line. The last two rows are ordinary texts that must pass uncut, so that the cap
    // does not touch them.
    const Case cases[] = {
        {"APastedArticleInThePopUp", words(400000), 710, 1, true},
        {"APastedArticleOnASmallScreen", words(400000), 355, 0.5f, true},
        {"ManyShortLines", repeated("a\n", 100000), 710, 1, true},
        {"AWordLongerThanEveryLine", std::string(100000, 'w'), 355, 0.5f, true},
        {"OneEndlessLine", words(100000), 0, 1, true},
        {"AWrapWiderThanTheCap", words(100000), 100000, 0.5f, true},
        {"ARealText", words(300), 710, 1, false},
        {"ALongLineThatFits", words(150), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::LogCapture log;
        rt::TextLabel& l = label(c.text);
        l.setFontSize(40);
        const rt::TextImage image = renderer->text().rasterize(l, {.wrapWidth = c.wrapWidth, .scale = c.scale});
        ASSERT_TRUE(image.image);
        EXPECT_LE(image.size().x, float(cap) * c.scale);
        EXPECT_LE(image.size().y, float(cap) * c.scale);
        // Without a wrap width even an endless text stays on one line. With a width beyond the cap
        // the lines are wrapped at the cap.
        EXPECT_EQ(image.lineCount > 1, c.wrapWidth > 0) << "a wrapped text goes on wrapping within the cap";
        if (c.cut) {
            // A wrapped text reaches the cap in height and a single line in width, so the larger
            // side is the one to check. It must end within 100 pixels of the cap, again times the
            // scale.
            EXPECT_GT(std::max(image.size().x, image.size().y), float(cap - 100) * c.scale)
                << "cut where the cap is reached, not a line or a word before";
            EXPECT_EQ(log.count("Text of label \"label\" (" + std::to_string(c.text.size()) +
                                " characters) is larger than 4096 pixels a side; it is cut after " +
                                std::to_string(image.lineCount) + " lines and ends with an ellipsis"),
                      1);
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        }
        // Half the width at half the scale is the same layout in a smaller image. It has to be
        // made anew, yet it must not add a second warning.
        renderer->text().rasterize(l, {.wrapWidth = c.wrapWidth * 0.5f, .scale = c.scale * 0.5f});
        EXPECT_LE(log.lines().size(), 1u) << "one warning for each text, however often it is drawn";
    }
}

TEST_F(TextRendering, AnEndlessLineEndsInAnEllipsisAtTheCap)
{
    rt::TextRasterizer& text = renderer->text();
    const rt::TextImage cut = text.rasterize(label(words(100000)));
    // The ellipsis alone, in the same font and size, gives the pixels that the cut line has to end
    // with.
    const rt::TextImage ellipsis = text.rasterize(label("\u2026"));
    ASSERT_TRUE(cut.image && ellipsis.image);
    EXPECT_EQ(cut.lineCount, 1);
    EXPECT_GT(cut.size().x, float(rt::TextRasterizer::kMaxLabelPixels - 40));
    EXPECT_TRUE(endsWith(*cut.image, *ellipsis.image)) << "the last glyph drawn is the ellipsis";
    const rt::TextImage whole = text.rasterize(label(words(100)));
    // Shows that endsWith can fail: a line that was not cut has other pixels at its end.
    EXPECT_FALSE(endsWith(*whole.image, *ellipsis.image));
}

TEST_F(TextRendering, RichTextColoursAndBoldensItsSpans)
{
    auto& rich = runtime->createObject("rich").addComponent<rt::RichTextLabel>();
    rich.setFontSize(20);
    rich.setColor({0, 0, 0, 1});
    rich.setText("<color=#FF0000>red</color> <b>bold</b>");
    const rt::TextImage image = renderer->text().rasterize(rich);
    ASSERT_TRUE(image.image);
    int red = 0, black = 0;
    for (std::uint32_t p : image.image->pixels()) {
        // Pixels are packed with alpha first, so this is opaque pure red. Soft glyph edges match
        // neither colour, which is why the test asks for more than ten and no exact number.
        red += p == 0xFFFF0000u;
        black += p == 0xFF000000u;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(black, 10);

    rt::TextRasterizer& text = renderer->text();
    // Both labels have size 20, so the greater width of the rich one can only come from its bold
    // face.
    const float plain = text.rasterize(label("bold")).size().x;
    rich.setText("<b>bold</b>");
    EXPECT_GT(text.rasterize(rich).size().x, plain);
}

TEST(TextSpans, TagsSplitTheTextAndUnknownOnesStay)
{
    using rt::detail::Markup;
    using rt::detail::splitStyledSpans;
    // Writes each span as its text with "b:", "i:" and "c:" before it for bold, italic and
    // coloured, so a whole result can be compared as a list of strings.
    auto texts = [](const std::vector<rt::detail::StyledSpan>& spans) {
        std::vector<std::string> out;
        out.reserve(spans.size());
        for (const auto& s : spans)
            out.push_back((s.bold ? "b:" : "") + std::string(s.italic ? "i:" : "") + (s.color ? "c:" : "") + s.text);
        return out;
    };
    struct Case {
        const char* text;
        Markup markup;
        std::vector<std::string> spans;
    };
    // Plain text keeps its tags as written. In rich text an unknown tag, a closing tag without an
    // opening one and a colour by name stay as text. Tags with nothing between them give no span,
    // and tabs and carriage returns go while the line break stays.
    for (const Case& c : {
             Case{"<b>x</b>", Markup::Plain, {"<b>x</b>"}},
             Case{"a<b>b<i>c</i></b>d", Markup::Rich, {"a", "b:b", "b:i:c", "d"}},
             Case{"<color=#FF0000>red</color><color=#00FF0080>green</color>", Markup::Rich, {"c:red", "c:green"}},
             Case{"<u>x</u> 1 < 2 </b>", Markup::Rich, {"<u>x</u> 1 < 2 </b>"}},
             Case{"<color=red>x</color>", Markup::Rich, {"<color=red>x</color>"}},
             Case{"<b></b>\r\t", Markup::Rich, {}},
             Case{"a\tb\r\n", Markup::Plain, {"ab\n"}},
         })
        EXPECT_EQ(texts(splitStyledSpans(c.text, c.markup)), c.spans) << c.text;
    const auto spans = splitStyledSpans("<color=#00FF0080>g</color>", Markup::Rich);
    // Eight digits carry the alpha last: 80 is 128 of 255.
    EXPECT_EQ(*spans[0].color, (rt::Color{0, 1, 0, 128 / 255.0f}));
}

TEST(TextRuns, EachClusterTakesTheFirstFaceWithItsGlyph)
{
    // Face 0 draws Latin, Cyrillic and combining marks; face 1 Han; face 2 Thai; all have spaces.
    const auto hasGlyph = [](int face, char32_t c) {
        using rt::detail::Script;
        const Script s = rt::detail::scriptOf(c);
        if (c == ' ' || c == ',') return true;
        if (face == 0) return s == Script::Latin || s == Script::Cyrillic || rt::detail::isCombiningMark(c);
        if (face == 1) return s == Script::Han;
        return face == 2 && s == Script::Thai;
    };
    const std::string text = "ру́с, 中文 ok ไทย";
    const auto clusters = rt::detail::splitClusters(text, {text.size()}, 3, hasGlyph);
    std::string faces, scripts;
    for (const auto& c : clusters) {
        // One character for each cluster, so the two strings can be read side by side. A single
        // digit is enough for three faces.
        faces += char('0' + c.face);
        scripts += rt::detail::scriptTag(c.script)[0];
    }
    // р у́ с , ␠ 中 文 ␠ o k ␠ ไ ท ย
    EXPECT_EQ(faces, "00000111000222") << "a space stays with the run before it";
    EXPECT_EQ(scripts, "CCCCCHHHLLLTTT");
    // Begin and end are byte offsets: the letter and its accent take two bytes each, so this
    // cluster is bytes 2 to 5.
    EXPECT_EQ(text.substr(clusters[1].begin, clusters[1].end - clusters[1].begin), "у́")
        << "the stress accent stays with its letter";
    // Cluster 5 is the first Han character, where a line may break although there is no space.
    EXPECT_TRUE(clusters[5].breakAfter) << "between Han characters";
    EXPECT_FALSE(clusters[0].breakAfter);
    EXPECT_TRUE(clusters[4].breakAfter) << "after a space";
}

}  // namespace
