// Pictures in size bands, within their memory budgets, clipped to the frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/register_types.h"
#include "runtime/rendering/detail/band_choice.h"
#include "runtime/rendering/detail/texture_cache.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/picture_band.h"
#include "runtime/rendering/png_file.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"
#include "tests/runtime/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using rt::PictureBand;
using rt::Rgba8;

// Opaque, with channels at 0 or 255, so a pixel read back from a frame can be compared exactly.
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// One row of the ladder table: the input sizes, then the band expected for them and the pixel size
// that band works out to.
struct Ladder {
    const char* what;
    rt::Vec2 natural, drawn;
    // Limit on the pixels worth making. In the capped row, 100 pixels would need step 18 to reach
    // 50,000, but with 2000 here it stops at step 9: step 8 gives 1600, step 9 gives 2263.
    int screen;
    PictureBand band;
    int width, height;
};

// Each band step multiplies a side by the square root of two, so two steps double it. A size
// between steps takes the upper one: 60 from 100 is 2 * log2(0.6) = -1.47 steps, which becomes -1,
// or 100 / 1.414 = 71 pixels. The 100.4 row shows the tolerance: strictly rounded up, it would
// land on step 1.
TEST(PictureBands, ClimbALadderOfSquareRootsOfTwo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Ladder cases[] = {
        {"natural size", {100, 100}, {100, 100}, 2000, {0, 0}, 100, 100},
        {"rounding stays in the natural band", {100, 100}, {100.4f, 99.7f}, 2000, {0, 0}, 100, 100},
        {"a little larger: one step up", {100, 100}, {120, 120}, 2000, {1, 1}, 141, 141},
        {"half", {100, 100}, {50, 50}, 2000, {-2, -2}, 50, 50},
        {"between half and natural", {100, 100}, {60, 60}, 2000, {-1, -1}, 71, 71},
        {"each axis on its own", {200, 100}, {200, 25}, 2000, {0, -4}, 200, 25},
        {"capped by the screen, keeping the aspect", {100, 50}, {50000, 25000}, 2000, {9, 9}, 2263, 1131},
        {"a NaN size is the natural band", {100, 100}, {nan, nan}, 2000, {0, 0}, 100, 100},
        {"never below one pixel", {4, 4}, {0.01f, 0.01f}, 2000, {-6, -6}, 1, 1},
    };
    for (const Ladder& c : cases) {
        // Picks the band from the two sizes, then turns that band back into pixels, so an error in
        // either direction of the conversion shows up in its own expectation.
        const PictureBand band = rt::bands::forDrawnSize(c.natural, c.drawn, c.screen);
        EXPECT_EQ(band, c.band) << c.what << ": " << band.x << ", " << band.y;
        const rt::BandPixels pixels = rt::bands::pixelsOf(c.natural, band);
        EXPECT_EQ(pixels.width, c.width) << c.what;
        EXPECT_EQ(pixels.height, c.height) << c.what;
    }
}

struct Choice {
    const char* what;
    std::vector<PictureBand> ready;
    PictureBand wanted;
    int framesWanted;  // frames in a row the same band has been wanted, this one included
    int madeBefore;    // new bands already made this frame
    PictureBand answer;
};

