#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/renderer.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_drawing.h"

namespace {

// The app from its first scene to the home map at rest, drawn headless at
// 1920 x 1080 on request.
struct HomeAtRest {
    rt::LogCapture quiet;
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::Renderer> renderer;

    HomeAtRest()
    {
        rt::RuntimeSettings s;
        s.resourcesRoot = ORBILO_RESOURCES;
        s.dataFolder = (std::filesystem::temp_directory_path() / "orbilo-bench").string();
        runtime = std::make_unique<rt::Runtime>(s);
        ResetAppServices();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::installSceneSource(*runtime);
        runtime->storedSettings().setString("language", "en");
        runtime->loadFirstScene("main");
        renderer = rt::Renderer::createHeadless(*runtime, {.frames = rt::FrameDriving::OnRequest});
        rt::ui::addCanvasOverlay(*renderer);
        runtime->run(10);  // past the intro
        renderer->renderFrame();
    }

    void touchEarthButton()
    {
        rt::Object* button = runtime->findObject("Button_earth")->findChild("Touch");
        const rt::Vec3 at = rt::Camera::main()->worldToScreen(button->position());
        runtime->input().queue(rt::InputEvent::touchDown(0, {at.x, at.y}));
        runtime->input().queue(rt::InputEvent::touchUp(0, {at.x, at.y}));
    }
};

// The camera flying from the home into the earth world, which loads behind
// the loading screen, and out again to the world's rest view: 6 s, every
// frame updated and drawn; the time is the whole flight's. Counters: the worst
// frame, the rasters made and the most raster and texture memory held at once.
void BM_Flight(benchmark::State& state)
{
    constexpr int kFrames = 360;
    double rasters = 0, rasterPeak = 0, texturePeak = 0, worstMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<HomeAtRest>();
        session->touchEarthButton();
        const std::uint64_t made = rt::pictures::rastersMade();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            session->runtime->step();
            session->renderer->renderFrame();
            worstMs = std::max(
                worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            rasterPeak = std::max(rasterPeak, double(rt::pictures::rasterBytes()));
            texturePeak = std::max(texturePeak, double(session->renderer->textureBytes()));
        }
        state.PauseTiming();
        rasters += double(rt::pictures::rastersMade() - made);
        session.reset();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["frames"] = double(kFrames);
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["rasters_made"] = rasters / runs;
    state.counters["raster_MiB_peak"] = rasterPeak / double(1 << 20);
    state.counters["texture_MiB_peak"] = texturePeak / double(1 << 20);
}
BENCHMARK(BM_Flight)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
