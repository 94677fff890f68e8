// Tweens: timed steps that fade, move, scale or rotate one scene object, run
// one after another in chains and served once per frame, in the tweens phase.
//
//   rt::Vec3 s = button.localScale();
//   runtime().tweens().chain(button)
//       .scale({.from = s, .to = s * 0.9f, .duration = 0.24f})
//       .scale({.to = s, .duration = 0.16f, .ease = rt::Ease::OutElastic})
//       .onComplete([] { rt::log::info("pressed"); });
//
// Start and end values. With `from` and `to` a step is fixed. Without `from` it
// starts from the value the object has when the step begins. Without `to` it
// goes back to the value the object had when the step was added to its chain
// (so `{.from = a}` jumps to `a` and returns to where the object was).
//
// Timing, in seconds. A step begins when the one before it completes (the
// first when its chain is made), waits its own delay, then runs for its
// duration. Frame time a step does not use goes on to the next step, so a chain
// ends exactly its total of delays and durations after it was made. A
// zero-duration step writes its end value and completes at once, using no time.
// Ease::None writes the end value as soon as the step begins, and the step still
// completes only after its duration. In the frame loop a chain made on frame N
// already takes its first step in frame N's tweens phase, with no time passed
// (a step without delay shows its start value on that frame), and a chain of
// d seconds completes on frame N + ceil(d / dt), as a timed wait resumes.
//
// Moves and rotations work in local or world space; scales are always local.
// Rotations interpolate Euler angles component by component. A rotation read
// from an object (a missing `from` or `to`) is its Euler angles in [0, 360),
// except right after a rotation step of the same chain, whose exact angles the
// chain continues from, so that a chain may swing through negative angles.
// A fade sets every Fadeable component on the object itself (fadeable.h), not
// on its children, and reads the first of them.
//
// A chain holds a handle to its object and ends silently, without completion
// actions, once the object is destroyed; it keeps running while the object is
// inactive. Completion actions run in the tweens phase and may start, stop or
// extend chains; a chain started by one gets its first frame time on the next
// frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/tweens/easing.h"

namespace rt {

class Object;
struct FrameClock;
class Tweens;
namespace detail {
struct TweenChainState;
}

enum class Space : std::uint8_t { Local, World };

struct FadeStep {
    std::optional<float> from{}, to{};  // opacity, 0 to 1
    float delay = 0;                    // seconds, waited when the step is reached
    float duration = 0;                 // seconds
    Ease ease = Ease::Linear;
    std::function<void()> onComplete{};
};

struct ScaleStep {
    std::optional<Vec3> from{}, to{};  // local scale
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete{};
};

struct MoveStep {
    std::optional<Vec3> from{}, to{};  // position in `space`
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::Linear;
    Space space = Space::Local;
    std::function<void()> onComplete{};
};

struct RotateStep {
    std::optional<Vec3> from{}, to{};  // Euler angles in `space`, degrees
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::Linear;
    Space space = Space::Local;
    std::function<void()> onComplete{};
};

// A handle to one chain, which also adds steps to it. Copies refer to the same
// chain. Once the chain has ended (completed, stopped or lost its object) the
// handle answers false to isRunning and adding to it only logs a warning.
// NOTE: a handle must not outlive the Tweens that made it.
class TweenChain {
public:
    TweenChain() = default;  // refers to no chain

    // Appends a step, which begins when the steps before it have completed.
    TweenChain fade(FadeStep step) const;
    TweenChain scale(ScaleStep step) const;
    TweenChain move(MoveStep step) const;
    TweenChain rotate(RotateStep step) const;
    // Runs once the last step has completed, after that step's own action.
    // Replaces an action set before.
    TweenChain onComplete(std::function<void()> action) const;

    // Ends the chain where it is, without completion actions.
    void stop() const;
    bool isRunning() const;

private:
    friend class Tweens;
    TweenChain(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}

    Tweens* tweens_ = nullptr;
    std::uint64_t id_ = 0;
};

class Tweens {
public:
    // Standalone: update(dt) gives dt to every chain that exists at the call.
    Tweens();
    // In the frame loop: a chain made on a frame gets no time on that frame.
    explicit Tweens(const FrameClock& clock);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A new chain on `target`, with no steps yet: add them in the same
    // statement, as a chain that has run out of steps ends.
    TweenChain chain(Object& target);
    // A new chain whose first step is this one.
    TweenChain fade(Object& target, FadeStep step);
    TweenChain scale(Object& target, ScaleStep step);
    TweenChain move(Object& target, MoveStep step);
    TweenChain rotate(Object& target, RotateStep step);

    // The frame loop's phase: advances every chain by `dt` seconds.
    void update(float dt);
    // Chains that have not ended; each runs one step at a time.
    int activeCount() const;

private:
    friend class TweenChain;

    detail::TweenChainState* find(std::uint64_t id);
    void add(std::uint64_t id, FadeStep step);
    void add(std::uint64_t id, ScaleStep step);
    void add(std::uint64_t id, MoveStep step);
    void add(std::uint64_t id, RotateStep step);
    // Runs chain `index` on by `seconds`, through as many steps as that time covers.
    void advance(std::size_t index, double seconds);
    void end(detail::TweenChainState& chain);

    const FrameClock* clock_ = nullptr;
    std::vector<detail::TweenChainState> chains_;  // in order of creation, so sorted by id
    int endedCount_ = 0;                           // ended chains still in chains_
    std::uint64_t nextId_ = 1;
};

}  // namespace rt