// The rows set out the trade-off: a larger band or one a single step short may stand in, while a
// band two steps short is replaced if the frame's allowance permits. Holding a size for five
// frames also gets the wanted band made, again only within the allowance. With nothing ready, the
// band is made whatever the allowance.
TEST(PictureBands, AReadyBandStandsInWhileTheSizeKeepsChanging)
{
    const Choice cases[] = {
        {"the wanted band is ready", {{0, 0}, {2, 2}}, {2, 2}, 1, 0, {2, 2}},
        {"nothing is ready: made at once", {}, {3, 3}, 1, 5, {3, 3}},
        {"one step short: the smaller one stands in", {{0, 0}}, {1, 1}, 1, 0, {0, 0}},
        {"two steps short would blur: made", {{0, 0}}, {2, 2}, 1, 0, {2, 2}},
        {"two steps short, no allowance left", {{0, 0}}, {2, 2}, 1, 2, {0, 0}},
        {"a larger band stands in when zooming out", {{0, 0}, {4, 4}}, {2, 2}, 1, 0, {4, 4}},
        {"the smallest larger band", {{6, 6}, {3, 3}}, {2, 2}, 1, 0, {3, 3}},
        {"held for a few frames: made", {{0, 0}}, {1, 1}, 5, 0, {1, 1}},
        {"held, but no allowance left", {{0, 0}}, {1, 1}, 5, 2, {0, 0}},
        {"held while a larger one stands in: made", {{4, 4}}, {2, 2}, 5, 0, {2, 2}},
    };
    for (const Choice& c : cases) {
        rt::detail::BandChoice choice;
        rt::detail::BandPick pick;
        // Asks for the same band in consecutive frames and keeps the last answer. The ready list
        // stays as it is throughout, so a row with five frames sees the wanted band still absent
        // on the fifth.
        for (int frame = 1; frame <= c.framesWanted; ++frame) {
            choice.beginFrame(std::uint64_t(frame));
            // Another picture's key with an empty ready list makes a new band at once, so each
            // call uses up part of the frame's allowance before key 7 asks. Two such calls are
            // enough to exhaust it.
            for (int i = 0; i < c.madeBefore; ++i) choice.choose(99, {20, 20}, {});
            pick = choice.choose(7, c.wanted, c.ready);
        }
        EXPECT_EQ(pick.band, c.answer) << c.what << ": " << pick.band.x << ", " << pick.band.y;
        const bool made = std::find(c.ready.begin(), c.ready.end(), pick.band) == c.ready.end();
        EXPECT_EQ(pick.standIn.has_value(), made && !c.ready.empty()) << c.what << ": a ready band stands in";
    }
}

// A 400 x 200 frame, 100 pixels a unit at orthographic size 1, drawn headless
// or by SDL's software renderer (what a window falls back to).
class PictureMemory : public TempFolderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directories(folder / "Images");
        writeFile(folder / "Images/disc.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                  "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#FF0000\"/></svg>");
        writeFile(folder / "Images/ring.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                  "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"none\" stroke=\"#0000FF\" stroke-width=\"8\"/></svg>");
        // Left half red, right half blue, so a test can tell from one pixel which side of the
        // picture landed there.
        rt::Image halves(100, 100, kRed);
        for (int y = 0; y < 100; ++y)
            for (int x = 50; x < 100; ++x) halves.set(x, y, kBlue);
        // A fatal failure here leaves SetUp early, but GoogleTest still calls TearDown, which
        // therefore has to cope with members that were never set.
        ASSERT_TRUE(rt::savePng(halves, folder / "Images/halves.png"));

        rt::RuntimeSettings settings;
        settings.screenWidth = 400;
        settings.screenHeight = 200;
        settings.resourcesRoot = folder.string();
        // The resource root is the temporary folder, so names such as Images/disc resolve to the
        // files written above.
        runtime = std::make_unique<rt::Runtime>(settings);
        rt::registerRuntimeTypes();
        rt::Object& eye = runtime->createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setPosition({0, 0, -10});
        camera = &eye.addComponent<rt::Camera>();
        camera->orthographicSize = 1;
        // True runs the test headless. False draws into an SDL surface owned by the fixture, of
        // the same 400 x 200 size, so the pixel positions in the tests hold for both.
        if (GetParam()) {
            renderer = rt::Renderer::createHeadless(*runtime);
        } else {
            frame = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
            software = SDL_CreateSoftwareRenderer(frame);
            renderer = std::make_unique<rt::Renderer>(*runtime, software);
        }
        ASSERT_TRUE(renderer);
    }

    void TearDown() override
    {
        // The order matters: the renderer was built on both the runtime and the SDL renderer, so
        // it goes before either of them.
        renderer.reset();
        runtime.reset();
        // Background work and the raster budget are shared by the whole process, so they are put
        // back for the next test. Unused pictures are released after the runtime is gone, when its
        // sprites no longer hold any.
        rt::pictures::setBackgroundRasters(false);
        rt::pictures::setRasterBudget(rt::pictures::kDefaultRasterBudget);
        rt::pictures::releaseUnused();
        // Null in headless runs. The SDL renderer draws into the surface, so it is destroyed
        // before the surface is freed.
        if (software) SDL_DestroyRenderer(software);
        if (frame) SDL_FreeSurface(frame);
        TempFolderTest::TearDown();
    }

    // Adds an object showing the named picture, given without its file extension. The returned
    // component belongs to its object, so the reference must not be used once that object is
    // destroyed.
    rt::SpriteRenderer& sprite(const std::string& picture, rt::Vec3 position = {})
    {
        rt::Object& o = runtime->createObject(picture);
        o.setPosition(position);
        auto& s = o.addComponent<rt::SpriteRenderer>();
        s.picture = rt::pictures::load(picture);
        return s;
    }

    // (x, y) from the bottom-left corner.
    Rgba8 pixel(int x, int y) const
    {
        const rt::Image shot = renderer->readFrame();
        // Image rows count from the top, so y is flipped: in a 200-pixel-high frame, y = 0 reads
        // row 199 and y = 100 reads row 99.
        return shot.at(x, shot.height() - 1 - y);
    }

    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::Renderer> renderer;
    rt::Camera* camera = nullptr;
    SDL_Surface* frame = nullptr;
    SDL_Renderer* software = nullptr;
};

