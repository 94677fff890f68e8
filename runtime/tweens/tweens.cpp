/*
 * Advances chains of timed steps and writes the interpolated values to scene objects. A handle
 * call finds its chain by id, and appendStep checks and stores the step; the object is not touched
 * until update passes frame time to advance, which works through the steps in order. A chain that
 * finishes, is stopped or loses its object is only marked as ended, and update erases it after its
 * loop. Handles keep ids because the chain records move when the vector grows or is cleaned up.
 */
#include "runtime/tweens/tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/time/frame_clock.h"
#include "runtime/tweens/fadeable.h"

namespace rt {

namespace detail {

enum class TweenKind : std::uint8_t { Fade, Scale, Move, Rotate };

// One queued step of whichever kind. Its times are finite and not negative, and `to` is settled
// when the step is added.
struct TweenStepState {
    TweenKind kind = TweenKind::Fade;
    Space space = Space::Local;
    Ease ease = Ease::Linear;
    bool fromCurrent = false;  // `from` is read from the object when the step begins
    bool begun = false;        // the delay is over and `from` is fixed
    float delay = 0;
    float duration = 0;
    float perSecond = 0;  // 1 / duration, once begun
    Vec3 from, to;        // a fade uses x
    double elapsed = 0;   // seconds since the step was reached, its delay included
    std::function<void()> onComplete;
};

struct TweenChainState {
    std::uint64_t id = 0;
    Ref<Object> target;
    std::uint64_t createdOnFrame = 0;
    std::vector<TweenStepState> steps;
    std::size_t current = 0;  // the running step; steps.size() once all have completed
    std::function<void()> onComplete;
    // An ended chain keeps its place in the vector until update cleans up, so a lookup can still
    // find it and callers must test this flag.
    bool ended = false;
    // The Euler angles this chain last wrote, continued from while the object
    // still has that rotation (reading them back would wrap them into [0, 360)).
    bool wroteRotation = false;
    Vec3 lastEuler;
};

}  // namespace detail

namespace {

using detail::TweenChainState;
using detail::TweenKind;
using detail::TweenStepState;

float readOpacity(const Object& object)
{
    for (int i = 0; i < object.componentCount(); ++i)
        if (const auto* fadeable = dynamic_cast<const Fadeable*>(&object.component(i))) return fadeable->opacity();
    return 1;
}

void writeOpacity(Object& object, float opacity)
{
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* fadeable = dynamic_cast<Fadeable*>(&object.component(i))) fadeable->setOpacity(opacity);
}

bool sameRotation(Quat a, Quat b)
{
    // Unit quaternions q and -q are the same rotation, so the sign of the dot product is dropped.
    // The dot is the cosine of half the angle between them, so this limit accepts a difference of
    // about 0.16 degrees.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::fabs(dot) > 1 - 1e-6f;
}

Vec3 read(const TweenChainState& chain, const Object& object, TweenKind kind, Space space)
{
    switch (kind) {
    case TweenKind::Fade: return {readOpacity(object), 0, 0};
    case TweenKind::Scale: return object.localScale();
    case TweenKind::Move: return space == Space::World ? object.position() : object.localPosition();
    case TweenKind::Rotate: {
        const Quat q = space == Space::World ? object.rotation() : object.localRotation();
        // A chain that last wrote -30 degrees continues from -30, where toEuler would give 330. If
        // other code has turned the object since, the rotations differ and the object's own angles
        // are used.
        if (chain.wroteRotation && sameRotation(q, Quat::fromEuler(chain.lastEuler))) return chain.lastEuler;
        return q.toEuler();
    }
    }
    return {};
}

void write(TweenChainState& chain, Object& object, TweenKind kind, Space space, Vec3 value)
{
    switch (kind) {
    // Overshooting curves can leave 0 to 1, so the opacity is clamped to keep the range that
    // Fadeable promises.
    case TweenKind::Fade: writeOpacity(object, clamp01(value.x)); return;
    case TweenKind::Scale: object.setLocalScale(value); return;
    case TweenKind::Move:
        if (space == Space::World)
            object.setPosition(value);
        else
            object.setLocalPosition(value);
        return;
    case TweenKind::Rotate: {
        const Quat q = Quat::fromEuler(value);
        if (space == Space::World)
            object.setRotation(q);
        else
            object.setLocalRotation(q);
        chain.wroteRotation = true;
        chain.lastEuler = value;
        return;
    }
    }
}

// The common form of the four public step types. Tweens::add fills it by position, so the order of
// these fields must match those initialisers.
struct StepValues {
    TweenKind kind;
    Space space;
    std::optional<Vec3> from, to;
    float delay;
    float duration;
    Ease ease;
    std::function<void()> onComplete;
};

std::optional<Vec3> asVec(std::optional<float> v) { return v ? std::optional<Vec3>(Vec3{*v, 0, 0}) : std::nullopt; }

void warnEnded(const TweenChainState* chain, const char* what)
{
    const Object* target = chain ? chain->target.get() : nullptr;
    log::warning(target ? std::string("Tweens: ") + what + " given to an ended chain on \"" + target->name() +
                              "\" does not run"
                        : std::string("Tweens: ") + what + " given to an ended chain does not run");
}

void warnEmptyHandle() { log::warning("Tweens: a step given to an empty chain handle does not run"); }

const char* kindName(TweenKind kind)
{
    switch (kind) {
    case TweenKind::Fade: return "fade";
    case TweenKind::Scale: return "scale";
    case TweenKind::Move: return "move";
    case TweenKind::Rotate: return "rotate";
    }
    return "";
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What code computed for a step, made safe: a time that is not finite becomes
// 0 and a value that is not finite is left out (the step then reads or returns
// to the object's own), each logged, so that no NaN reaches a transform and no
// step waits for ever.
void checkStep(const TweenChainState& chain, StepValues& values)
{
    const Object* target = chain.target.get();
    const std::string where = std::string("Tweens: a ") + kindName(values.kind) + " step on \"" +
                              (target ? target->name() : std::string("a destroyed object")) + "\" has ";
    for (auto [seconds, name] : {std::pair{&values.delay, "delay"}, std::pair{&values.duration, "duration"}}) {
        if (std::isfinite(*seconds)) continue;
        log::error(where + "the " + name + " " + std::to_string(*seconds) + "; 0 is used");
        *seconds = 0;
    }
    for (auto [value, name] : {std::pair{&values.from, "a start"}, std::pair{&values.to, "an end"}}) {
        if (!*value || finite(**value)) continue;
        log::error(where + name + " value that is not a number; the object's own is used");
        value->reset();
    }
}

void appendStep(TweenChainState* chain, StepValues values)
{
    if (!chain || chain->ended) {
        warnEnded(chain, "a step");
        return;
    }
    // Must come first: a start value rejected here has to count as missing for fromCurrent below,
    // and std::max would let a NaN time through.
    checkStep(*chain, values);
    TweenStepState step;
    step.kind = values.kind;
    step.space = values.space;
    step.ease = values.ease;
    step.fromCurrent = !values.from;
    step.from = values.from.value_or(Vec3{});
    step.delay = std::max(values.delay, 0.0f);
    step.duration = std::max(values.duration, 0.0f);
    step.onComplete = std::move(values.onComplete);
    // A missing end is read now, before earlier steps have run: on an object at 0, a move to 10
    // followed by a step with only from = 5 ends back at 0. If the object is gone, `to` stays zero
    // but is not written, as advance ends the chain first.
    if (values.to)
        step.to = *values.to;
    else if (Object* target = chain->target.get())
        step.to = read(*chain, *target, values.kind, values.space);
    chain->steps.push_back(std::move(step));
}

}  // namespace

// ---------------------------------------------------------------- handle

TweenChain TweenChain::fade(FadeStep step) const
{
    if (tweens_)
        tweens_->add(id_, std::move(step));
    else
        warnEmptyHandle();
    return *this;
}

TweenChain TweenChain::scale(ScaleStep step) const
{
    if (tweens_)
        tweens_->add(id_, std::move(step));
    else
        warnEmptyHandle();
    return *this;
}

TweenChain TweenChain::move(MoveStep step) const
{
    if (tweens_)
        tweens_->add(id_, std::move(step));
    else
        warnEmptyHandle();
    return *this;
}

TweenChain TweenChain::rotate(RotateStep step) const
{
    if (tweens_)
        tweens_->add(id_, std::move(step));
    else
        warnEmptyHandle();
    return *this;
}

TweenChain TweenChain::onComplete(std::function<void()> action) const
{
    // The last step's own completion action can still set this one, because the chain ends only on
    // the next pass of the loop in advance.
    TweenChainState* chain = tweens_ ? tweens_->find(id_) : nullptr;
    if (chain && !chain->ended)
        chain->onComplete = std::move(action);
    else
        warnEnded(chain, "a completion action");
    return *this;
}

void TweenChain::stop() const
{
    // Only marks the chain, so a completion action may call this while update is looping. The
    // object keeps the values last written.
    if (TweenChainState* chain = tweens_ ? tweens_->find(id_) : nullptr) tweens_->end(*chain);
}

bool TweenChain::isRunning() const
{
    const TweenChainState* chain = tweens_ ? tweens_->find(id_) : nullptr;
    return chain && !chain->ended;
}

// ---------------------------------------------------------------- service

Tweens::Tweens() = default;
Tweens::Tweens(const FrameClock& clock) : clock_(&clock) {}
// Defined here, where TweenChainState is complete, since destroying the vector of chains needs the
// full type.
Tweens::~Tweens() = default;

TweenChain Tweens::chain(Object& target)
{
    TweenChainState chain;
    // Ids only grow and new chains go to the back, which keeps the vector sorted for the binary
    // search in find.
    chain.id = nextId_++;
    chain.target = Ref<Object>(target);
    chain.createdOnFrame = clock_ ? clock_->frame : 0;
    chains_.push_back(std::move(chain));
    return TweenChain(this, chains_.back().id);
}

TweenChain Tweens::fade(Object& target, FadeStep step) { return chain(target).fade(std::move(step)); }
TweenChain Tweens::scale(Object& target, ScaleStep step) { return chain(target).scale(std::move(step)); }
TweenChain Tweens::move(Object& target, MoveStep step) { return chain(target).move(std::move(step)); }
TweenChain Tweens::rotate(Object& target, RotateStep step) { return chain(target).rotate(std::move(step)); }

detail::TweenChainState* Tweens::find(std::uint64_t id)
{
    auto it = std::lower_bound(chains_.begin(), chains_.end(), id,
                               [](const TweenChainState& c, std::uint64_t key) { return c.id < key; });
    return it != chains_.end() && it->id == id ? &*it : nullptr;
}

void Tweens::add(std::uint64_t id, FadeStep s)
{
    appendStep(find(id), {TweenKind::Fade, Space::Local, asVec(s.from), asVec(s.to), s.delay, s.duration, s.ease,
                          std::move(s.onComplete)});
}

void Tweens::add(std::uint64_t id, ScaleStep s)
{
    appendStep(find(id),
               {TweenKind::Scale, Space::Local, s.from, s.to, s.delay, s.duration, s.ease, std::move(s.onComplete)});
}

void Tweens::add(std::uint64_t id, MoveStep s)
{
    appendStep(find(id),
               {TweenKind::Move, s.space, s.from, s.to, s.delay, s.duration, s.ease, std::move(s.onComplete)});
}

void Tweens::add(std::uint64_t id, RotateStep s)
{
    appendStep(find(id),
               {TweenKind::Rotate, s.space, s.from, s.to, s.delay, s.duration, s.ease, std::move(s.onComplete)});
}

int Tweens::activeCount() const { return int(chains_.size()) - endedCount_; }

void Tweens::end(detail::TweenChainState& chain)
{
    // A second call must not count the chain again, or activeCount would come out too low.
    if (chain.ended) return;
    chain.ended = true;
    ++endedCount_;
}

void Tweens::update(float dt)
{
    // Chains started by completion actions during this update join on the next.
    const std::size_t count = chains_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (chains_[i].ended) continue;
        // A chain made this frame is advanced by 0 seconds and not skipped, so that a first step
        // without delay already shows its start value.
        const bool madeThisFrame = clock_ && chains_[i].createdOnFrame == clock_->frame;
        advance(i, madeThisFrame ? 0.0 : double(dt));
    }
    // Erasing waits until the loop is over, because the indices used there must stay valid. The
    // count includes chains stopped between updates.
    if (endedCount_ > 0) std::erase_if(chains_, [](const TweenChainState& c) { return c.ended; });
    endedCount_ = 0;
}

