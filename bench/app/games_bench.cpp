#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "app/frame_trace.h"
#include "bench/app/world_session.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/app_manager.h"
#include "core/app_services.h"
#include "core/world.h"
#include "games/framework/draggable_game.h"
#include "games/framework/games_controller.h"
#include "games/framework/games_hud_manager.h"
#include "games/orbit/draggable_earth_orbit.h"
#include "games/seismograph/sismograph_game.h"
#include "runtime/backends/process_memory.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/line_renderer.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/renderer.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_drawing.h"

namespace {

constexpr const char* kEarthGames[] = {"earth_puzzle", "earth_picture_puzzle", "earth_ocean_puzzle",
                                       "earth_sky_puzzle"};

// A world (the earth unless said) live and drawn headless at 1920 x 1080, as
// the app runs it, with its games controller at hand.
struct GamesSession {
    WorldSession world;
    rt::Runtime& runtime = world.runtime;
    std::unique_ptr<rt::Renderer> renderer;
    GamesController* controller = nullptr;

    explicit GamesSession(const char* worldName = "earth", const char* scene = "earth")
    {
        WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName(worldName));
        renderer = rt::Renderer::createHeadless(runtime, {.frames = rt::FrameDriving::OnRequest});
        rt::ui::addCanvasOverlay(*renderer);
        runtime.loadScene(scene);
        runtime.run(4);  // past the pins popping in
        renderer->renderFrame();
        controller = GamesController::Instance();
    }

    void frame()
    {
        runtime.step();
        renderer->renderFrame();
    }
    // Shown at once, without the 2 s of the instructions pop-up before it.
    void open(const std::string& game)
    {
        controller->OpenGame(game);
        controller->ShowGame();
    }
    // As the game-over screen closes it: at once, the world given back, and
    // what only the game held released at the end of the frame.
    void close()
    {
        controller->CloseGame(true);
        frame();
        AppManager::globalState = GlobalState::None;
    }
    DraggableGame* game() const
    {
        rt::Object* o = controller->activeGame.get();
        return o ? o->getComponent<DraggableGame>() : nullptr;
    }
};

// From OpenGame to the first frame drawn with the game shown, as the earth
// world opens its games: the child touches the game's item in the games menu,
// the item pulses for 0.6 s while the game's and the HUD's pictures are made
// on the raster thread (PrepareGame, as the menu asks), and then the game
// opens (its template, its instances, its activation and the frame). The
// frames of the pulse run untimed at the screen's pace, 1/60 s each, so that
// the raster thread has the time it has in the app (here on the same core);
// the slowest of them is reported, so that work moved there would show.
// Between rounds, untimed, the game is closed and its pictures given back.
void BM_OpenGame(benchmark::State& state, const char* name)
{
    constexpr int kPulseFrames = 36;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    GamesSession session;
    rt::pictures::setBackgroundRasters(true);
    double slowestPulseFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.controller->PrepareGame(name);
        for (int i = 0; i < kPulseFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            session.frame();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            slowestPulseFrame = std::max(slowestPulseFrame, took.count());
            std::this_thread::sleep_until(start + kFrame);
        }
        state.ResumeTiming();
        session.open(name);
        session.frame();
        state.PauseTiming();
        if (!session.game()) state.SkipWithError("the game did not open");
        while (rt::pictures::backgroundRastersPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        session.frame();
        session.close();
        session.frame();
        state.ResumeTiming();
    }
    rt::pictures::setBackgroundRasters(false);
    state.counters["slowest_pulse_frame_ms"] = slowestPulseFrame;
}

// The same open headless without the pulse before it (a script or a game
// button that opens at once): the rasters the previous close gave back are
// made at once, in the frame that shows the game.
void BM_OpenGameAtOnce(benchmark::State& state, const char* name)
{
    GamesSession session;
    for (auto _ : state) {
        session.open(name);
        session.frame();
        state.PauseTiming();
        if (!session.game()) state.SkipWithError("the game did not open");
        session.close();
        session.frame();
        state.ResumeTiming();
    }
}