// The process's high-water mark, which Linux reports in kibibytes. It never falls, so the
// difference between two calls counts only memory above the highest earlier peak.
long peakResidentKibibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// At 100 pixels a unit the disc grows from 100 to 1000 pixels across, about 6.6 ladder steps, and
// the screen limit cuts that short. A raster for every frame would come to 121.
TEST_P(PictureMemory, AZoomMakesAHandfulOfRastersAndEndsSharp)
{
    const rt::PictureRef disc = sprite("Images/disc").picture;
    // Ten times closer over 120 frames, then at rest.
    for (int i = 0; i <= 120; ++i) {
        // Equal ratios per frame give a steady zoom: at i = 60 the size is 0.316 and the disc is
        // 316 pixels across, at i = 120 it is 0.1 and 1000 pixels.
        camera->orthographicSize = 1.0f / std::pow(10.0f, float(i) / 120);
        runtime->step();
        renderer->renderFrame();
    }
    EXPECT_LE(disc->imagesMade(), 6) << "bands, not a raster every frame";
    // A smaller band may still be standing in when the zoom ends. These frames hold the size still
    // long enough for the wanted band to be made.
    for (int i = 0; i < 6; ++i) {
        runtime->step();
        renderer->renderFrame();
    }
    // 1000 pixels across on a 400-pixel-wide frame: the band the screen caps it at.
    const PictureBand sharp = rt::bands::forDrawnSize(disc->pixelSize(), {1000, 1000}, 400);
    std::vector<PictureBand> ready;
    disc->cachedBands(ready);
    EXPECT_NE(std::find(ready.begin(), ready.end(), sharp), ready.end()) << "made once the zoom came to rest";
}

TEST_P(PictureMemory, ABandNoLongerDrawnGoesWithinAFewSeconds)
{
    rt::SpriteRenderer& s = sprite("Images/disc");
    runtime->step();
    renderer->renderFrame();
    // An empty band is {0, 0}, the natural size, which is what a 100-pixel picture needs at 100
    // pixels a unit.
    ASSERT_TRUE(s.picture->hasRaster({}));
    // 190 pixels is 2 * log2(1.9) = 1.85 steps, so band 2 at 200 pixels is wanted and the natural
    // band falls out of use.
    s.object().setLocalScale({1.9f, 1.9f, 1});  // two steps up the ladder, well within every budget
    for (int i = 0; i < 240; ++i) {
        runtime->step();
        renderer->renderFrame();
    }
    EXPECT_FALSE(s.picture->hasRaster({})) << "the band it was drawn from before the zoom";
}

