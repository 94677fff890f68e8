#include <benchmark/benchmark.h>

#include "runtime/runtime.h"

namespace {

struct Counter : rt::Component {
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};

// Every-frame step of many trivial components: the cost of the frame loop itself.
void BM_ComponentUpdate(benchmark::State& state)
{
    rt::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) runtime.createObject("o").addComponent<Counter>();
    runtime.step();
    for (auto _ : state) runtime.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentUpdate)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
