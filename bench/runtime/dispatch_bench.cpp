#include <benchmark/benchmark.h>

#include "runtime/messages/dispatcher.h"
#include "runtime/runtime.h"

namespace {

// One immediate message to N listeners, each bound to a live owner: the cost a
// sender pays per send.
void BM_Dispatch(benchmark::State& state)
{
    rt::Runtime runtime;
    rt::Dispatcher& messages = runtime.messages();
    rt::Component& owner = runtime.createObject("owner").addComponent<rt::Component>();
    long long received = 0;
    for (int i = 0; i < state.range(0); ++i)
        messages.addListener("OnItemTouched", owner,
                             [&received](const rt::Message& m) { received += *m.dataAs<int>(); });
    rt::Object& sender = runtime.createObject("sender");
    for (auto _ : state) messages.send({.name = "OnItemTouched", .sender = &sender, .data = 1});
    benchmark::DoNotOptimize(received);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Dispatch)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
