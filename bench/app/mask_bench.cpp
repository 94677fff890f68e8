#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/app/world_session.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/app_manager.h"
#include "core/app_services.h"
#include "core/world.h"
#include "games/framework/games_controller.h"
#include "games/framework/games_hud_manager.h"
#include "games/reveal/eraser_game.h"
#include "games/reveal/mask_camera.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/render_texture.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_drawing.h"

namespace {

// The scratch-off of the earth eraser alone: its soil over its picture on a
// 1024 x 512 mask, with the game's brush, on a runtime with no renderer.
struct Scratch {
    rt::LogCapture quiet;
    rt::Runtime runtime{WorldSession::settings()};
    rt::Object* game = nullptr;
    MaskCamera* camera = nullptr;

    Scratch()
    {
        ResetAppServices();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::Object& eye = runtime.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setLocalPosition({0, 0, -10});
        eye.addComponent<rt::Camera>().orthographicSize = 7.68f;
        fresh();
    }

    // A new game with an untouched mask (the one before goes).
    void fresh()
    {
        if (game) runtime.destroy(*game);
        game = &runtime.createObject("earth_eraser");
        game->setActive(false);
        game->addComponent<eraserGame>().fadeEffect = false;
        auto& picture = game->createChild("Picture").addComponent<rt::SpriteRenderer>();
        picture.picture = rt::pictures::load("Images/games/earth_eraser/inside");
        picture.size = {16, 8};
        auto& dust = game->createChild("Dust").addComponent<rt::SpriteRenderer>();
        dust.picture = rt::pictures::load("Images/games/earth_eraser/soil");
        dust.size = {16, 8};
        rt::Object& maskEye = game->createChild("MaskCamera");
        maskEye.addComponent<rt::Camera>();
        camera = &maskEye.addComponent<MaskCamera>();
        camera->Dust = &dust;
        camera->mainImage = &picture;
        camera->renderTexture = std::make_shared<rt::RenderTexture>(1024, 512);
        camera->imageSize = {1024, 512};
        camera->gameOverTolerance = 0;  // never finished by the stroke: every lift tests
        camera->EraserMaterial = rt::pictures::load("Images/games/earth_eraser/brush");
        game->setActive(true);
        AppManager::gameInPause = false;
        runtime.step();
    }
};

// A child's scribble over the picture (centred on the screen, 1125 x 562
// pixels), the finger down on a stroke's first frame, moving on the frames
// between and lifting on its last (which runs the completion test).
struct Scribble {
    float xFrequency, yFrequency;  // radians a frame: how fast the finger goes
    int framesPerStroke;           // 2: a tap, down then up
};

// One frame of erasing on the 1024 x 512 mask: stamps of the brush in the mask
// and in the cover, and the test on a lift. Headless, no drawing; a fresh mask
// every 600 frames, out of the timing, so the stroke always lands on soil.
void BM_MaskStroke(benchmark::State& state, Scribble scribble)
{
    Scratch scratch;
    rt::Input& input = scratch.runtime.input();
    std::int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        const float t = float(frame);
        const rt::Vec2 at{960 + 520 * std::sin(t * scribble.xFrequency),
                          540 + 250 * std::sin(t * scribble.yFrequency + 1)};
        const std::int64_t inStroke = frame % scribble.framesPerStroke;
        if (inStroke == 1)
            input.queue(rt::InputEvent::touchDown(0, at));
        else if (inStroke == 0)
            input.queue(rt::InputEvent::touchUp(0, at));
        else
            input.queue(rt::InputEvent::touchMove(0, at));
        scratch.runtime.step();
        if (frame % 600 == 0) {
            state.PauseTiming();
            scratch.fresh();
            state.ResumeTiming();
        }
    }
    if (scratch.camera->gameIsOver()) state.SkipWithError("the stroke finished the mask");
    state.counters["black_left"] = double(scratch.camera->blackPixels());
}

// One frame, update and draw at 1920 x 1080, of the earth eraser opened in the
// earth world while a finger scribbles over the soil.
void BM_EraserGameFrame(benchmark::State& state)
{
    WorldSession session;
    rt::Runtime& runtime = session.runtime;
    auto renderer = rt::Renderer::createHeadless(runtime, {.frames = rt::FrameDriving::OnRequest});
    rt::ui::addCanvasOverlay(*renderer);
    runtime.loadScene("earth");
    runtime.run(4);
    GamesController* controller = GamesController::Instance();
    controller->OpenGame("earth_eraser");
    controller->ShowGame();
    if (auto* hud = controller->gamesHUD->getComponent<GamesHUDManager>()) hud->CloseInstructions();
    const auto frame = [&] {
        runtime.step();
        renderer->renderFrame();
    };
    for (int i = 0; i < 3 * 60; ++i) frame();  // faded in
    rt::Input& input = runtime.input();
    input.queue(rt::InputEvent::touchDown(0, {960, 500}));
    frame();
    float t = 0;
    for (auto _ : state) {
        t += 1;
        input.queue(rt::InputEvent::touchMove(0, {960 + 520 * std::sin(t * 0.031f), 500 + 250 * std::sin(t * 0.047f)}));
        frame();
    }
    rt::Object* game = controller->activeGame.get();
    MaskCamera* camera = game ? game->getComponentInChildren<MaskCamera>() : nullptr;
    if (!camera || camera->blackPixels() == std::int64_t(1024) * 512) state.SkipWithError("the finger rubbed nothing");
}

}  // namespace

// Taps: a stamp a frame, a test every other frame.
BENCHMARK_CAPTURE(BM_MaskStroke, taps, Scribble{0.031f, 0.047f, 2})
    ->Name("BM_MaskStroke")
    ->Unit(benchmark::kMicrosecond);
// Rubbing with the finger down, about 40 pixels a frame: the way between two
// frames is stamped whole, several stamps a frame; a lift every 60 frames.
BENCHMARK_CAPTURE(BM_MaskStroke, rub, Scribble{0.061f, 0.093f, 60})->Name("BM_MaskRub")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EraserGameFrame)->Name("BM_GameFrame/earth_eraser")->Unit(benchmark::kMillisecond);
