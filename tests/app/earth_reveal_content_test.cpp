// The reveal masks of the earth world as the content wires them: the eraser
// game's template, and the Earth view's layers opening and rain cloud.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "games/framework/game_config.h"
#include "games/reveal/eraser_game.h"
#include "games/reveal/mask_camera.h"
#include "runtime/animation/animator.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/layers.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/rendering/sprite_mask.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/resources/resources.h"
#include "runtime/resources/scene_source.h"
#include "worlds/common/earth_layer_open_mask.h"
#include "worlds/common/incremental_mask_touch.h"

namespace {

class EarthReveals : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
    }

    // The earth world live, as the app shows it.
    void openEarth()
    {
        rt::installSceneSource(runtime());
        runtime().storedSettings().setString("language", "en");
        ConfigureOrbilo();
        OneClassToRuleThemAll::InitializeAll(true);
        rt::Object& eye = runtime().createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setLocalPosition({0, 0, -10});
        eye.addComponent<rt::Camera>().orthographicSize = 7.68f;
        WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("earth"));
        runtime().loadScene("earth");
        runtime().run(1);
    }

    static float width(const rt::Bounds2D& b) { return b.max.x - b.min.x; }
};

// The eraser games and how much of their cover may stay when they end.
struct EraserGame {
    const char* path;
    float tolerance;
};

const EraserGame kEraserGames[] = {
    {"Worlds/earth/Prefabs/earth_eraser", 0.5f},
    {"Worlds/volcanos/Prefabs/volcanos_eraser", 0.4f},
};

