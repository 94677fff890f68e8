#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/rendering/detail/svg_raster.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"
#include "runtime/ui/text_label.h"

namespace {

namespace fs = std::filesystem;

// Pictures of 160 x 160 pixels at 100 pixels a unit: discs with soft edges and
// a gradient, so every pixel of a sprite is blended.
std::string disc(const char* inner, const char* outer)
{
    return std::string(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "viewBox=\"0 0 160 160\"><defs><radialGradient id=\"g\" cx=\"50%\" cy=\"50%\" r=\"50%\">"
               "<stop offset=\"0%\" stop-color=\"") +
           inner + "\"/><stop offset=\"100%\" stop-color=\"" + outer +
           "\" stop-opacity=\"0.6\"/></radialGradient></defs>"
           "<circle cx=\"80\" cy=\"80\" r=\"78\" fill=\"url(#g)\"/>"
           "<rect x=\"40\" y=\"60\" width=\"80\" height=\"40\" fill=\"#FFFFFF\" fill-opacity=\"0.5\"/></svg>";
}

// A resource folder of its own: the pictures, and a base font chain of system faces.
fs::path makeResources()
{
    const fs::path root = fs::temp_directory_path() / ("orbilo-render-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "Images");
    fs::create_directories(root / "Fonts");
    const char* colours[][2] = {{"#FFD54F", "#E65100"},
                                {"#81D4FA", "#01579B"},
                                {"#A5D6A7", "#1B5E20"},
                                {"#F48FB1", "#880E4F"},
                                {"#CE93D8", "#4A148C"}};
    for (int i = 0; i < 5; ++i)
        std::ofstream(root / "Images" / ("disc" + std::to_string(i) + ".svg")) << disc(colours[i][0], colours[i][1]);
    std::ofstream(root / "Fonts/Base.xml")
        << "<font><face system=\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\"/>"
           "<face system=\"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc\" index=\"2\"/></font>";
    return root;
}

struct Scene {
    fs::path root = makeResources();
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::Renderer> renderer;
    std::vector<rt::Object*> turning;

    explicit Scene(int sprites)
    {
        rt::RuntimeSettings settings;
        settings.resourcesRoot = root.string();
        runtime = std::make_unique<rt::Runtime>(settings);
        rt::Object& eye = runtime->createObject("camera");
        eye.setTag("MainCamera");
        eye.setPosition({0, 0, -10});
        eye.addComponent<rt::Camera>().orthographicSize = 5.4f;  // 100 pixels a unit on 1080 rows
        std::uint32_t seed = 12345;
        auto next = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < sprites; ++i) {
            rt::Object& o = runtime->createObject("sprite");
            o.setPosition({next(-9, 9), next(-5, 5), 0});
            auto& s = o.addComponent<rt::SpriteRenderer>();
            s.picture = rt::pictures::load("Images/disc" + std::to_string(i % 5));
            s.sortingOrder = i;
            if (i % 3 == 0) {
                o.setLocalEulerAngles({0, 0, next(0, 360)});
                turning.push_back(&o);
            }
        }
        rt::RendererSettings options;
        options.frames = rt::FrameDriving::OnRequest;
        options.clearColor = {0.2f, 0.4f, 0.6f, 1};
        renderer = rt::Renderer::createHeadless(*runtime, options);
        const char* texts[] = {"Català",          "English",      "Dansk",       "Español",    "Français",
                               "Português",       "Italiano",     "Deutsch",     "Nederlands", "Suomi",
                               "Norsk",           "ру́сский язы́к", "Svenska",     "Euskera",    "中文",
                               "The Earth turns", "Volcanoes",    "Water cycle", "Plants",     "Energy"};
        std::vector<rt::TextLabel*> labels;
        for (const char* text : texts) {
            auto& label = runtime->createObject("label").addComponent<rt::TextLabel>();
            label.setText(text);
            label.setFontSize(40);
            label.setColor({1, 1, 1, 1});
            labels.push_back(&label);
        }
        renderer->addOverlayDrawer([labels](rt::Renderer& r) {
            for (std::size_t i = 0; i < labels.size(); ++i)
                r.drawText(*labels[i], {float(40 + (i % 4) * 460), float(80 + (i / 4) * 200), 420, 80});
        });
        renderer->renderFrame();  // rasterises the pictures and the texts once
    }

    ~Scene()
    {
        renderer.reset();
        runtime.reset();
        fs::remove_all(root);
    }
};

// A full 1920 x 1080 frame on SDL's software renderer: sprites of 160 pixels,
// a third of them turning, every one blended, then 20 text labels drawn by an
// overlay drawer.
void BM_RenderFrame(benchmark::State& state)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        for (rt::Object* o : scene.turning) o->setLocalEulerAngles({0, 0, o->localEulerAngles().z + 1});
        scene.renderer->renderFrame();
    }
}
BENCHMARK(BM_RenderFrame)->Arg(300)->Unit(benchmark::kMillisecond);

// Reading back that frame and writing it as a PNG file.
void BM_Screenshot(benchmark::State& state)
{
    Scene scene(300);
    const fs::path file = scene.root / "shot.png";
    for (auto _ : state) scene.renderer->saveScreenshot(file);
    state.counters["bytes"] = double(fs::file_size(file));
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The intro's backdrop (a gradient, clouds and stars) rasterised over a full
// 1920 x 1080 screen in this many strips side by side, one thread each: what
// the first frame waits for.
void BM_RasterizeBackdrop(benchmark::State& state)
{
    std::ifstream file(ORBILO_RESOURCES "/Images/intro/background.svg", std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (auto _ : state) benchmark::DoNotOptimize(rt::detail::rasterizeSvg(svg, 1920, 1080, int(state.range(0))));
}
BENCHMARK(BM_RasterizeBackdrop)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
