#include "runtime/animation/detail/animator_registry.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "runtime/animation/animator.h"
#include "runtime/runtime.h"

namespace rt::animation::detail {

namespace {
// The registry of each runtime that has one. The runtime's animation system
// holds the only strong reference, so an entry expires with its runtime, and a
// later runtime at the same address gets a fresh registry.
std::vector<std::pair<const Runtime*, std::weak_ptr<AnimatorRegistry>>>& registries()
{
    static std::vector<std::pair<const Runtime*, std::weak_ptr<AnimatorRegistry>>> all;
    return all;
}
}  // namespace

AnimatorRegistry& AnimatorRegistry::of(Runtime& runtime)
{
    auto& all = registries();
    for (auto& [owner, registry] : all)
        if (owner == &runtime)
            if (std::shared_ptr<AnimatorRegistry> live = registry.lock()) return *live;
    std::erase_if(all, [](const auto& entry) { return entry.second.expired(); });
    auto registry = std::make_shared<AnimatorRegistry>(runtime.resources());
    all.emplace_back(&runtime, registry);
    runtime.addSystem(Phase::Animation, [registry](float dt) { registry->evaluate(dt); });
    return *registry;
}

void AnimatorRegistry::add(Animator& animator)
{
    animator.registryIndex_ = live_.size();
    live_.push_back(&animator);
}

void AnimatorRegistry::remove(Animator& animator)
{
    std::size_t index = animator.registryIndex_;
    if (index >= live_.size() || live_[index] != &animator) return;
    live_[index] = nullptr;
    ++holes_;
}

void AnimatorRegistry::evaluate(float dt)
{
    for (std::size_t i = 0, n = live_.size(); i < n; ++i)
        if (Animator* animator = live_[i]) animator->evaluate(dt);
    if (holes_ > 0) {
        std::erase(live_, nullptr);
        for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->registryIndex_ = i;
        holes_ = 0;
    }
}

}  // namespace rt::animation::detail