void Tweens::advance(std::size_t index, double seconds)
{
    // NOTE: completion actions may add chains (moving chains_) or steps (moving
    // the steps), so nothing is held across a call to one.
    for (;;) {
        TweenChainState& chain = chains_[index];
        if (chain.ended) return;
        Object* target = chain.target.get();
        if (!target) {
            end(chain);
            return;
        }
        if (chain.current == chain.steps.size()) {
            // Ended before its action runs, so inside the action isRunning is false and added
            // steps are refused. The action is moved to a local because adding a chain can
            // reallocate the record that held it. A chain without steps also ends here.
            end(chain);
            if (std::function<void()> action = std::move(chain.onComplete)) action();
            return;
        }

        TweenStepState& step = chain.steps[chain.current];
        step.elapsed += seconds;
        seconds = 0;
        if (!step.begun) {
            // The tolerance keeps rounding in the summed frame times from costing an extra frame.
            if (step.elapsed < step.delay - FrameClock::kTolerance) return;
            step.begun = true;
            step.perSecond = step.duration > 0 ? 1 / step.duration : 0;
            if (step.fromCurrent) step.from = read(chain, *target, step.kind, step.space);
        }
        const double finish = double(step.delay) + double(step.duration);
        if (step.elapsed < finish - FrameClock::kTolerance) {
            // With delay 0.1, duration 0.4 and elapsed 0.3, perSecond is 2.5 and t is 0.5. The
            // clamp catches an elapsed time just short of the delay, which the tolerance lets
            // through.
            const float t = clamp01(float(step.elapsed - step.delay) * step.perSecond);
            write(chain, *target, step.kind, step.space, lerp(step.from, step.to, applyEase(step.ease, t)));
            return;
        }
        write(chain, *target, step.kind, step.space, step.to);
        // With frames of 0.1 s, a step of 0.24 s completes at 0.3 and passes 0.06 s on. The max is
        // needed because the tolerance can complete a step slightly early.
        seconds = std::max(0.0, step.elapsed - finish);
        // Moves on before the action runs, so a step the action adds to this chain is picked up by
        // the next pass, in the same update.
        ++chain.current;
        if (std::function<void()> action = std::move(step.onComplete)) action();
    }
}

}  // namespace rt
