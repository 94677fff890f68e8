#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "audio/audio_manager.h"
#include "bench/app/world_session.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/app_services.h"
#include "core/messages.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "localisation/text_settings.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_callback.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/renderer.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"
#include "runtime/ui/ui_drawing.h"
#include "worlds/common/personalized_animation.h"

namespace {

// A renderer drawing `scene` with its interface, the scene loaded and past
// its pins popping in: where every frame benchmark of a world starts.
std::unique_ptr<rt::Renderer> showScene(WorldSession& session, const char* scene)
{
    auto renderer = rt::Renderer::createHeadless(session.runtime, {.frames = rt::FrameDriving::OnRequest});
    rt::ui::addCanvasOverlay(*renderer);
    session.runtime.loadScene(scene);
    session.runtime.run(4);  // past the pins popping in
    return renderer;
}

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
BENCHMARK_CAPTURE(BM_LoadWorldScene, energy, "energy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWorldScene, earthquake, "earthquake")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadWorldScene, volcanos, "volcanos")->Unit(benchmark::kMillisecond);

// One frame of a world, update and draw, headless at 1920 x 1080.
void BM_WorldFrame(benchmark::State& state, const char* scene)
{
    WorldSession session;
    auto renderer = showScene(session, scene);
    // The pictures' rasters are made in the first frame drawn: each session's runtime starts with empty caches.
    renderer->renderFrame();
    for (auto _ : state) {
        session.runtime.step();
        renderer->renderFrame();
    }
}
BENCHMARK_CAPTURE(BM_WorldFrame, earth, "earth")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, plants, "plants")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, energy, "energy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, earthquake, "earthquake")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, volcanos, "volcanos")->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the water-cycle world

// Loading the water-cycle scene and making it live, as BM_LoadWorldScene/earth.
void BM_LoadWaterScene(benchmark::State& state)
{
    WorldSession session;
    for (auto _ : state) {
        session.runtime.loadScene("watercycle");
        session.runtime.step();
        state.PauseTiming();
        session.runtime.unloadScene("watercycle");
        session.runtime.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadWaterScene)->Name("BM_LoadWorldScene/water")->Unit(benchmark::kMillisecond);

// One frame of the water-cycle world at 1920 x 1080; `played` first plays the whole cycle
// through (the states that unlock it reported as the scene's animations report them), so
// that every stage moves and every label shows.
void BM_WaterFrame(benchmark::State& state, bool played)
{
    WorldSession session;
    auto renderer = showScene(session, "watercycle");
    if (played) {
        auto report = [&](const char* message, const char* stateName) {
            session.runtime.messages().send({.name = message, .data = rt::StateInfo{.name = stateName}});
            session.runtime.run(0.5);
        };
        report(Messages::OnStateEnter, "SolIdle");
        for (const char* stateName : {"RajosSol", "Show", "ShowRain", "snow", "rain"})
            report(Messages::OnStateExit, stateName);
        session.runtime.run(4);  // the river has filled, the labels have popped in
    }
    renderer->renderFrame();
    for (auto _ : state) {
        session.runtime.step();
        renderer->renderFrame();
    }
}
BENCHMARK_CAPTURE(BM_WaterFrame, rest, false)->Name("BM_WorldFrame/water")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WaterFrame, played, true)->Name("BM_WorldFrame/water_played")->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the volcano world

// One frame of the volcano world while it erupts, at 1920 x 1080: the lava grows down the
// sides and the ash cloud grows, so their pictures are drawn at a new size on most frames.
// Whenever the volcano is back at rest, the volcano is touched again (untimed).
void BM_VolcanoEruptingFrame(benchmark::State& state)
{
    WorldSession session;
    auto renderer = showScene(session, "volcanos");
    rt::Object* volcano = session.runtime.findObject("WorldView/Volcano");
    rt::Object* touch = session.runtime.findObject("WorldView/Volcano/Mountain/Touch");
    if (!volcano || !touch) {
        state.SkipWithError("the volcano world has no WorldView/Volcano/Mountain/Touch");
        return;
    }
    auto* machine = volcano->getComponent<rt::Animator>();
    auto* animation = touch->getComponent<PersonalizedAnimation>();
    renderer->renderFrame();
    for (auto _ : state) {
        if (const rt::StateInfo now = machine->currentState(); !now.isName("Rumble") && !now.isName("Erupt")) {
            state.PauseTiming();
            animation->StartAnimation();
            session.runtime.run(1.6);  // past the rumble
            state.ResumeTiming();
        }
        session.runtime.step();
        renderer->renderFrame();
    }
}
BENCHMARK(BM_VolcanoEruptingFrame)->Name("BM_WorldFrame/volcanos_erupting")->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the earthquake world

// One frame of the earthquake world at 1920 x 1080 while the ground shakes: the ground is
// touched again on every frame, which starts a new quake each time its lock lets it, so
// the frames run through quakes (the waves at their largest) and the settling after them.
void BM_QuakeFrame(benchmark::State& state)
{
    WorldSession session;
    auto renderer = showScene(session, "earthquake");
    rt::Object* ground = session.runtime.findObject("WorldView/Quakes/Ground");
    auto* touch = ground ? ground->getComponent<PersonalizedAnimation>() : nullptr;
    if (!touch) {
        state.SkipWithError("no touchable ground in the earthquake scene");
        return;
    }
    touch->StartAnimation();
    session.runtime.run(1);
    renderer->renderFrame();
    for (auto _ : state) {
        touch->StartAnimation();
        session.runtime.step();
        renderer->renderFrame();
    }
}
BENCHMARK(BM_QuakeFrame)->Name("BM_WorldFrame/earthquake_quake")->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the energy world

// One frame of the energy world at the height of its sequence: the sun up, its beam on the
// panels and the house lit, the lake full and letting its water through, the turbine turning
// in the wind and the town lit (the parts touched in order, as a child would).
void BM_EnergyFramePlayed(benchmark::State& state)
{
    WorldSession session;
    auto renderer = showScene(session, "energy");
    auto touch = [&](const char* path) {
        if (rt::Object* part = session.runtime.findObject(path))
            if (auto* animation = part->getComponent<PersonalizedAnimation>()) animation->StartAnimation();
    };
    touch("WorldView/Energy/Sun/Touch");
    session.runtime.run(3.5);  // the sunrise
    touch("WorldView/Energy/Sunlight");
    session.runtime.run(4.5);  // the panels call the cloud
    touch("WorldView/Energy/Cloud/Touch");
    session.runtime.run(1.8);
    touch("WorldView/Energy/Sunlight");
    session.runtime.run(3.4);  // the wall is full, the turbine turns
    renderer->renderFrame();
    for (auto _ : state) {
        session.runtime.step();
        renderer->renderFrame();
    }
}
BENCHMARK(BM_EnergyFramePlayed)->Name("BM_WorldFrame/energy_played")->Unit(benchmark::kMillisecond);

}  // namespace
