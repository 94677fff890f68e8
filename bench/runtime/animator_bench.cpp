#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/animation/animation_types.h"
#include "runtime/animation/animator.h"
#include "runtime/runtime.h"

namespace {

using namespace rt::animation;

// A looping 2 s clip with three curves: position and scale on the object, the
// rotation of its child "Arm".
std::shared_ptr<const StateMachineDefinition> swayingMachine()
{
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 2;
    clip->wrap = Wrap::Loop;
    auto curve = [](const char* path, const char* property, Interpolation interpolation, Channels a, Channels b) {
        ClipCurve c;
        c.path = path;
        c.property = findProperty("", property);
        c.curve = AnimationCurve(3, {{0, a, interpolation}, {1, b, interpolation}, {2, a, interpolation}});
        return c;
    };
    clip->curves.push_back(curve("", "localPosition", Interpolation::Linear, {0, 0, 0}, {0, 1, 0}));
    clip->curves.push_back(curve("", "localScale", Interpolation::Smooth, {1, 1, 1}, {1.2f, 1.2f, 1}));
    clip->curves.push_back(curve("Arm", "localEulerAngles", Interpolation::Smooth, {0, 0, -10}, {0, 0, 10}));

    auto machine = std::make_shared<StateMachineDefinition>();
    machine->fileName = "bench";
    State sway;
    sway.name = "Sway";
    sway.nameHash = stateNameHash(sway.name);
    sway.clip = clip;
    machine->states.push_back(sway);
    return machine;
}

// One frame with that many Animators, each on an object with one child. The
// budget is 1 ms a frame for 1,000.
void BM_Animators(benchmark::State& state)
{
    rt::registerAnimationTypes();
    rt::Runtime runtime;
    std::shared_ptr<const StateMachineDefinition> machine = swayingMachine();
    for (int i = 0; i < state.range(0); ++i) {
        rt::Object& o = runtime.createObject("swaying");
        o.createChild("Arm");
        o.addComponent<rt::Animator>().setController(machine);
    }
    runtime.step();
    for (auto _ : state) runtime.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Animators)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
