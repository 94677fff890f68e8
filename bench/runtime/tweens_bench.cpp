#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/objects/object.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/tweens/tweens.h"

namespace {

struct Sprite : rt::Component, rt::Fadeable {
    float alpha = 1;
    float opacity() const override { return alpha; }
    void setOpacity(float a) override { alpha = a; }
};

// One frame of many running steps, a quarter each of moves (world space, under
// a parent), scales, rotations and fades, each on its own object. The budget is
// 1 ms a frame for 10,000 steps.
void BM_Tweens(benchmark::State& state)
{
    rt::Tweens tweens;
    rt::Object parent("parent");
    parent.setLocalEulerAngles({0, 0, 30});
    std::vector<std::unique_ptr<rt::Object>> objects;
    constexpr float kLong = 1e6f;  // seconds: no step completes while measured
    for (int i = 0; i < state.range(0); ++i) {
        rt::Object& o =
            i % 4 == 0 ? parent.createChild("moved") : *objects.emplace_back(std::make_unique<rt::Object>("o"));
        switch (i % 4) {
        case 0: tweens.move(o, {.to = rt::Vec3{100, 50, 0}, .duration = kLong, .space = rt::Space::World}); break;
        case 1: tweens.scale(o, {.to = rt::Vec3{2, 2, 2}, .duration = kLong, .ease = rt::Ease::OutElastic}); break;
        case 2: tweens.rotate(o, {.to = rt::Vec3{0, 0, 180}, .duration = kLong, .ease = rt::Ease::InOutBack}); break;
        case 3:
            o.addComponent<Sprite>();
            tweens.fade(o, {.to = 0.0f, .duration = kLong});
            break;
        }
    }
    tweens.update(1.0f / 60.0f);
    for (auto _ : state) tweens.update(1.0f / 60.0f);
    if (tweens.activeCount() != state.range(0)) state.SkipWithError("steps ended while measured");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
