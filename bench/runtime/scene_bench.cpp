#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/objects/event.h"
#include "runtime/objects/scene.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

struct BenchMover : rt::Component {
    float speed = 0;
    rt::Vec2 direction;
    std::string label;
    void stop() { speed = 0; }
};

struct BenchLink : rt::Component {
    rt::Ref<rt::Object> target;
    std::vector<rt::Vec2> points;
    rt::Event onDone;
};

void registerBenchTypes()
{
    rt::TypeBuilder<BenchMover>("BenchMover")
        .field("speed", &BenchMover::speed)
        .field("direction", &BenchMover::direction)
        .field("label", &BenchMover::label)
        .method("Stop", &BenchMover::stop);
    rt::TypeBuilder<BenchLink>("BenchLink")
        .field("target", &BenchLink::target)
        .field("points", &BenchLink::points)
        .field("onDone", &BenchLink::onDone);
}

// One object element with a transform, a mover and, on every second object, a
// link to the file's first object with a list and an event call.
void writeObject(std::string& xml, int& next, int depth, const std::vector<int>& fanOut)
{
    const int n = next++;
    const std::string id = "o" + std::to_string(n);
    xml += "<object name=\"" + id + "\" id=\"" + id + "\" position=\"" + std::to_string(n % 17) + " " +
           std::to_string(n % 5) + " 0\" rotation=\"0 0 " + std::to_string(n % 90) + "\" scale=\"1 1 1\">\n";
    xml += "  <component type=\"BenchMover\" speed=\"1.5\" direction=\"1 0\" label=\"" + id + "\"/>\n";
    if (n % 2 == 0) {
        xml +=
            "  <component type=\"BenchLink\" target=\"#o0\">\n"
            "    <field name=\"points\"><item>0 0</item><item>1 1</item><item>2 0</item></field>\n"
            "    <field name=\"onDone\"><call target=\"#o0\" method=\"Stop\"/></field>\n"
            "  </component>\n";
    }
    if (depth < int(fanOut.size()))
        for (int i = 0; i < fanOut[std::size_t(depth)]; ++i) writeObject(xml, next, depth + 1, fanOut);
    xml += "</object>\n";
}

// A resources root in the temporary folder holding a 500-object scene (20 roots,
// three levels), the same 500 objects as 20 instances of a 25-object template
// (each instance with its own name, transform and root label), and a 100-object
// template (one root, three levels).
class BenchContent {
public:
    BenchContent()
    {
        root_ = std::filesystem::temp_directory_path() /
                ("orbilo_scene_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Prefabs");

        std::string scene = "<scene>\n";
        int next = 0;
        for (int i = 0; i < 20; ++i) writeObject(scene, next, 1, {0, 4, 5});
        write("Scenes/bench.xml", scene + "</scene>\n");

        std::string item = "<template>\n";
        next = 0;
        writeObject(item, next, 1, {0, 4, 5});
        write("Prefabs/bench_item.xml", item + "</template>\n");
        std::string instances = "<scene>\n";
        for (int n = 0; n < 500; n += 25) {
            const std::string id = "o" + std::to_string(n);
            instances += "<instance template=\"Prefabs/bench_item\" name=\"" + id + "\" id=\"" + id + "\" position=\"" +
                         std::to_string(n % 17) + " " + std::to_string(n % 5) + " 0\" rotation=\"0 0 " +
                         std::to_string(n % 90) + "\" scale=\"1 1 1\">\n";
            instances += "  <override component=\"BenchMover\" label=\"" + id + "\"/>\n</instance>\n";
        }
        write("Scenes/bench_instances.xml", instances + "</scene>\n");

        std::string tmpl = "<template>\n";
        next = 0;
        writeObject(tmpl, next, 0, {9, 10});
        write("Prefabs/bench.xml", tmpl + "</template>\n");
    }
    ~BenchContent() { std::filesystem::remove_all(root_); }

    std::string root() const { return root_.string(); }

private:
    void write(const char* path, const std::string& text) { std::ofstream(root_ / path, std::ios::binary) << text; }
    std::filesystem::path root_;
};

rt::RuntimeSettings settingsFor(const BenchContent& content)
{
    rt::RuntimeSettings settings;
    settings.resourcesRoot = content.root();
    return settings;
}

int objectsBelow(const rt::Object& object)
{
    int count = 1;
    for (int i = 0; i < object.childCount(); ++i) count += objectsBelow(*object.child(i));
    return count;
}

// Reading, parsing and building a scene file, and freeing the scene again.
void loadSceneRepeatedly(benchmark::State& state, const char* path)
{
    registerBenchTypes();
    BenchContent content;
    rt::Runtime runtime(settingsFor(content));
    {
        rt::Scene scene("bench");
        int objects = 0;
        runtime.resources().loadScene(path, scene);
        for (int i = 0; i < scene.rootCount(); ++i) objects += objectsBelow(*scene.root(i));
        if (objects != state.range(0)) {
            state.SkipWithError("the scene does not hold the objects it should");
            return;
        }
    }
    for (auto _ : state) {
        rt::Scene scene("bench");
        bool loaded = runtime.resources().loadScene(path, scene);
        if (!loaded || scene.rootCount() != 20) state.SkipWithError("the scene did not load");
        benchmark::DoNotOptimize(scene.root(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SceneLoad(benchmark::State& state) { loadSceneRepeatedly(state, "Scenes/bench"); }
BENCHMARK(BM_SceneLoad)->Arg(500)->Unit(benchmark::kMillisecond);

// The same objects placed as instances: the template is read on the first load
// and copied from the cache after that.
void BM_SceneLoadInstances(benchmark::State& state) { loadSceneRepeatedly(state, "Scenes/bench_instances"); }
BENCHMARK(BM_SceneLoadInstances)->Arg(500)->Unit(benchmark::kMillisecond);

// A live copy of a cached template (created and enabled), then its destruction
// at the end of one frame, so memory stays flat.
void BM_Instantiate(benchmark::State& state)
{
    registerBenchTypes();
    BenchContent content;
    rt::Runtime runtime(settingsFor(content));
    const rt::Object* tmpl = runtime.resources().loadTemplate("Prefabs/bench");
    if (!tmpl) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        rt::Object& copy = *runtime.instantiate(*tmpl);
        runtime.destroy(copy);
        runtime.step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Instantiate)->Arg(100)->Unit(benchmark::kMicrosecond);

// Unloading a scene of N sprites, each leaving the renderer's list of drawables.
void BM_SceneUnload(benchmark::State& state)
{
    rt::Runtime runtime{rt::RuntimeSettings{}};
    const int sprites = int(state.range(0));
    runtime.registerScene("sprites", [sprites](rt::Scene& s) {
        rt::Object& root = s.createObject("root");
        for (int i = 0; i < sprites; ++i) root.createChild("sprite").addComponent<rt::SpriteRenderer>();
        return true;
    });
    for (auto _ : state) {
        state.PauseTiming();
        runtime.loadScene("sprites");
        runtime.step();
        state.ResumeTiming();
        runtime.unloadScene("sprites");
        runtime.step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneUnload)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
