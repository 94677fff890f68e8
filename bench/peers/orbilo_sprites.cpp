// The peer benchmarks' sprites workload (../shared/peers/README.md) on our
// runtime, to time beside them (tools/compare-sprites):
//
//   orbilo_sprites [--mode headless|window] [--assets DIR] [--shot FILE.png] sprites N [FRAMES]
//
// N objects, each with a SpriteRenderer of the peers' 32 x 32 picture and a
// component that moves it (wrapping at the edges) and turns it every frame, as
// the peers do, from the same seeded generator. A frame is Runtime::step, then
// the renderer's frame (and the window's present), FRAMES times (default 600).
// --mode headless  the renderer's own frame in memory (SDL's software renderer)
// --mode window    a 1920 x 1080 window without vsync, presented every frame
// --assets DIR     the folder holding sprite.png (default: the peers' assets)
// --shot FILE.png  the last frame as a picture, to set beside the peers' --shot
// Prints one line "peer=orbilo ..." in the peers' format; the log goes to stderr.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/peers/peer_screen.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"

#ifndef PEER_ASSETS
#define PEER_ASSETS "../shared/peers/assets"
#endif

namespace {

namespace fs = std::filesystem;

constexpr peers::PeerScreen kScreen;
constexpr rt::Color kClearColor{51 / 255.0f, 102 / 255.0f, 204 / 255.0f, 1};  // the peers' 51, 102, 204

struct Options {
    std::string mode = "headless";
    std::string assets = PEER_ASSETS;
    std::string shot;
    long count = 0;
    int frames = 600;
};

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "orbilo_sprites: %s\n", what.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) die("missing value for " + a);
            return argv[++i];
        };
        if (a == "--mode")
            o.mode = value();
        else if (a == "--assets")
            o.assets = value();
        else if (a == "--shot")
            o.shot = value();
        else if (a.rfind("--", 0) == 0)
            die("unknown option " + a);
        else
            positional.push_back(a);
    }
    if (positional.empty() || positional[0] != "sprites") die("the only workload is: sprites N [FRAMES]");
    if (o.mode != "headless" && o.mode != "window") die("unknown mode " + o.mode);
    if (positional.size() > 1) o.count = std::strtol(positional[1].c_str(), nullptr, 10);
    if (positional.size() > 2) o.frames = int(std::strtol(positional[2].c_str(), nullptr, 10));
    if (o.frames < 1) o.frames = 1;
    return o;
}

double nowMs()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(clock::now().time_since_epoch()).count();
}

// The peers' generator, so the scenes match.
struct Lcg {
    std::uint32_t s = 12345u;
    double next()
    {
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / 16777216.0;
    }
};

// The peers' sprite state, kept in their units (float pixels, degrees
// clockwise) so the checksum matches theirs to the last bit; the object's
// transform follows it.
class PeerMover : public rt::Component {
public:
    float x = 0, y = 0, vx = 0, vy = 0;  // pixels, pixels a frame
    float angle = 0, spin = 0;           // degrees clockwise, degrees a frame

    void onUpdate() override
    {
        const auto width = float(kScreen.width), height = float(kScreen.height);
        x += vx;
        y += vy;
        if (x < 0)
            x += width;
        else if (x >= width)
            x -= width;
        if (y < 0)
            y += height;
        else if (y >= height)
            y -= height;
        angle += spin;
        place();
    }

    void place()
    {
        object().setPosition(kScreen.toWorld(x, y));
        object().setLocalEulerAngles({0, 0, peers::PeerScreen::toZRotation(angle)});
    }
};

// A resources folder of its own with Images/sprite.png, so the picture comes
// through the runtime's picture loader.
struct ResourcesFolder {
    fs::path root = fs::temp_directory_path() / ("orbilo-sprites-" + std::to_string(::getpid()));

    explicit ResourcesFolder(const fs::path& assets)
    {
        std::error_code error;
        fs::create_directories(root / "Images", error);
        fs::copy_file(assets / "sprite.png", root / "Images/sprite.png", fs::copy_options::overwrite_existing, error);
        if (error) die("cannot copy " + (assets / "sprite.png").string() + ": " + error.message());
    }
    ~ResourcesFolder()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    ResourcesFolder(const ResourcesFolder&) = delete;
    ResourcesFolder& operator=(const ResourcesFolder&) = delete;
};

