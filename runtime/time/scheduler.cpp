/*
 * Runs timed sequences and delayed calls of methods by name, both against the frame clock.
 * update() first makes the delayed calls that are due, then resumes the sequences whose wait is
 * over, and last takes in those started meanwhile. Stopping and cancelling only set flags;
 * update() erases the flagged entries after its loops, so callbacks can stop or cancel anything
 * while a list is being walked. Entries whose owner is gone are dropped there too.
 */
#include "runtime/time/scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"

namespace rt {

// Nothing is rethrown, so resume() returns normally and the error doesn't reach the scheduler's
// loop or the other sequences.
void Sequence::promise_type::unhandled_exception()
{
    log::error("A timed sequence stopped on an unexpected error");
    finished = true;
}

namespace {
// Where a wait or a call of `owner` is logged from.
std::string describe(const Component* owner, std::string_view name)
{
    if (!owner) return "\"" + std::string(name) + "\"";
    return "\"" + std::string(name) + "\" of " + owner->type().name + " on \"" + owner->object().name() + "\"";
}

// A wait that code computed: one that is not finite would never end (NaN is
// never reached, nor is infinity), so it is logged and waits no time.
double usableWait(double seconds, const char* what, const std::string& where)
{
    if (std::isfinite(seconds)) return seconds;
    log::error(std::string(what) + " " + where + " is given " + std::to_string(seconds) + " s; it waits no time");
    return 0;
}
}  // namespace

// Runs the sequence up to its next wait; false means that it ended and needs no entry. A wait in
// seconds counts from the clock's time at suspension: 0.5 s asked for at 10.0 is due at 10.5.
bool Scheduler::advance(Running& running)
{
    running.sequence.resume();
    if (running.sequence.finished()) return false;
    running.suspendedOnFrame = clock_.frame;
    if (running.sequence.wait().kind == Sequence::Wait::Kind::Seconds)
        running.resumeAt = clock_.time + usableWait(running.sequence.wait().seconds, "The timed sequence",
                                                    describe(running.owner.get(), running.name));
    return true;
}

bool Scheduler::ready(const Running& running) const
{
    // Allows one step a frame at most. A sequence started earlier in this frame waits for the next
    // one, even if its wait is 0 s.
    if (clock_.frame <= running.suspendedOnFrame) return false;
    const Sequence::Wait& wait = running.sequence.wait();
    switch (wait.kind) {
    case Sequence::Wait::Kind::None:
    case Sequence::Wait::Kind::NextFrame: return true;
    case Sequence::Wait::Kind::Seconds: return clock_.reached(running.resumeAt);
    // A missing condition counts as met, so the sequence can't hang on it.
    case Sequence::Wait::Kind::Until: return !wait.condition || wait.condition();
    }
    return true;
}

// A sequence that ends within its first step is never stored. One started while update() walks
// running_ goes to started_, since growing running_ would invalidate the reference held by that
// loop.
void Scheduler::start(Component& owner, std::string name, Sequence sequence)
{
    if (!sequence.valid()) return;
    Running running{Ref<Component>(owner), std::move(name), std::move(sequence)};
    // The first step runs now, as part of the caller's statement.
    if (!advance(running)) return;
    (updating_ ? started_ : running_).push_back(std::move(running));
}

// Marks each sequence of that name, as the same name may be started more than once. started_ is
// searched too, for those begun during the current update().
void Scheduler::stop(const Component& owner, std::string_view name)
{
    for (auto* list : {&running_, &started_})
        for (Running& r : *list)
            if (r.owner.get() == &owner && r.name == name) r.stopped = true;
}

void Scheduler::stopAll(const Component& owner)
{
    for (auto* list : {&running_, &started_})
        for (Running& r : *list)
            if (r.owner.get() == &owner) r.stopped = true;
}

// Stopped sequences may still be in the lists until the next clean-up, so they are left out.
int Scheduler::runningCount(const Component& owner) const
{
    int n = 0;
    for (const auto* list : {&running_, &started_})
        for (const Running& r : *list)
            if (r.owner.get() == &owner && !r.stopped) ++n;
    return n;
}

// A zero or negative delay still waits for the next frame, because update() also compares
// scheduledOnFrame.
void Scheduler::invoke(Component& owner, std::string method, float delaySeconds)
{
    const double delay = usableWait(delaySeconds, "The delayed call", describe(&owner, method));
    delayed_.push_back({Ref<Component>(owner), std::move(method), clock_.time + delay, clock_.frame});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view method)
{
    for (Delayed& d : delayed_)
        if (d.owner.get() == &owner && d.method == method) d.cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component& owner)
{
    for (Delayed& d : delayed_)
        if (d.owner.get() == &owner) d.cancelled = true;
}

// Already false inside the called method itself, unless another such call is pending, because
// update() flags the entry before calling.
bool Scheduler::isInvoking(const Component& owner, std::string_view method) const
{
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const Delayed& d) { return !d.cancelled && d.owner.get() == &owner && d.method == method; });
}

void Scheduler::update()
{
    // Delayed calls. A call made from a delayed call is queued behind and waits
    // at least until the next frame.
    const std::size_t dueCount = delayed_.size();
    // Goes by index because a called method may invoke() again and reallocate delayed_, which
    // would break iterators and references.
    for (std::size_t i = 0; i < dueCount; ++i) {
        if (delayed_[i].cancelled || clock_.frame <= delayed_[i].scheduledOnFrame || !clock_.reached(delayed_[i].dueAt))
            continue;
        // Flagged before the call, so the entry is spent even when the owner is gone or the method
        // isn't found. A method may queue itself again: that adds a new entry, which this flag
        // doesn't touch.
        delayed_[i].cancelled = true;
        Component* owner = delayed_[i].owner.get();
        std::string method = delayed_[i].method;  // the vector may grow during the call
        if (!owner) continue;
        if (const MethodInfo* m = owner->type().findMethod(method))
            m->call(*owner, {});
        else
            log::error("Delayed call: no method \"" + method + "\" on " + owner->type().name + " of object \"" +
                       owner->object().name() + "\"");
    }
    // Erasing waits until here so that the indexes above stay valid.
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || !d.owner; });

    updating_ = true;
    for (Running& r : running_) {
        if (r.stopped || !r.owner) {
            r.stopped = true;
            continue;
        }
        // ready() comes first: advance() would resume a sequence whose wait isn't over.
        if (ready(r) && !advance(r)) r.stopped = true;
    }
    updating_ = false;
    std::erase_if(running_, [](const Running& r) { return r.stopped; });
    // Sequences stopped before they joined are left behind and destroyed by the clear() below. The
    // others get their first check in the next update().
    for (Running& r : started_)
        if (!r.stopped) running_.push_back(std::move(r));
    started_.clear();
}

}  // namespace rt