TEST_P(PictureMemory, RastersAndTexturesStayWithinTheirBudgetsWhileFlying)
{
    // 1,048,576 bytes. A 400 x 400 raster at four bytes a pixel takes 640,000, so one fits and two
    // do not.
    constexpr std::size_t kBudget = 1 << 20;  // less than both pictures at their largest
    rt::pictures::setRasterBudget(kBudget);
    renderer->setTextureBudget(kBudget);
    sprite("Images/disc", {-0.5f, 0, 0});
    sprite("Images/halves", {0.5f, 0, 0});
    for (int i = 0; i <= 90; ++i) {
        camera->orthographicSize = 1.0f / std::pow(8.0f, float(i) / 90);
        runtime->step();
        renderer->renderFrame();
        // Checked after every frame, not just at the end, so a brief overshoot while one band
        // replaces another also fails.
        ASSERT_LE(rt::pictures::rasterBytes(), kBudget) << "frame " << i;
        ASSERT_LE(renderer->textureBytes(), kBudget) << "frame " << i;
    }
    // Eight times closer, the disc's right edge and the halves' red left edge meet at the centre.
    EXPECT_EQ(pixel(100, 100), kRed) << "both pictures still show once the budget is tight";
    // The view is now 800 pixels a unit. This pixel is 100 right of the centre, or 0.125 units,
    // inside the red half of the second picture, which runs from 0 to 0.5.
    EXPECT_EQ(pixel(300, 100), kRed);
}

// Rasterised whole, 50,000 x 50,000 pixels at four bytes each would take 10 GB, against the 64 MiB
// of growth allowed here.
TEST_P(PictureMemory, ASpriteFarLargerThanTheScreenCostsOnlyWhatShows)
{
    // 500 times its 100 pixels: 50,000 pixels wide, its left edge at the frame's centre.
    rt::SpriteRenderer& s = sprite("Images/halves", {250, 0, 0});
    s.object().setLocalScale({500, 500, 1});
    // Taken after the picture is loaded and before anything is drawn, so that only the cost of
    // drawing is measured.
    const long before = peakResidentKibibytes();
    runtime->step();
    renderer->renderFrame();
    EXPECT_LT(peakResidentKibibytes() - before, 64 * 1024) << "KiB of new peak memory";
    EXPECT_EQ(pixel(100, 100), (Rgba8{0, 0, 0, 255})) << "left of its edge: the clear colour";
    EXPECT_EQ(pixel(300, 100), kRed);

    // Turned about its centre 250 units away, the sprite's left edge crosses the middle row at 250
    // - 250 / cos 10° = -3.9 units, outside the frame. The point one unit right of the centre
    // stays in the red half.
    s.object().setLocalEulerAngles({0, 0, 10});
    runtime->step();
    renderer->renderFrame();
    EXPECT_LT(peakResidentKibibytes() - before, 64 * 1024) << "turned as well";
    EXPECT_EQ(pixel(300, 100), kRed);
}

// Three pictures cover three cases: one still drawn, one whose only holder is destroyed, and one
// still held by an object that is no longer active.
TEST_P(PictureMemory, ReleasingUnusedPicturesGivesTheirMemoryBack)
{
    rt::SpriteRenderer& kept = sprite("Images/halves");
    rt::SpriteRenderer& gone = sprite("Images/disc", {1, 0, 0});
    rt::SpriteRenderer& hidden = sprite("Images/ring", {-1, 0, 0});
    runtime->step();
    renderer->renderFrame();
    ASSERT_TRUE(hidden.picture->hasRaster({}));
    const std::size_t shownBytes = renderer->textureBytes();

    // Taken before the object is destroyed, because the reference to its component is invalid
    // afterwards. Being weak, it does not keep the picture alive itself.
    const std::weak_ptr<const rt::Picture> disc = gone.picture;
    runtime->destroy(gone.object());
    hidden.object().setActive(false);
    // A step and a frame run between the changes and the release, so the latest frame drawn shows
    // only the kept picture.
    runtime->step();
    renderer->renderFrame();
    runtime->releaseUnusedResources();
    EXPECT_TRUE(disc.expired()) << "nobody holds it: it leaves the cache";
    EXPECT_FALSE(hidden.picture->hasRaster({})) << "held but not drawn: the picture stays, its raster goes";
    EXPECT_LE(rt::pictures::rasterBytes(), 100u * 100u * 4u) << "at most the raster drawn in the latest frame stays";
    renderer->renderFrame();
    // The added one turns this into "no more than before", so equal totals pass, including zero
    // against zero.
    EXPECT_LT(renderer->textureBytes(), shownBytes + 1) << "the disc's texture goes with it";
    EXPECT_EQ(pixel(170, 100), kRed) << "what is still shown draws on";
    (void)kept;
}

