// The scratch-off reveal (MaskCamera in an eraserGame) on a 1024 x 512 mask
// that fills a 1024 x 512 screen, so that a screen pixel is a mask pixel. The
// pictures are made for each test in a folder of their own: a cover, a round
// brush, and a solid stamp of exactly the erasable area (460 x 307 pixels).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "games/reveal/eraser_game.h"
#include "games/reveal/mask_camera.h"
#include "games/reveal/mask_completion.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/objects/object.h"
#include "runtime/register_types.h"
#include "runtime/rendering/png_file.h"
#include "runtime/rendering/render_texture.h"
#include "runtime/rendering/sprite_renderer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1024, kHeight = 512;
constexpr std::int64_t kAllPixels = std::int64_t(kWidth) * kHeight;
constexpr int kBrushRadius = 24;

fs::path picturesFolder()
{
    return fs::temp_directory_path() / ("orbilo-scratch-off-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

rt::Image disc(int radius)
{
    rt::Image image(2 * radius, 2 * radius);
    for (int y = 0; y < 2 * radius; ++y)
        for (int x = 0; x < 2 * radius; ++x)
            if (std::hypot(float(x) + 0.5f - float(radius), float(y) + 0.5f - float(radius)) < float(radius))
                image.set(x, y, {255, 255, 255, 255});
    return image;
}

// The completion rule as a walk over every pixel in memory order, stopping
// as soon as too many black ones are seen: what the incremental count must match.
bool walkSaysFinished(const std::vector<rt::Rgba8>& pixels, double pixelsToBeLeft)
{
    std::int64_t black = 0;
    for (const rt::Rgba8& p : pixels) {
        if (p.r == 0 && p.g == 0 && p.b == 0) ++black;
        if (double(black) > pixelsToBeLeft) return false;
    }
    return true;
}

std::int64_t walkCountsBlack(const std::vector<rt::Rgba8>& pixels)
{
    std::int64_t black = 0;
    for (const rt::Rgba8& p : pixels) black += (p.r == 0 && p.g == 0 && p.b == 0) ? 1 : 0;
    return black;
}

class ScratchOff : public AppTest {
protected:
    ScratchOff() : AppTest(makePictures().string()) {}

    static fs::path makePictures()
    {
        fs::path root = picturesFolder();
        fs::remove_all(root);
        fs::create_directories(root / "Images");
        rt::savePng(rt::Image(64, 32, {150, 100, 60, 255}), root / "Images/cover.png");
        rt::savePng(disc(kBrushRadius), root / "Images/brush.png");
        rt::savePng(rt::Image(460, 307, {255, 255, 255, 255}), root / "Images/zone.png");
        return root;
    }

    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        runtime().setScreenSize(kWidth, kHeight);
        rt::Object& eye = runtime().createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setLocalPosition({0, 0, -10});
        eye.addComponent<rt::Camera>().orthographicSize = 2.56f;  // 100 pixels a unit

        makeGame(WithGame::Yes);
    }

    enum class WithGame { No, Yes };
    // A fresh game with a fresh mask; the one before is destroyed.
    void makeGame(WithGame withGame)
    {
        if (game) {
            runtime().destroy(*game);
            runtime().step();
        }
        game = &runtime().createObject("earth_eraser");
        game->setActive(false);
        if (withGame == WithGame::Yes) game->addComponent<eraserGame>().fadeEffect = false;
        picture = &game->createChild("Picture").addComponent<rt::SpriteRenderer>();
        picture->size = {8, 4};  // screen pixels 112 to 912 across, 56 to 456 up
        dust = &game->createChild("Dust").addComponent<rt::SpriteRenderer>();
        dust->picture = rt::pictures::load("Images/cover");
        dust->size = {10.24f, 5.12f};  // the whole screen
        mask = std::make_shared<rt::RenderTexture>(kWidth, kHeight);
        rt::Object& maskEye = game->createChild("MaskCamera");
        maskEye.addComponent<rt::Camera>();
        camera = &maskEye.addComponent<MaskCamera>();
        camera->Dust = dust;
        camera->mainImage = picture;
        camera->renderTexture = mask;
        camera->imageSize = {float(kWidth), float(kHeight)};
        camera->EraserMaterial = rt::pictures::load("Images/brush");
    }

    void TearDown() override
    {
        AppTest::TearDown();
        fs::remove_all(picturesFolder());
    }

    void start()
    {
        game->setActive(true);
        AppManager::gameInPause = false;
        runtime().step();
    }
    void down(rt::Vec2 at)
    {
        runtime().input().queue(rt::InputEvent::touchDown(0, at));
        runtime().step();
    }
    void move(rt::Vec2 to)
    {
        runtime().input().queue(rt::InputEvent::touchMove(0, to));
        runtime().step();
    }
    void up(rt::Vec2 at)
    {
        runtime().input().queue(rt::InputEvent::touchUp(0, at));
        runtime().step();
    }
    void tap(rt::Vec2 at)
    {
        down(at);
        up(at);
    }

    rt::Object* game = nullptr;
    rt::SpriteRenderer* picture = nullptr;
    rt::SpriteRenderer* dust = nullptr;
    rt::RenderTextureRef mask;
    MaskCamera* camera = nullptr;
};

TEST(MaskCompletionRule, HowManyBlackPixelsMayBeLeft)
{
    struct Case {
        int width, height;
        float tolerance;
        double left;
        bool tooSmall;
    };
    const Case cases[] = {
        {1024, 512, 1, 383068, false}, {1024, 512, 0.5f, 191534, false}, {1024, 512, 0, 0, false},
        {460, 307, 1, 0, false},       {100, 100, 1, 0, true},           {1920, 1080, 1, 1932380, false},
    };
    for (const Case& c : cases) {
        const MaskCompletion rule = MaskCompletion::forMask(c.width, c.height, c.tolerance);
        EXPECT_EQ(rule.pixelsToBeLeft, c.left) << c.width << " x " << c.height << " at " << c.tolerance;
        EXPECT_EQ(rule.tooSmall, c.tooSmall) << c.width << " x " << c.height;
    }
    const MaskCompletion rule = MaskCompletion::forMask(1024, 512, 1);
    EXPECT_TRUE(rule.finished(383068)) << "383,068 black pixels left is done";
    EXPECT_FALSE(rule.finished(383069)) << "one more is not";
    EXPECT_TRUE(rule.finished(0));
    EXPECT_TRUE(MaskCompletion::forMask(100, 100, 1).finished(0)) << "a too small mask can still be finished";
    EXPECT_FALSE(MaskCompletion::forMask(100, 100, 1).finished(1));
}

// One stamp of exactly the erasable area leaves 383,068 black pixels: the
// game is over on the lift. The same stamp with a row off the top edge of the
// mask leaves 460 more, and the game goes on.
TEST_F(ScratchOff, OneStampOfTheErasableAreaIsJustEnough)
{
    struct Case {
        rt::Vec2 at;
        std::int64_t blackLeft;
        bool over;
    };
    for (const Case c : {Case{{512, 256}, 383068, true}, Case{{512, 359.5f}, 383068 + 460, false}}) {
        makeGame(WithGame::Yes);
        camera->EraserMaterial = rt::pictures::load("Images/zone");
        picture->size = {10.24f, 5.12f};
        log.clear();
        start();
        tap(c.at);
        EXPECT_EQ(camera->blackPixels(), c.blackLeft) << "at " << c.at.y;
        EXPECT_EQ(mask->countBlackPixels(), c.blackLeft) << "at " << c.at.y;
        EXPECT_EQ(camera->gameIsOver(), c.over) << "at " << c.at.y;
        EXPECT_EQ(log.count("GAME OVER!!!!"), c.over ? 1 : 0) << "at " << c.at.y;
        EXPECT_EQ(log.count("gameOver in GAMES"), c.over ? 1 : 0) << "the eraser game is told, at " << c.at.y;
    }
}

// A recorded stroke: the count kept as the stamps land is, after every frame,
// the count of a walk over every pixel, and so is the answer of the test.
TEST_F(ScratchOff, TheCountKeptAsStampsLandIsThatOfAFullWalk)
{
    start();
    std::vector<rt::Vec2> stroke;
    for (int i = 0; i <= 120; ++i) {
        const float t = float(i) / 120.0f;
        // A zigzag across the picture and past its edges, as a child rubs.
        stroke.push_back({60 + 900 * t, 256 + 230 * std::sin(t * 37.0f)});
    }
    stroke.push_back({200.5f, 100.5f});  // on half pixels, where the centre rule decides
    stroke.push_back({1023, 511});       // past the picture: no stamp
    down(stroke.front());
    int checked = 0;
    for (const rt::Vec2& p : stroke) {
        move(p);
        const std::vector<rt::Rgba8> pixels = mask->readPixels();
        ASSERT_EQ(camera->blackPixels(), walkCountsBlack(pixels)) << "after the stamp at " << p.x << ", " << p.y;
        ASSERT_EQ(camera->isFinished(), walkSaysFinished(pixels, camera->pixelsToBeLeft()));
        ++checked;
    }
    up(stroke.back());
    EXPECT_EQ(checked, int(stroke.size()));
    EXPECT_LT(camera->blackPixels(), kAllPixels - 50000) << "the stroke rubbed a good part of the mask";
    EXPECT_EQ(camera->gameIsOver(), walkSaysFinished(mask->readPixels(), camera->pixelsToBeLeft()));
}

// Only inside the picture does a touch rub; the test runs when the finger
// lifts, wherever that is.
TEST_F(ScratchOff, ATouchRubsOnlyInsideThePictureAndTheLiftTestsWhereverItIs)
{
    camera->EraserMaterial = rt::pictures::load("Images/zone");
    start();
    down({50, 30});  // outside the picture
    EXPECT_EQ(camera->blackPixels(), kAllPixels) << "a touch that begins outside stamps nothing";
    move({512, 256});
    EXPECT_EQ(camera->blackPixels(), 383068) << "until it moves inside";
    EXPECT_FALSE(camera->gameIsOver()) << "no test while the finger is down";
    move({1000, 500});
    EXPECT_EQ(camera->blackPixels(), 383068);
    up({1000, 500});
    EXPECT_TRUE(camera->gameIsOver()) << "the lift outside the picture still tests";
}

// The clear to transparent black comes once, after the first render, before a
// stamp already waiting in that frame; later frames keep what was rubbed.
TEST_F(ScratchOff, TheMaskIsClearedOnceBeforeTheFirstStamp)
{
    mask->clear({1, 1, 1, 1});
    game->setActive(true);
    AppManager::gameInPause = false;
    runtime().input().queue(rt::InputEvent::touchDown(0, {300, 200}));
    runtime().step();
    const std::int64_t brush = kAllPixels - mask->countBlackPixels();
    EXPECT_GT(brush, 1500) << "the first frame's stamp is there";
    EXPECT_LT(brush, 2 * kBrushRadius * 2 * kBrushRadius) << "and nothing but it";
    EXPECT_EQ(mask->pixel(0, 0), (rt::Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(camera->blackPixels(), kAllPixels - brush);
    up({300, 200});
    tap({600, 300});
    EXPECT_EQ(mask->countBlackPixels(), kAllPixels - 2 * brush) << "no second clear";
    EXPECT_NE(mask->pixel(300, 200), (rt::Rgba8{0, 0, 0, 0}));
}

// A finger that moves far between two frames rubs the whole way, not two dots;
// a new touch starts a stroke of its own.
TEST_F(ScratchOff, AFastFingerRubsALineAndALiftEndsIt)
{
    start();
    const auto rubbed = [&](int x, int y) { return mask->pixel(x, y) != rt::Rgba8{0, 0, 0, 0}; };
    down({200, 150});
    move({800, 150});  // 600 pixels in one frame: 12 brushes wide
    for (int x = 200; x <= 800; x += 10) EXPECT_TRUE(rubbed(x, 150)) << "at x " << x;
    EXPECT_EQ(camera->blackPixels(), mask->countBlackPixels());
    up({800, 150});
    tap({200, 400});
    tap({800, 400});
    EXPECT_TRUE(rubbed(200, 400));
    EXPECT_TRUE(rubbed(800, 400));
    EXPECT_FALSE(rubbed(500, 400)) << "two taps are two strokes";
}

TEST_F(ScratchOff, TheGameEndsOnceAndTheFingerStillRubsAfterIt)
{
    camera->EraserMaterial = rt::pictures::load("Images/zone");
    start();
    tap({512, 256});
    ASSERT_TRUE(camera->gameIsOver());
    camera->EraserMaterial = rt::pictures::load("Images/brush");
    tap({150, 80});
    tap({880, 420});
    EXPECT_LT(camera->blackPixels(), 383068) << "touches still stamp holes";
    EXPECT_EQ(mask->countBlackPixels(), camera->blackPixels());
    EXPECT_EQ(log.count("GAME OVER!!!!"), 1);
    EXPECT_EQ(log.count("gameOver in GAMES"), 1);
}

// The child sees the cover rubbed where the mask is: Dust shows a texture of
// the mask's size, clear where the stamp was solid and whole where the mask is black.
TEST_F(ScratchOff, TheCoverIsRubbedWhereTheMaskIsErased)
{
    start();
    ASSERT_TRUE(camera->cover());
    EXPECT_EQ(dust->texture, camera->cover());
    EXPECT_FLOAT_EQ(dust->drawnSize().x, 10.24f) << "the cover keeps its size";
    down({300, 200});
    move({340, 230});
    up({340, 230});
    const rt::RenderTexture& cover = *camera->cover();
    int rubbed = 0;
    for (int y = 150; y < 280; ++y) {
        for (int x = 250; x < 400; ++x) {
            const rt::Rgba8 m = mask->pixel(x, y);
            if (m.r == 0 && m.g == 0 && m.b == 0) {
                ASSERT_EQ(cover.pixel(x, y).a, 255) << x << ", " << y;
            } else if (m.a == 255) {
                ASSERT_EQ(cover.pixel(x, y).a, 0) << x << ", " << y;
                ++rubbed;
            }
        }
    }
    EXPECT_GT(rubbed, 1000);
    EXPECT_EQ(cover.pixel(700, 400), (rt::Rgba8{150, 100, 60, 255})) << "away from the stroke the cover is whole";
}

TEST_F(ScratchOff, WhileTheGameIsPausedTheFingerRubsNothing)
{
    start();
    AppManager::gameInPause = true;
    tap({512, 256});
    EXPECT_EQ(camera->blackPixels(), kAllPixels);
    AppManager::gameInPause = false;
    tap({512, 256});
    EXPECT_LT(camera->blackPixels(), kAllPixels);
}

// What the content forgot is said, with where, and the game goes on untouched.
TEST_F(ScratchOff, MissingPartsAreNamedAndNothingIsErased)
{
    struct Case {
        const char* what;
        void (*spoil)(MaskCamera&);
        const char* logged;
    };
    const Case cases[] = {
        {"no Dust", [](MaskCamera& c) { c.Dust = nullptr; }, "MaskCamera on MaskCamera has no Dust;"},
        {"no picture", [](MaskCamera& c) { c.mainImage = nullptr; }, "has no mainImage;"},
        {"no mask", [](MaskCamera& c) { c.renderTexture = nullptr; }, "has no renderTexture;"},
        {"no eraser", [](MaskCamera& c) { c.EraserMaterial = nullptr; }, "has no EraserMaterial;"},
    };
    for (const Case& c : cases) {
        makeGame(WithGame::Yes);
        c.spoil(*camera);
        log.clear();
        start();
        tap({512, 256});
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, c.logged)) << c.what;
        EXPECT_EQ(mask->countBlackPixels(), kAllPixels) << c.what;
        EXPECT_FALSE(camera->gameIsOver()) << c.what;
    }
}

TEST_F(ScratchOff, AFinishedMaskWithNoEraserGameAroundItSaysSo)
{
    makeGame(WithGame::No);
    camera->EraserMaterial = rt::pictures::load("Images/zone");
    start();
    tap({512, 256});
    EXPECT_TRUE(camera->gameIsOver());
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "has no eraserGame around it"));
}

TEST_F(ScratchOff, AMaskSmallerThanTheErasableAreaEndsWhenNothingBlackIsLeft)
{
    camera->renderTexture = mask = std::make_shared<rt::RenderTexture>(100, 50);
    camera->imageSize = {100, 50};
    start();
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "smaller than the erasable area"));
    EXPECT_EQ(camera->pixelsToBeLeft(), 0);
}

}  // namespace
