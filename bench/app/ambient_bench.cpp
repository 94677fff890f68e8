/*
 * Measures one runtime step of a scene full of small endless motions. AmbientScene does the costly
 * work in its constructor: it registers the types, builds the objects and runs the scene until the
 * motions are under way. The benchmark then times only further steps of that same scene.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "runtime/log/log.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "transitions/balancing_animation.h"
#include "transitions/bubble_move_random_scale.h"
#include "transitions/fade_beating_on_sprite.h"
#include "transitions/rotate_repeating.h"
#include "transitions/scale_beating.h"
#include "transitions/smooth_scale_beating.h"
#include "transitions/star_move_random_scale.h"

namespace {

// A scene alive with `count` ambient motions, mixed as a world would have
// them: beats, turns and swings, twinkling stars and bubbles (with their
// trigger colliders), each on an object with a sprite. Headless: no drawing.
struct AmbientScene {
    // Declared before the runtime, so it is constructed first and destroyed last, and is in place
    // for the runtime's whole life.
    rt::LogCapture quiet;
    rt::Runtime runtime;

    explicit AmbientScene(int count)
    {
        ResetAppServices();
        rt::registerRuntimeTypes();
        registerAppTypes();
        // A fixed seed gives the motions the same random draws in each run, so that timings can be
        // compared.
        rt::Random::shared().seed(1);
        rt::Object& sky = runtime.createObject("Sky");
        for (int i = 0; i < count; ++i) {
            rt::Object& o = sky.createChild("Bubble");
            // Twenty columns, with y rising by 0.05 per object: number 45 stands at x = 5 - 10 =
            // -5 and y = 2.25 - 5 = -2.75.
            o.setLocalPosition({float(i % 20) - 10, float(i) / 20 - 5, 0});
            o.addComponent<rt::SpriteRenderer>();
            // The seven kinds take turns. With 200 objects, cases 0 to 3 get 29 each and the other
            // three 28.
            switch (i % 7) {
            case 0: o.addComponent<ScaleBeating>(); break;
            case 1: o.addComponent<SmoothScaleBeating>(); break;
            case 2: o.addComponent<FadeBeatingOnSprite>(); break;
            case 3: {
                auto& turn = o.addComponent<RotateRepeating>();
                turn.rotationType = RotateRepeating::RotationType::z;
                turn.repetitions = 1000000;
                break;
            }
            case 4: o.addComponent<BalancingAnimation>().randomBalancingStart = true; break;
            case 5: o.addComponent<StarMoveRandomScale>().radius = 8; break;
            default: {
                o.addComponent<rt::CircleCollider2D>().isTrigger = true;
                o.addComponent<BubbleMoveRandomScale>().radius = 8;
            }
            }
        }
        for (int i = 0; i < 600; ++i) runtime.step();  // past the first waits, into the loops
    }
};

void BM_AmbientMotions(benchmark::State& state)
{
    // Built outside the timed loop, so neither the set-up nor the 600 warm-up steps count.
    AmbientScene scene(int(state.range(0)));
    for (auto _ : state) scene.runtime.step();
}
BENCHMARK(BM_AmbientMotions)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