// On one device: what is drawn first does not depend on it.
class BackgroundRasters : public PictureMemory {};

// The first frame makes only a small band, four steps down on each axis and so a quarter of each
// side. The full one is made in the background and is picked up by a later frame.
TEST_P(BackgroundRasters, ASmallBandStandsInFirst)
{
    // 1200 x 800 pixels over the camera's 4 x 2 units: the disc, three times its size, covers 900 x 1200.
    auto large =
        rt::Renderer::createHeadless(*runtime, {.frames = rt::FrameDriving::OnRequest, .width = 1200, .height = 800});
    rt::SpriteRenderer& s = sprite("Images/disc");  // loaded first, so no band is made ahead
    s.object().setLocalScale({3, 3, 1});
    // Process-wide, not per renderer; it has to be on before the first frame, which would
    // otherwise not leave the large band to the background.
    rt::pictures::setBackgroundRasters(true);
    const PictureBand sharp = rt::bands::forDrawnSize(s.picture->pixelSize(), {900, 1200}, 1200);
    large->renderFrame();
    // Subtracting from the band's 16-bit fields gives an int, which braces would refuse to narrow
    // without the casts.
    EXPECT_TRUE(s.picture->hasRaster({std::int16_t(sharp.x - 4), std::int16_t(sharp.y - 4)}))
        << "made at once, a sixteenth of the pixels";
    EXPECT_FALSE(s.picture->hasRaster(sharp)) << "not before a later frame";
    // Waits at most about five seconds, 1000 times 5 ms, so work that never finishes fails the
    // expectations below instead of hanging the run.
    for (int i = 0; i < 1000 && rt::pictures::backgroundRastersPending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The finished raster is taken over by a frame, so the wait alone would not make hasRaster
    // true.
    large->renderFrame();
    EXPECT_TRUE(s.picture->hasRaster(sharp));
    // Switched off while the large renderer still exists; TearDown would do it only after that
    // renderer is gone.
    rt::pictures::setBackgroundRasters(false);
}

// No sprite uses the disc here, so the raster can only come from loading the picture, with the
// frame merely collecting it.
TEST_P(BackgroundRasters, ALoadedPictureHasItsNaturalBandMadeAhead)
{
    rt::pictures::setBackgroundRasters(true);
    const rt::PictureRef disc = rt::pictures::load("Images/disc");
    for (int i = 0; i < 1000 && rt::pictures::backgroundRastersPending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(disc->hasRaster({})) << "it joins the picture at a frame";
    renderer->renderFrame();
    EXPECT_TRUE(disc->hasRaster({})) << "ready before it is first drawn";
}

// A device's textures, on SDL's software renderer (the window's GL renderer keeps them alike).
class DeviceTextures : public PictureMemory {};

// The cache is driven directly, with frame numbers chosen by the test. The 64 x 64 target is never
// read; only the cache's own counts and contents matter.
TEST_P(DeviceTextures, OneTextureABandWithinTheBudget)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(device);
    {
        // Lives in an inner scope so that its textures are destroyed before the SDL renderer that
        // owns them.
        rt::detail::TextureCache textures(device);
        const rt::PictureRef disc = rt::pictures::load("Images/disc");
        const rt::PictureRef halves = rt::pictures::load("Images/halves");
        const PictureBand natural{};
        for (std::uint64_t frame = 1; frame <= 3; ++frame)
            ASSERT_TRUE(textures.texture({.picture = disc.get(), .band = natural}, frame).texture);
        EXPECT_EQ(textures.size(), 1) << "one texture for the band, whatever the frame";
        EXPECT_EQ(disc->imagesMade(), 1);
        EXPECT_FALSE(disc->hasRaster(natural)) << "once uploaded, the device's copy is the only one";

        constexpr std::size_t kOnePicture = std::size_t{100} * 100 * 4;
        // 40,000 bytes, room for exactly one of the two natural-size textures.
        textures.setBudget(kOnePicture);
        ASSERT_TRUE(textures.texture({.picture = halves.get(), .band = natural}, 4).texture);
        EXPECT_EQ(textures.size(), 2) << "nothing goes during the frame that drew it";
        // The disc was last drawn in frame 3 and the halves in frame 4, so bringing 80,000 bytes
        // down to 40,000 drops the disc.
        textures.sweep(4);
        EXPECT_LE(textures.bytes(), kOnePicture);
        EXPECT_TRUE(textures.has(*halves, natural)) << "the least recently drawn went";
        EXPECT_FALSE(textures.has(*disc, natural));

        // Under budget by now, so the halves go through age alone: last drawn in frame 4, they
        // have been idle for kIdleFrames.
        textures.sweep(4 + rt::detail::TextureCache::kIdleFrames);
        EXPECT_EQ(textures.size(), 0) << "idle textures go";
    }
    SDL_DestroyRenderer(device);
    SDL_FreeSurface(target);
}

// A raster past a frame's upload allowance goes up over several frames while
// another band of its picture, or else a quarter-size copy of it, stands in.
TEST_P(DeviceTextures, ALargeRasterGoesUpOverFramesBehindAStandIn)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(device);
    {
        using rt::detail::TextureCache;
        TextureCache textures(device);
        const rt::PictureRef disc = rt::pictures::load("Images/disc");
        const PictureBand natural{}, large{10, 10};  // 100 and 3200 pixels across: 39 MiB
        const auto bytesOf = [&](PictureBand band) {
            const rt::BandPixels size = rt::bands::pixelsOf(disc->pixelSize(), band);
            return std::size_t(size.width) * std::size_t(size.height) * 4;
        };
        // Makes sure the test means something: at more than twice the allowance, the upload needs
        // at least three frames.
        ASSERT_GT(bytesOf(large), 2 * textures.uploadAllowance());
        ASSERT_TRUE(textures.texture({.picture = disc.get(), .band = natural}, 1).texture);
        textures.sweep(1);

        // Frame 1 put the natural band in the cache, which gives the loop something to show. The
        // bound of 20 ends the loop if the large band never completes.
        std::uint64_t frame = 2;
        for (; !textures.has(*disc, large) && frame < 20; ++frame) {
            textures.riseWaiting();
            const TextureCache::Found found = textures.texture({.picture = disc.get(), .band = large}, frame);
            EXPECT_LE(textures.uploadedBytes(), textures.uploadAllowance()) << "frame " << frame;
            // Skipped on the frame that completes the upload, when the large band itself may be
            // returned.
            if (!textures.has(*disc, large)) {
                EXPECT_EQ(found.width, 100) << "the natural band stands in";
            }
            textures.sweep(frame);
        }
        EXPECT_TRUE(textures.has(*disc, large));
        // The loop leaves frame one past the last one used, so frame - 2 is the number of frames
        // taken. The division rounds down, which makes this a lower bound.
        EXPECT_GE(frame - 2, bytesOf(large) / textures.uploadAllowance()) << "frames it took";

        // With no other band at hand, a quarter-size copy stands in at once.
        const rt::PictureRef ring = rt::pictures::load("Images/ring");
        // The ring has no texture yet, so there is no band of its own to fall back on: the result
        // is 3200 / 4 = 800 pixels wide, and the large band is still not there.
        const TextureCache::Found first = textures.texture({.picture = ring.get(), .band = large}, frame);
        EXPECT_EQ(first.width, rt::bands::pixelsOf(ring->pixelSize(), large).width / 4);
        EXPECT_FALSE(textures.has(*ring, large));
    }
    SDL_DestroyRenderer(device);
    SDL_FreeSurface(target);
}

