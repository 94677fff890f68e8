#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/physics2d/box_collider2d.h"
#include "runtime/physics2d/capsule_collider2d.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

namespace {

constexpr int kLayer = 8;
constexpr int kColumns = 40;

// A world of touchable items as scenes lay them out: groups under turned and
// scaled parents, a third each boxes (turned), circles and capsules, tightly
// packed so about half the points land on something.
void buildItems(rt::Runtime& runtime, int count, bool triggers)
{
    const int groups = 10;
    std::vector<rt::Object*> parents;
    for (int g = 0; g < groups; ++g) {
        rt::Object& parent = runtime.createObject("group");
        parent.setLocalEulerAngles({0, 0, float(g) * 3.0f});
        parent.setLocalScale({1.0f + 0.01f * float(g), 1.0f, 1});
        parents.push_back(&parent);
    }
    for (int i = 0; i < count; ++i) {
        rt::Object& item = parents[std::size_t(i % groups)]->createChild("item");
        item.setLayer(kLayer);
        item.setPosition({float(i % kColumns), float(i / kColumns), 0});
        switch (i % 3) {
        case 0: {
            auto& box = item.addComponent<rt::BoxCollider2D>();
            box.size = {0.8f, 0.5f};
            item.setLocalEulerAngles({0, 0, 30});
            box.isTrigger = triggers && i % 30 == 0;
            break;
        }
        case 1: item.addComponent<rt::CircleCollider2D>().radius = 0.4f; break;
        default: item.addComponent<rt::CapsuleCollider2D>().size = {0.4f, 0.9f}; break;
        }
    }
}

// Deterministic points over the items' area.
std::vector<rt::Vec2> samplePoints(int count)
{
    std::vector<rt::Vec2> points;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    const float rows = float(count / kColumns + 1);
    for (int i = 0; i < 256; ++i) points.push_back({next() * kColumns, next() * rows});
    return points;
}

// One touch: the frontmost collider under a point, among `count` colliders.
void BM_HitTest(benchmark::State& state)
{
    rt::Runtime runtime;
    const int count = int(state.range(0));
    buildItems(runtime, count, false);
    const std::vector<rt::Vec2> points = samplePoints(count);
    const rt::LayerMask mask = 1u << kLayer;
    std::size_t next = 0;
    for (auto _ : state) {
        rt::PointHit hit = runtime.physics().overlapPoint(points[next++ % points.size()], mask);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HitTest)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A touch while the whole world moves: every group shifts before each query,
// so every collider's world transform is composed again.
void BM_HitTestWhileEverythingMoves(benchmark::State& state)
{
    rt::Runtime runtime;
    const int count = int(state.range(0));
    buildItems(runtime, count, false);
    const std::vector<rt::Vec2> points = samplePoints(count);
    const rt::LayerMask mask = 1u << kLayer;
    std::size_t next = 0;
    float shift = 0;
    for (auto _ : state) {
        shift = shift == 0 ? 0.001f : 0;
        for (int g = 0; g < runtime.activeScene().rootCount(); ++g)
            runtime.activeScene().root(g)->setLocalPosition({shift, 0, 0});
        rt::PointHit hit = runtime.physics().overlapPoint(points[next++ % points.size()], mask);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HitTestWhileEverythingMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One fixed step with a trigger among every thirty colliders.
void BM_TriggerStep(benchmark::State& state)
{
    rt::Runtime runtime;
    buildItems(runtime, int(state.range(0)), true);
    for (auto _ : state) runtime.physics().step(runtime.clock().fixedDeltaTime);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
