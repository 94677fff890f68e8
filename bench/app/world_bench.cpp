#include <benchmark/benchmark.h>

#include <filesystem>

#include "audio/audio_manager.h"
#include "bench/app/world_session.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/app_services.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "localisation/text_settings.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/renderer.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_drawing.h"

namespace {

// Loading a world's scene and making it live (its objects created and enabled,
// their first frame run).
void BM_LoadWorldScene(benchmark::State& state, const char* scene)
{
    WorldSession session;
    for (auto _ : state) {
        session.runtime.loadScene(scene);
        session.runtime.step();
        state.PauseTiming();
        session.runtime.unloadScene(scene);
        session.runtime.step();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_LoadWorldScene, earth, "earth")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWorldScene, plants, "plants")->Unit(benchmark::kMillisecond);

// One frame of a world, update and draw, headless at 1920 x 1080.
void BM_WorldFrame(benchmark::State& state, const char* scene)
{
    WorldSession session;
    auto renderer = rt::Renderer::createHeadless(session.runtime, {.frames = rt::FrameDriving::OnRequest});
    rt::ui::addCanvasOverlay(*renderer);
    session.runtime.loadScene(scene);
    session.runtime.run(4);  // past the pins popping in
    // The pictures' rasters are made in the first frame drawn: each session's runtime starts with empty caches.
    renderer->renderFrame();
    for (auto _ : state) {
        session.runtime.step();
        renderer->renderFrame();
    }
}
BENCHMARK_CAPTURE(BM_WorldFrame, earth, "earth")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, plants, "plants")->Unit(benchmark::kMillisecond);

}  // namespace