std::vector<PeerMover*> makeSprites(rt::Runtime& runtime, long count)
{
    const rt::PictureRef picture = rt::pictures::load("Images/sprite");
    if (!picture) die("no picture Images/sprite");
    Lcg rng;
    std::vector<PeerMover*> movers;
    movers.reserve(std::size_t(count));
    for (long i = 0; i < count; ++i) {
        rt::Object& o = runtime.createObject("sprite");
        o.addComponent<rt::SpriteRenderer>().picture = picture;
        auto& m = o.addComponent<PeerMover>();
        // The peers' order of draws from the generator.
        m.x = float(rng.next() * kScreen.width);
        m.y = float(rng.next() * kScreen.height);
        m.vx = float(rng.next() * 4.0 - 2.0);
        m.vy = float(rng.next() * 4.0 - 2.0);
        m.angle = float(rng.next() * 360.0);
        m.spin = float(rng.next() * 4.0 - 2.0);
        m.place();
        movers.push_back(&m);
    }
    return movers;
}

std::string deviceName(SDL_Renderer* device)
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device, &info);
    return info.name;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options o = parse(argc, argv);
    rt::log::setSink([](rt::LogLevel level, std::string_view text) {
        std::fprintf(stderr, "[%s] %.*s\n", std::string(rt::levelName(level)).c_str(), int(text.size()), text.data());
    });

    const ResourcesFolder resources(o.assets);
    rt::Runtime runtime(
        {.screenWidth = kScreen.width, .screenHeight = kScreen.height, .resourcesRoot = resources.root.string()});
    rt::Object& eye = runtime.createObject("camera");
    eye.setTag("MainCamera");
    eye.setPosition({0, 0, -10});
    eye.addComponent<rt::Camera>().orthographicSize = kScreen.orthographicSize();
    const std::vector<PeerMover*> movers = makeSprites(runtime, o.count);

    const rt::RendererSettings drawing{.clearColor = kClearColor, .frames = rt::FrameDriving::OnRequest};
    std::unique_ptr<rt::SdlWindow> window;
    std::unique_ptr<rt::Renderer> renderer;
    std::string rendererName = "software";
    if (o.mode == "window") {
        window = rt::SdlWindow::open({.title = "orbilo_sprites",
                                      .mode = rt::WindowMode::Windowed,
                                      .width = kScreen.width,
                                      .height = kScreen.height,
                                      .screenWidth = kScreen.width,
                                      .screenHeight = kScreen.height,
                                      .vsync = false});
        if (!window) die("no window");
        renderer = std::make_unique<rt::Renderer>(runtime, window->device(), drawing);
        rendererName = deviceName(window->device());
    } else {
        renderer = rt::Renderer::createHeadless(runtime, drawing);
        if (!renderer) die("no headless renderer");
    }

    const double start = nowMs();
    double firstFrameMs = 0;
    int frame = 0;
    for (; frame < o.frames; ++frame) {
        if (window) {
            window->pumpEvents(runtime.input());
            if (window->closeRequested()) break;
        }
        runtime.step();
        renderer->renderFrame();
        if (!o.shot.empty() && frame == o.frames - 1 && !renderer->saveScreenshot(o.shot))
            die("cannot write " + o.shot);
        if (window) window->present();
        if (frame == 0) firstFrameMs = nowMs() - start;
    }
    const double loopMs = nowMs() - start;

    double checksum = 0;
    for (const PeerMover* m : movers) checksum += m->x;
    std::printf(
        "peer=orbilo workload=sprites mode=%s renderer=%s n=%ld frames=%d first_frame_ms=%.1f "
        "loop_ms=%.1f ms_per_frame=%.3f checksum=%.1f\n",
        o.mode.c_str(), rendererName.c_str(), o.count, frame, firstFrameMs, loopMs, frame ? loopMs / frame : 0.0,
        checksum);
    return 0;
}
