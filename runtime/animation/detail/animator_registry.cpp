/*
 * Keeps live Animators in one flat list that a runtime system evaluates each pass. An Animator
 * stores its own slot index, so removal needs no search: it leaves a null, and the end of the pass
 * closes the holes and renumbers the rest.
 */
#include "runtime/animation/detail/animator_registry.h"

#include <algorithm>

#include "runtime/animation/animator.h"
#include "runtime/runtime.h"

namespace rt::animation::detail {

AnimatorRegistry::AnimatorRegistry(Runtime& runtime) : runtime_(runtime), library_(runtime.resources())
{
    system_ = runtime.addSystem(Phase::Animation, [this](float dt) { evaluate(dt); });
}

// The system's function captures `this`, so it must not outlast the registry.
AnimatorRegistry::~AnimatorRegistry() { runtime_.removeSystem(system_); }

AnimatorRegistry& AnimatorRegistry::of(Runtime& runtime) { return runtime.service<AnimatorRegistry>(); }

void AnimatorRegistry::add(Animator& animator)
{
    animator.registryIndex_ = live_.size();
    live_.push_back(&animator);
}

void AnimatorRegistry::remove(Animator& animator)
{
    std::size_t index = animator.registryIndex_;
    // A stale index fails this test, so removing an Animator twice does nothing.
    if (index >= live_.size() || live_[index] != &animator) return;
    live_[index] = nullptr;
    ++holes_;
}

void AnimatorRegistry::evaluate(float dt)
{
    // Indexing, unlike iterators, survives the reallocation an add() during the pass may cause.
    for (std::size_t i = 0, n = live_.size(); i < n; ++i)
        if (Animator* animator = live_[i]) animator->evaluate(dt);
    if (holes_ > 0) {
        std::erase(live_, nullptr);
        for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->registryIndex_ = i;
        holes_ = 0;
    }
}

}  // namespace rt::animation::detail