// An image changed in a few rows since its texture was last updated sends only
// those rows (an orbit's fill grows by a sliver a frame); any other change, or
// two of them before the texture catches up, sends it whole.
TEST_P(DeviceTextures, AnImageChangedInSomeRowsSendsOnlyThoseRows)
{
    constexpr int kWide = 8, kHigh = 6;
    // 32 bytes, so the whole six-row image is 192 bytes and a two-row change is 64.
    constexpr std::size_t kRow = kWide * 4;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(device);
    {
        rt::detail::TextureCache textures(device);
        rt::Image image(kWide, kHigh, {255, 0, 0, 255});
        std::uint64_t frame = 1;
        // Each call is a new frame: sweep and lookup share one number, which then moves on. The
        // byte counts checked below are for a single draw, not a running total.
        auto draw = [&] {
            textures.sweep(frame);
            const rt::detail::TextureCache::Found found = textures.texture({.image = &image}, frame++);
            return found.texture;
        };
        ASSERT_TRUE(draw());
        EXPECT_EQ(textures.uploadedBytes(), kHigh * kRow) << "a new texture takes the whole image";

        // Writes straight into the pixel rows, so the image has to be told separately which rows
        // changed. The end row is not included.
        auto paintRows = [&](int first, int end, rt::Rgba8 colour) {
            for (int y = first; y < end; ++y)
                for (int x = 0; x < kWide; ++x) image.row(y)[x] = rt::packArgb(colour);
        };
        paintRows(2, 4, {0, 0, 255, 255});
        image.markRowsChanged(2, 4);
        SDL_Texture* texture = draw();
        EXPECT_EQ(textures.uploadedBytes(), 2 * kRow);
        // The texture, copied onto the target, has both the new rows and the old ones.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // The target has the image's size, so with no rectangles given, texture rows and target
        // rows match one to one.
        SDL_RenderCopy(device, texture, nullptr, nullptr);
        // SDL may queue draw commands; flushing makes it carry them out before the surface memory
        // is read directly.
        SDL_RenderFlush(device);
        const auto* pixels = static_cast<const std::uint32_t*>(target->pixels);
        // SDL gives the pitch in bytes, and it may include padding, so rows are stepped by it in
        // 32-bit pixels rather than by the image width.
        const int pitch = target->pitch / 4;
        // Rows 1 and 4 border the change and must still be red, while rows 2 and 3 must be blue.
        // The columns vary to take in both the first and the last one.
        EXPECT_EQ(rt::unpackArgb(pixels[1 * pitch + 3]), (rt::Rgba8{255, 0, 0, 255}));
        EXPECT_EQ(rt::unpackArgb(pixels[2 * pitch + 3]), (rt::Rgba8{0, 0, 255, 255}));
        EXPECT_EQ(rt::unpackArgb(pixels[3 * pitch + 0]), (rt::Rgba8{0, 0, 255, 255}));
        EXPECT_EQ(rt::unpackArgb(pixels[4 * pitch + 7]), (rt::Rgba8{255, 0, 0, 255}));

        // Only two rows are named, yet 192 bytes are expected: the texture is two changes behind,
        // and separate ranges are not combined. No pixels need repainting, since only the amount
        // sent is checked.
        image.markRowsChanged(0, 1);
        image.markRowsChanged(5, 6);
        draw();
        EXPECT_EQ(textures.uploadedBytes(), kHigh * kRow) << "two changes behind: the whole image";
        // Names no rows, so a single change of this kind is enough to send the whole image.
        image.markChanged();
        draw();
        EXPECT_EQ(textures.uploadedBytes(), kHigh * kRow);
        draw();
        EXPECT_EQ(textures.uploadedBytes(), 0u) << "unchanged";
    }
    SDL_DestroyRenderer(device);
    SDL_FreeSurface(target);
}

// Gives each parameter a readable suffix in the test name. GoogleTest accepts only letters, digits
// and underscores here, and the names must differ within a suite.
const auto deviceName = [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Headless" : "SdlSoftware";
};
// Each fixture class needs its own instantiation, derived ones included. Only the first runs on
// both devices; the DeviceTextures tests create their own SDL software renderer, so the fixture's
// can stay headless.
INSTANTIATE_TEST_SUITE_P(Devices, PictureMemory, ::testing::Values(true, false), deviceName);
INSTANTIATE_TEST_SUITE_P(Devices, BackgroundRasters, ::testing::Values(true), deviceName);
INSTANTIATE_TEST_SUITE_P(Devices, DeviceTextures, ::testing::Values(true), deviceName);

}  // namespace