// The same as a window runs it: the rasters are made on the background raster
// thread (during the instructions, in the app), so the frame that shows the
// game costs only the template, the instances and the drawing of what is ready.
// Between rounds, untimed, the rasters are waited for.
void BM_OpenGameInAWindow(benchmark::State& state, const char* name)
{
    GamesSession session;
    rt::pictures::setBackgroundRasters(true);
    for (auto _ : state) {
        session.open(name);
        session.frame();
        state.PauseTiming();
        if (!session.game()) state.SkipWithError("the game did not open");
        while (rt::pictures::backgroundRastersPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        session.frame();
        session.close();
        session.frame();
        state.ResumeTiming();
    }
    rt::pictures::setBackgroundRasters(false);
}

// One frame, update and draw, while the offered piece is dragged across the
// screen by one finger.
void BM_GameFrame(benchmark::State& state, const char* name, const char* world = "earth", const char* scene = "earth")
{
    GamesSession session(world, scene);
    session.open(name);
    if (auto* hud = session.controller->gamesHUD->getComponent<GamesHUDManager>()) hud->CloseInstructions();
    for (int i = 0; i < 3 * 60; ++i) session.frame();  // faded in
    for (int i = 0; i < 4 * 60 && (!session.game() || !session.game()->offeredPiece()); ++i) session.frame();
    for (int i = 0; i < 40; ++i) session.frame();  // the piece has come in
    DraggableGame* game = session.game();
    rt::Object* piece = game ? game->offeredPiece() : nullptr;
    if (!piece) {
        state.SkipWithError("no piece was offered");
        return;
    }
    const rt::Camera& camera = *rt::Camera::main();
    const rt::Vec3 start = camera.worldToScreen(piece->position());
    rt::Input& input = session.runtime.input();
    input.queue(rt::InputEvent::touchDown(0, {start.x, start.y}));
    session.frame();
    float t = 0;
    for (auto _ : state) {
        t += 1;
        input.queue(rt::InputEvent::touchMove(
            0, {start.x - 300 + 200 * std::sin(t * 0.1f), start.y + 100 * std::cos(t * 0.13f)}));
        session.frame();
    }
    if (!game->dragging) state.SkipWithError("the piece was not dragged");
}

// One frame, update and draw, while a finger drags from an item of a game that
// is not a puzzle (a line being drawn, a copy following the finger) across the screen.
void BM_GameFrameFrom(benchmark::State& state, const char* name, const char* item, const char* world = "earth",
                      const char* scene = "earth")
{
    GamesSession session(world, scene);
    session.open(name);
    if (auto* hud = session.controller->gamesHUD->getComponent<GamesHUDManager>()) hud->CloseInstructions();
    for (int i = 0; i < 3 * 60; ++i) session.frame();  // faded in, the items shuffled
    rt::Object* game = session.controller->activeGame.get();
    rt::Object* from = game ? game->findChild(item) : nullptr;
    if (!from) {
        state.SkipWithError("the game or its item is missing");
        return;
    }
    const rt::Vec3 p = from->getComponent<rt::RectTransform>() ? from->position()
                                                               : rt::Camera::main()->worldToScreen(from->position());
    const rt::Vec2 start{p.x, p.y};
    rt::Input& input = session.runtime.input();
    input.queue(rt::InputEvent::touchDown(0, start));
    session.frame();
    float t = 0;
    for (auto _ : state) {
        t += 1;
        input.queue(rt::InputEvent::touchMove(
            0, {start.x + 300 + 200 * std::sin(t * 0.1f), start.y + 150 + 100 * std::cos(t * 0.13f)}));
        session.frame();
    }
}

// One frame while the orbit game's Earth is dragged round its orbit by one
// finger, a turn every 4 s: the orbit's fill changes every frame, so its
// picture is cut anew each frame. Before the end (a whole turn) the finger
// jumps back to the start every 3 s, and the orbit starts again.
void BM_OrbitFrame(benchmark::State& state)
{
    GamesSession session;
    session.open("earth_orbit");
    if (auto* hud = session.controller->gamesHUD->getComponent<GamesHUDManager>()) hud->CloseInstructions();
    for (int i = 0; i < 3 * 60; ++i) session.frame();  // faded in
    rt::Object* root = session.controller->activeGame.get();
    rt::Object* earth = root ? root->findChild("Earth") : nullptr;
    auto* orbit = earth ? earth->getComponent<DraggableEarthOrbit>() : nullptr;
    if (!orbit) {
        state.SkipWithError("no Earth to drag");
        return;
    }
    const std::vector<rt::Vec3> way = orbit->dragPath(0.75f, 180);
    const rt::Camera& camera = *rt::Camera::main();
    auto screen = [&](std::size_t i) {
        const rt::Vec3 s = camera.worldToScreen(way[i % way.size()]);
        return rt::Vec2{s.x, s.y};
    };
    rt::Input& input = session.runtime.input();
    input.queue(rt::InputEvent::touchDown(0, screen(0)));
    session.frame();
    std::size_t step = 0;
    for (auto _ : state) {
        // Back at the start, the orbit starts again too, so that every frame fills.
        if (++step % way.size() == 0) orbit->lastCorrectedAngle = 0;
        input.queue(rt::InputEvent::touchMove(0, screen(step)));
        session.frame();
    }
    if (!orbit->dragging) state.SkipWithError("the Earth was not dragged");
    if (orbit->gameOver) state.SkipWithError("the game ended");
}

// One frame of the seismograph while a finger swipes fast from side to side:
// the needle swings, the paper runs and the trace is long.
void BM_SismographFrame(benchmark::State& state)
{
    GamesSession session("earthquake", "earthquake");
    session.open("earthquake_seismograph");
    if (auto* hud = session.controller->gamesHUD->getComponent<GamesHUDManager>()) hud->CloseInstructions();
    for (int i = 0; i < 3 * 60; ++i) session.frame();
    rt::Input& input = session.runtime.input();
    input.queue(rt::InputEvent::touchDown(0, {400, 500}));
    session.frame();
    float t = 0;
    auto swipe = [&] {
        t += 1;
        input.queue(rt::InputEvent::touchMove(0, {960 + 700 * std::sin(t * 0.7f), 500}));
        session.frame();
    };
    for (int i = 0; i < 60; ++i) swipe();  // the trace across the paper
    rt::Object* root = session.controller->activeGame.get();
    auto* game = root ? root->getComponent<SismographGame>() : nullptr;
    if (!game || !game->trail || game->trail->points.size() < 20) {
        state.SkipWithError("no seismogram was drawn");
        return;
    }
    for (auto _ : state) swipe();
}

// Opening (from the menu, prepared) and closing every earth game 20 times: the
// resident memory at the end stays within 5 MiB of what it was after the first round.
void BM_GamesMemory(benchmark::State& state)
{
    rt::returnLargeBlocksPromptly();
    for (auto _ : state) {
        GamesSession session;
        auto round = [&session] {
            for (const char* name : kEarthGames) {
                session.controller->PrepareGame(name);  // as the games menu does
                session.open(name);
                for (int i = 0; i < 5; ++i) session.frame();
                session.close();
                session.frame();
            }
            rt::trimHeap();
        };
        round();
        const double afterFirst = residentMebibytes();
        for (int i = 1; i < 20; ++i) round();
        const double afterLast = residentMebibytes();
        state.counters["rss_after_first_MiB"] = afterFirst;
        state.counters["rss_after_20_MiB"] = afterLast;
        state.counters["growth_MiB"] = afterLast - afterFirst;
        if (afterLast - afterFirst > 5) state.SkipWithError("the resident memory grew by more than 5 MiB");
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenGameInAWindow, earth_puzzle, "earth_puzzle")
    ->Name("BM_OpenGameInAWindow/earth_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGameInAWindow, earth_ocean_puzzle, "earth_ocean_puzzle")
    ->Name("BM_OpenGameInAWindow/earth_ocean_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGame, earth_puzzle, "earth_puzzle")
    ->Name("BM_OpenGame/earth_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGame, earth_picture_puzzle, "earth_picture_puzzle")
    ->Name("BM_OpenGame/earth_picture_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGame, earth_ocean_puzzle, "earth_ocean_puzzle")
    ->Name("BM_OpenGame/earth_ocean_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGame, earth_sky_puzzle, "earth_sky_puzzle")
    ->Name("BM_OpenGame/earth_sky_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGameAtOnce, earth_puzzle, "earth_puzzle")
    ->Name("BM_OpenGameAtOnce/earth_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGameAtOnce, earth_picture_puzzle, "earth_picture_puzzle")
    ->Name("BM_OpenGameAtOnce/earth_picture_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGameAtOnce, earth_ocean_puzzle, "earth_ocean_puzzle")
    ->Name("BM_OpenGameAtOnce/earth_ocean_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenGameAtOnce, earth_sky_puzzle, "earth_sky_puzzle")
    ->Name("BM_OpenGameAtOnce/earth_sky_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, earth_puzzle, "earth_puzzle")
    ->Name("BM_GameFrame/earth_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, earth_picture_puzzle, "earth_picture_puzzle")
    ->Name("BM_GameFrame/earth_picture_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, earth_ocean_puzzle, "earth_ocean_puzzle")
    ->Name("BM_GameFrame/earth_ocean_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, earth_sky_puzzle, "earth_sky_puzzle")
    ->Name("BM_GameFrame/earth_sky_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameFrom, earth_connect, "earth_connect", "Items/bee")
    ->Name("BM_GameFrame/earth_connect")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameFrom, earth_energy_baskets, "earth_energy_baskets", "Canvas/Items/fuel")
    ->Name("BM_GameFrame/earth_energy_baskets")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameFrom, earth_fill_gaps, "earth_fill_gaps", "Canvas/Items/land")
    ->Name("BM_GameFrame/earth_fill_gaps")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, plants_puzzle, "plants_puzzle", "plants", "plants")
    ->Name("BM_GameFrame/plants_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameFrom, plants_drag, "plants_drag", "Canvas/Items/root", "plants", "plants")
    ->Name("BM_GameFrame/plants_drag")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, water_puzzle, "water_puzzle", "water", "watercycle")
    ->Name("BM_GameFrame/water_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameFrom, water_fillgaps, "water_fillgaps", "Canvas/Items/collection", "water", "watercycle")
    ->Name("BM_GameFrame/water_fillgaps")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameFrom, energy_drag, "energy_drag", "Canvas/Items/renewable", "energy", "energy")
    ->Name("BM_GameFrame/energy_drag")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameFrom, energy_fillgaps, "energy_fillgaps", "Canvas/Items/house", "energy", "energy")
    ->Name("BM_GameFrame/energy_fillgaps")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, volcanos_puzzle, "volcanos_puzzle", "volcanos", "volcanos")
    ->Name("BM_GameFrame/volcanos_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, earthquake_puzzle, "earthquake_puzzle", "earthquake", "earthquake")
    ->Name("BM_GameFrame/earthquake_puzzle")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrbitFrame)->Name("BM_GameFrame/earth_orbit")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SismographFrame)->Name("BM_GameFrame/earthquake_seismograph")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamesMemory)->Name("BM_GamesMemory/earth")->Iterations(1)->Unit(benchmark::kSecond);
