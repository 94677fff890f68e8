// One clip bound to the objects one Animator drives: for each curve, the object
// or component it writes, found by path below the Animator's object the first
// time the Animator plays the clip (and again after a rewind). A curve whose
// object, component or property is not there is logged once and left out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/animation/animation_clip.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
}

namespace rt::animation::detail {

// Tells a write loop that outside code it ran has restarted or replaced the
// Animator's playback, so the rest of the loop must not run.
struct Epoch {
    const std::uint64_t* current = nullptr;
    std::uint64_t expected = 0;
    bool changed() const { return *current != expected; }
};

class ClipBinding {
public:
    ClipBinding(std::shared_ptr<const AnimationClip> clip, Object& owner);

    const AnimationClip& clip() const { return *clip_; }

    // Writes the clip's values at `time`, seconds into the clip. With `weight`
    // below 1, numbers lie that far from the values taken by captureBlendStart()
    // towards the clip's; switches and texts take the clip's value at once and
    // are written only when their key changes, so they do not fight other code.
    // NOTE: setting an active flag runs lifecycle steps of other components.
    void apply(float time, float weight, Epoch epoch);
    void captureBlendStart();
    // Switches and texts are written on the next apply() even if their key is the same.
    void rewriteSteps();

    // True the first time only, so a missing receiver is logged once per Animator.
    bool firstMiss(std::size_t eventIndex);

private:
    struct Target {
        const ClipCurve* curve;
        Ref<Entity> owner;  // the object or the component; the write is skipped once it is gone
        void* target;       // what the property's accessors take
        int lastKey = -1;
        Channels from{};
    };

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Target> targets_;
    std::vector<bool> missReported_;
};

}  // namespace rt::animation::detail