// Every pixel of the cover can be rubbed: the picture lies exactly under the
// cover, the mask has the cover's proportions (square mask pixels) and the
// brush keeps its size in it.
TEST_F(EarthReveals, TheEraserRubsItsWholeSoilThroughAMaskOfItsProportions)
{
    for (const EraserGame& eraser : kEraserGames) {
        SCOPED_TRACE(eraser.path);
        const rt::Object* game = runtime().resources().loadTemplate(eraser.path);
        ASSERT_NE(game, nullptr);
        for (const auto& line : log.lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
        EXPECT_NE(game->getComponent<GameConfig>(), nullptr);
        EXPECT_NE(game->getComponent<eraserGame>(), nullptr);
        const auto* mask = game->getComponentInChildren<MaskCamera>(true);
        ASSERT_NE(mask, nullptr);
        EXPECT_NE(mask->object().getComponent<rt::Camera>(), nullptr) << "the mask has a camera of its own";
        ASSERT_NE(mask->Dust.get(), nullptr);
        ASSERT_NE(mask->mainImage.get(), nullptr);
        ASSERT_TRUE(mask->renderTexture);
        ASSERT_TRUE(mask->EraserMaterial);
        const rt::Vec2 soil = mask->Dust->drawnSize(), picture = mask->mainImage->drawnSize();
        EXPECT_EQ(soil, picture);
        EXPECT_EQ(mask->Dust->object().localPosition(), mask->mainImage->object().localPosition());
        EXPECT_GT(mask->Dust->sortingOrder, mask->mainImage->sortingOrder) << "the soil covers the picture";
        EXPECT_EQ(mask->renderTexture->width(), 1024);
        EXPECT_EQ(mask->renderTexture->height(), 512);
        EXPECT_FLOAT_EQ(soil.x / soil.y, 1024.0f / 512.0f);
        EXPECT_EQ(mask->imageSize, (rt::Vec2{1024, 512})) << "the brush keeps its pixel size";
        EXPECT_EQ(mask->EraserMaterial->pixelSize(), (rt::Vec2{110, 110}));
        EXPECT_FLOAT_EQ(mask->gameOverTolerance, eraser.tolerance);
    }
}

// The layers open over the whole quarter: the cover window hides all of the
// layers closed and none of them open; the heat window shows none of the
// heat at first and all of it at the end.
TEST_F(EarthReveals, TheLayersOpenOverTheWholeQuarter)
{
    openEarth();
    rt::Object* opening = runtime().findObject("WorldView/Main/LayersOpening");
    ASSERT_NE(opening, nullptr);
    auto* open = opening->getComponent<earthLayerOpenMask>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(rt::layers::name(opening->layer()), "WorldMask");
    ASSERT_TRUE(open->leftSprite && open->leftMask && open->rightSprite && open->rightMask && open->arrow);
    const auto* layers = open->leftSprite->getComponent<rt::SpriteRenderer>();
    const auto* heat = open->rightSprite->getComponent<rt::SpriteRenderer>();
    ASSERT_TRUE(layers && heat);
    EXPECT_EQ(layers->mask.get(), open->leftMask->getComponent<rt::SpriteMask>());
    EXPECT_TRUE(layers->visibleOutsideMask) << "the layers show where the cover has gone";
    EXPECT_EQ(heat->mask.get(), open->rightMask->getComponent<rt::SpriteMask>());
    EXPECT_FALSE(heat->visibleOutsideMask);
    EXPECT_EQ(opening->getComponent<rt::BoxCollider2D>()->size, layers->drawnSize())
        << "the swipe begins anywhere on it";

    const rt::Bounds2D quarter = layers->worldBounds();
    open->showProgress(0);
    const rt::Bounds2D closed = open->leftMask->getComponent<rt::SpriteMask>()->worldBounds();
    EXPECT_NEAR(closed.min.x, quarter.min.x, 0.01f);
    EXPECT_NEAR(closed.max.x, quarter.max.x, 0.01f);
    EXPECT_LE(closed.min.y, quarter.min.y);
    EXPECT_GE(closed.max.y, quarter.max.y);
    open->showProgress(1);
    EXPECT_NEAR(width(open->leftMask->getComponent<rt::SpriteMask>()->worldBounds()), 0, 1e-4);
    const rt::Bounds2D hot = open->rightMask->getComponent<rt::SpriteMask>()->worldBounds();
    EXPECT_NEAR(hot.min.x, quarter.min.x, 0.01f);
    EXPECT_NEAR(hot.max.x, quarter.max.x, 0.01f);
    open->showProgress(open->percentLeft());
    EXPECT_NEAR(width(open->rightMask->getComponent<rt::SpriteMask>()->worldBounds()), 0, 1e-4);
}

// The cloud fills from its bottom to its top, and its state machine knows the
// trigger that the full mask sets.
TEST_F(EarthReveals, TheRainCloudFillsFromBottomToTopAndRainsOnClick)
{
    openEarth();
    rt::Object* cloud = runtime().findObject("WorldView/Main/RainCloud");
    ASSERT_NE(cloud, nullptr);
    auto* growing = cloud->getComponent<IncrementalMaskTouch>();
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(rt::layers::name(cloud->layer()), "World");
    ASSERT_TRUE(growing->incrementalMask);
    const auto* window = growing->incrementalMask->getComponent<rt::SpriteMask>();
    ASSERT_NE(window, nullptr);
    const auto* full = cloud->findChild("Picture/Full")->getComponent<rt::SpriteRenderer>();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mask.get(), window);
    // Measured at rest: the idle float moves and turns the whole picture, window and all.
    rt::Object& art = *cloud->findChild("Picture");
    art.setLocalPosition({});
    art.setLocalRotation({});
    EXPECT_NEAR(window->worldBounds().max.y, window->worldBounds().min.y, 1e-4) << "empty at first";
    growing->incrementalMask->setLocalScale({1, growing->finalScale, 1});
    // The cloud is painted from 26 to 170 of its 200 viewBox units down, and across all 300.
    const rt::Vec3 centre = art.position();
    const rt::Bounds2D filled = window->worldBounds();
    EXPECT_LE(filled.min.y, centre.y + (100 - 170) / 100.0f) << "the water reaches the cloud's bottom";
    EXPECT_GE(filled.max.y, centre.y + (100 - 26) / 100.0f) << "and its top";
    const rt::Bounds2D picture = full->worldBounds();
    EXPECT_LE(filled.min.x, picture.min.x + 0.01f);
    EXPECT_GE(filled.max.x, picture.max.x - 0.01f);
    auto* animator = cloud->getComponent<rt::Animator>();
    ASSERT_NE(animator, nullptr);
    log.clear();
    animator->setTrigger("click");
    runtime().step();
    EXPECT_EQ(animator->currentState().name, "Raining");
    for (const auto& line : log.lines()) {
        if (line.text.find("AudioController") == std::string::npos) {  // no first scene to play the rain's sound
            EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
        }
    }
    EXPECT_TRUE(log.contains("Sound \"Effects/rain\" asked for by \"WorldView/Main/RainCloud\""));
}

}  // namespace
