// The animation service of one runtime: its animation library and the list of
// live Animators, which it evaluates once a frame in the runtime's animation
// phase. Made on first use and added to the runtime as an animation system,
// which owns it: it goes with the runtime.
#pragma once

#include <vector>

#include "runtime/animation/animation_library.h"

namespace rt {
class Animator;
class Runtime;
}  // namespace rt

namespace rt::animation::detail {

class AnimatorRegistry {
public:
    explicit AnimatorRegistry(const Resources& resources) : library_(resources) {}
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
    AnimationLibrary library_;
    std::vector<Animator*> live_;  // holes are null until the pass ends
    int holes_ = 0;
};

}  // namespace rt::animation::detail
