// The animation service of one runtime: its animation library and the list of
// live Animators, which it evaluates once a frame in the runtime's animation
// phase. A service of the runtime, made on first use.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/animation/animation_library.h"

namespace rt {
class Animator;
class Runtime;
}  // namespace rt

namespace rt::animation::detail {

class AnimatorRegistry {
public:
    explicit AnimatorRegistry(Runtime& runtime);
    ~AnimatorRegistry();
    AnimatorRegistry(const AnimatorRegistry&) = delete;
    AnimatorRegistry& operator=(const AnimatorRegistry&) = delete;

    static AnimatorRegistry& of(Runtime& runtime);

    AnimationLibrary& library() { return library_; }

    // Animators add themselves while enabled on an active object.
    void add(Animator& animator);
    void remove(Animator& animator);

    // In the order the Animators became live. One that goes live meanwhile waits
    // for the next frame; one that stops meanwhile is not evaluated.
    void evaluate(float dt);

private:
    Runtime& runtime_;
    std::uint64_t system_ = 0;
    AnimationLibrary library_;
    std::vector<Animator*> live_;  // holes are null until the pass ends
    int holes_ = 0;
};

}  // namespace rt::animation::detail
