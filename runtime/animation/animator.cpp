/*
 * Plays a state machine on an object, one evaluate() per frame. run() advances the clock and fires
 * events, then takes at most one transition, then writes the pose. Callbacks, events and poses can
 * run outside code that rewinds the Animator or replaces its machine in the middle of this. Two
 * things keep that workable: epoch_ grows with each rewind, so a step that sees it differ from its
 * own copy gives up, and retired_ keeps the replaced objects alive until the evaluation is over.
 * State indices run in parallel through the machine's states, bindings_ and the callback lists.
 */
#include "runtime/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/animation/animation_library.h"
#include "runtime/animation/detail/animator_registry.h"
#include "runtime/animation/detail/callback_factory.h"
#include "runtime/animation/detail/clip_binding.h"
#include "runtime/animation/detail/object_path.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace rt {

using animation::kAnyState;
using animation::kNoTrigger;
using animation::ParameterKind;
using animation::Transition;
using animation::detail::ClipBinding;

namespace {
// Clock tolerance, as timed waits use it: 30 frames of 1/60 s reach 0.5 s.
constexpr double kTolerance = 1e-5;
// The most clip events one Animator fires in one evaluation, so that a frame's
// work stays bounded whatever a clip holds.
constexpr int kMostEventsPerEvaluation = 1000;

// A clip that loops with a length a loop can be counted in; files give none
// other (the clip reader), code-made clips may.
bool loops(const animation::AnimationClip& clip)
{
    // The length is used as a divisor for loop counts and clip time, so zero and infinity must not
    // get through.
    return clip.wrap == animation::Wrap::Loop && clip.length > 0 && std::isfinite(clip.length);
}
}  // namespace

// The callbacks one Animator owns, per state. They sit on a holder object of
// their own that belongs to no scene, which gives them the owner and type every
// component has without placing them in the object tree.
struct Animator::Callbacks {
    std::unique_ptr<Object> holder = std::make_unique<Object>("State callbacks");
    // Indexed like the machine's states. The pointers are borrowed from the holder, so they are
    // good only as long as it is.
    std::vector<std::vector<StateCallback*>> byState;
};

Animator::Animator() = default;

Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), speed_(other.speed_), values_(other.values_)
{
    // Bindings belong to one object, so the copy gets empty slots, one per state. Playback
    // position, callbacks and registry entry are not copied either; they start at their defaults,
    // and onCreate() makes the callbacks.
    if (controller_) bindings_.resize(controller_->states.size());
}

Animator::~Animator()
{
    // registry_ is set only between onEnable() and onDisable(), so an Animator that is not live
    // has nothing to remove.
    if (registry_) registry_->remove(*this);
}

// ---------------------------------------------------------------- machine

void Animator::setController(std::shared_ptr<const animation::StateMachineDefinition> controller)
{
    // During an evaluation, callers further up the stack still hold references into the old
    // machine and its callback lists. Parking both in retired_ keeps those references good until
    // evaluate() clears it.
    if (evaluating_) {
        retired_.push_back(controller_);
        retired_.push_back(std::shared_ptr<Callbacks>(std::move(callbacks_)));
    }
    // The new machine must be in place first: the steps below size the bindings, parameters and
    // callback lists from it.
    controller_ = std::move(controller);
    callbacks_.reset();
    restartPlayback();
    resetParameters();
    // Before onCreate() no callbacks are made; onCreate() then makes them for whatever machine is
    // set by that time.
    if (lifecycleBegun_) makeCallbacks();
}

bool Animator::loadController(std::string_view path)
{
    std::shared_ptr<const animation::StateMachineDefinition> machine = animation::library().stateMachine(path);
    if (!machine) {
        log::error(describe() + ": no state machine \"" + std::string(path) +
                   "\" (the file is missing or nothing of it could be read); it keeps the one it has");
        return false;
    }
    setController(std::move(machine));
    return true;
}

void Animator::makeCallbacks()
{
    if (!controller_) return;
    auto made = std::make_unique<Callbacks>();
    // Every state gets a list, even an empty one, so a state index can be used here without a
    // check.
    made->byState.resize(controller_->states.size());
    for (std::size_t s = 0; s < controller_->states.size(); ++s) {
        for (const animation::CallbackEntry& entry : controller_->states[s].callbacks) {
            if (!entry.typeInfo) continue;  // reported when the file was read
            // The fields were checked then as well; those that failed were left out of it.
            std::unique_ptr<Component> callback = animation::detail::makeCallback(
                *entry.typeInfo, entry.fields, [](std::string_view, std::string_view) {});
            if (!callback) continue;
            Component& attached = made->holder->attach(std::move(callback), *entry.typeInfo);
            made->byState[s].push_back(static_cast<StateCallback*>(&attached));
        }
    }
    callbacks_ = std::move(made);
}

StateCallback* Animator::findCallbackMatching(std::string_view state, bool (*matches)(const StateCallback*)) const
{
    if (!controller_ || !callbacks_) return nullptr;
    for (std::size_t s = 0; s < callbacks_->byState.size(); ++s) {
        // An empty name lets every state through, so the search then runs over the machine in
        // state order.
        if (!state.empty() && controller_->states[s].name != state) continue;
        for (StateCallback* c : callbacks_->byState[s])
            if (matches(c)) return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------- parameters

void Animator::resetParameters()
{
    // One slot per parameter, in the machine's order, so that parameter indices stored in
    // transitions can be used directly on values_.
    values_.assign(controller_ ? controller_->parameters.size() : 0, 0);
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters[i].initial;
}

int Animator::parameter(std::string_view name, ParameterKind kind, std::string_view action) const
{
    const char* kindName = kind == ParameterKind::Trigger ? "trigger" : "bool";
    if (!controller_) {
        log::warning(describe() + " has no state machine; " + std::string(action) + " " + kindName + " \"" +
                     std::string(name) + "\" does nothing");
        return -1;
    }
    const int index = controller_->findParameter(name);
    // The kind has to match as well: setTrigger() with the name of a bool ends in the error below,
    // which lists the names of the kind asked for.
    if (index >= 0 && controller_->parameters[std::size_t(index)].kind == kind) return index;
    std::string known;
    for (const animation::Parameter& p : controller_->parameters)
        if (p.kind == kind) known += (known.empty() ? "" : ", ") + p.name;
    log::error(describe() + ": no " + kindName + " \"" + std::string(name) + "\" to " + std::string(action) +
               (known.empty() ? "; the machine has none" : "; it has " + known));
    return -1;
}

void Animator::setTrigger(std::string_view name)
{
    if (int i = parameter(name, ParameterKind::Trigger, "set"); i >= 0) values_[std::size_t(i)] = 1;
}

void Animator::resetTrigger(std::string_view name)
{
    if (int i = parameter(name, ParameterKind::Trigger, "reset"); i >= 0) values_[std::size_t(i)] = 0;
}

bool Animator::isTriggerSet(std::string_view name) const
{
    int i = parameter(name, ParameterKind::Trigger, "read");
    return i >= 0 && values_[std::size_t(i)];
}

void Animator::setBool(std::string_view name, bool value)
{
    if (int i = parameter(name, ParameterKind::Bool, "set"); i >= 0) values_[std::size_t(i)] = value;
}

bool Animator::getBool(std::string_view name) const
{
    int i = parameter(name, ParameterKind::Bool, "read");
    return i >= 0 && values_[std::size_t(i)];
}

void Animator::setSpeed(float speed)
{
    if (!fields::kSpeed.holds(speed)) {
        // NaN fails the comparison and so ends as 0, like a negative speed; 250 becomes 100.
        const float used = speed > fields::kSpeed.max ? fields::kSpeed.max : 0;
        log::error(describe() + ": speed " + std::to_string(speed) + " is not " + fields::kSpeed.text() + "; " +
                   std::to_string(used) + " is used");
        speed = used;
    }
    speed_ = speed;
}

// ---------------------------------------------------------------- lifecycle

void Animator::onCreate()
{
    lifecycleBegun_ = true;
    if (!callbacks_) makeCallbacks();
}

void Animator::onEnable()
{
    // The registry is remembered so that removal goes to the same one the Animator was added to.
    registry_ = &animation::detail::AnimatorRegistry::of(runtime());
    registry_->add(*this);
}

void Animator::onDisable()
{
    if (registry_) registry_->remove(*this);
    // Cleared so that the destructor does not remove the Animator a second time.
    registry_ = nullptr;
    // Only an inactive object, its own flag or a parent's, causes a rewind. When just the
    // component is disabled, state, clip time and parameters stay for the next onEnable().
    if (!object().activeInHierarchy()) {
        restartPlayback();
        resetParameters();
    }
}

void Animator::restartPlayback()
{
    // This tells a running evaluation that its state is gone. Every step that calls outside code
    // compares epoch_ with the value it was given and returns without touching playback again.
    ++epoch_;
    state_ = -1;
    time_ = 0;
    loop_ = 0;
    nextEvent_ = 0;
    blendElapsed_ = 0;
    blendLength_ = 0;
    dropBindings();
}

void Animator::dropBindings()
{
    // fireEventsUpTo() and applyPose() hold plain pointers to a binding while outside code runs,
    // so during an evaluation the old bindings are parked, not destroyed.
    if (evaluating_) retired_.push_back(std::make_shared<decltype(bindings_)>(std::move(bindings_)));
    bindings_.clear();
    if (controller_) bindings_.resize(controller_->states.size());
}

// ---------------------------------------------------------------- evaluation

void Animator::evaluate(float dt)
{
    if (!controller_) return;
    evaluating_ = true;
    eventsLeft_ = kMostEventsPerEvaluation;
    // The epoch is passed by value: run() and its helpers keep the number from the start of the
    // evaluation while epoch_ itself may move on.
    run(dt, epoch_);
    evaluating_ = false;
    // Only now has every step that could refer to the replaced objects returned.
    retired_.clear();
}

void Animator::run(float dt, std::uint64_t epoch)
{
    if (state_ < 0) {
        // After entering, the same evaluation goes on to transitions and the pose, so the default
        // state shows in its first frame, or a transition leaves it at once.
        if (!enter(controller_->defaultState, epoch)) return;
    } else {
        const float stateSpeed = controller_->states[std::size_t(state_)].speed;
        const double advance = double(dt) * speed_ * stateSpeed;
        // A NaN, infinite or negative step would spoil time_ for good, so it is left out and time_
        // keeps its last value.
        if (std::isfinite(advance) && advance >= 0) {
            time_ += advance;
        } else if (!reportedStalledClock_) {
            reportedStalledClock_ = true;
            log::error(describe() + ": state \"" + controller_->states[std::size_t(state_)].name + "\" at speed " +
                       std::to_string(stateSpeed) + " gives the frame time " + std::to_string(dt) +
                       " no usable step; the clip stands still");
        }
        // The blend follows the Animator's speed but not the state's, so a slow state does not
        // stretch its blend in.
        if (isBlending()) blendElapsed_ += dt * speed_;
        if (!fireEventsUpTo(time_, epoch)) return;
    }
    // Outside code may have disabled the Animator without a rewind. The epoch is then unchanged
    // and the helper may have returned true, so this needs a check of its own, here and again
    // after a transition.
    if (!isActiveAndEnabled()) return;
    if (const Transition* transition = chooseTransition())
        if (!take(*transition, epoch)) return;
    if (!isActiveAndEnabled()) return;
    applyPose(epoch);
}

// Needs an entered state. Whole loops count: 5 s into a 2 s clip gives 2.5. The time of a clip
// that does not loop is not held at its end either, so it passes 1 too. Without a clip, or with
// one of no length, the answer is 1.
float Animator::normalizedTime() const
{
    const animation::State& state = controller_->states[std::size_t(state_)];
    if (!state.clip || !(state.clip->length > 0)) return 1.0f;
    // Loops of a code-made clip may outnumber what a float holds.
    return float(std::min(time_ / state.clip->length, double(std::numeric_limits<float>::max())));
}

const Transition* Animator::chooseTransition() const
{
    for (const Transition& t : controller_->transitions) {
        // An any-state transition is skipped when it leads to the state already playing, unless it
        // allows that; any other must start from the current state.
        if (t.from == kAnyState ? (t.to == state_ && !t.toSelf) : t.from != state_) continue;
        if (conditionsHold(t)) return &t;
    }
    return nullptr;
}

bool Animator::conditionsHold(const Transition& t) const
{
    if (t.trigger != kNoTrigger && !values_[std::size_t(t.trigger)]) return false;
    for (const animation::BoolCondition& c : t.conditions)
        if (bool(values_[std::size_t(c.parameter)]) != c.value) return false;
    // The exit time is in clip lengths and time_ runs on over loops, so 1.5 on a 2 s clip holds
    // from 3 s on, in the second loop. A state without a clip has length 0 and passes at once. A
    // negative exit time means there is no such condition.
    if (t.exitTime >= 0) {
        const animation::State& state = controller_->states[std::size_t(state_)];
        const double length = state.clip ? state.clip->length : 0;
        if (time_ < t.exitTime * length - kTolerance) return false;
    }
    return true;
}

bool Animator::enter(int state, std::uint64_t epoch)
{
    state_ = state;
    time_ = 0;
    loop_ = 0;
    nextEvent_ = 0;
    if (ClipBinding* b = binding(state)) b->rewriteSteps();
    if (!runCallbacks(state, Hook::Enter, currentState(), epoch)) return false;
    return fireEventsUpTo(0, epoch);
}

bool Animator::take(const Transition& transition, std::uint64_t epoch)
{
    // Everything is read from the transition before outside code may replace the machine.
    const int from = state_;
    const int to = transition.to;
    // Used up before any callback runs, so a trigger that a callback sets again stays set for a
    // later evaluation.
    if (transition.trigger != kNoTrigger) values_[std::size_t(transition.trigger)] = 0;
    blendLength_ = transition.blend;
    blendElapsed_ = 0;
    // The start of the blend has to be captured while the old pose is still on the object, before
    // callbacks or the new clip change it.
    if (ClipBinding* b = binding(to); b && transition.blend > 0) b->captureBlendStart();
    // Taken while state_ still names the old state, for the exit callbacks.
    const StateInfo leaving = currentState();

    state_ = to;
    time_ = 0;
    loop_ = 0;
    nextEvent_ = 0;
    if (ClipBinding* b = binding(to)) b->rewriteSteps();
    // state_ has already moved on, so an exit callback that asks currentState() gets the new
    // state; the old one is in the info it is handed.
    if (!runCallbacks(from, Hook::Exit, leaving, epoch)) return false;
    if (!runCallbacks(to, Hook::Enter, currentState(), epoch)) return false;
    return fireEventsUpTo(0, epoch);
}

bool Animator::runCallbacks(int state, Hook hook, const StateInfo& info, std::uint64_t epoch)
{
    if (!callbacks_) return true;
    // A callback may replace the machine: the list then lives on in retired_.
    const std::vector<StateCallback*>& list = callbacks_->byState[std::size_t(state)];
    for (StateCallback* callback : list) {
        if (hook == Hook::Enter)
            callback->onStateEnter(*this, info, 0);
        else
            callback->onStateExit(*this, info, 0);
        // Checked after each callback, since a rewind or new machine makes the rest of the list
        // obsolete. Merely disabling the Animator does not change the epoch, so the remaining
        // callbacks still run.
        if (epoch_ != epoch) return false;
    }
    return true;
}

bool Animator::fireEventsUpTo(double time, std::uint64_t epoch)
{
    ClipBinding* b = binding(state_);
    if (!b || b->clip().events.empty()) return true;
    const animation::AnimationClip& clip = b->clip();
    // Fires the events of the loop starting at `loopStart` that lie at or before `until`.
    auto fireUpTo = [&](double loopStart, double until) {
        while (nextEvent_ < clip.events.size() && loopStart + clip.events[nextEvent_].time <= until + kTolerance) {
            // Checked before the event is counted as passed, so an Animator disabled by one event
            // goes on with the next one when enabled again.
            if (!isActiveAndEnabled()) return false;
            // Moved on before the message is sent, so an event whose receiver disables the
            // Animator does not fire twice.
            const std::size_t index = nextEvent_++;
            if (eventsLeft_-- <= 0) {
                if (!reportedEventOverflow_) {
                    reportedEventOverflow_ = true;
                    log::error(clip.fileName + ": more than " + std::to_string(kMostEventsPerEvaluation) +
                               " events in one frame on \"" + animation::detail::objectPath(object()) +
                               "\"; the rest of the frame's are skipped");
                }
                // Events beyond the budget still count as passed, so they are dropped and do not
                // pile up into the next frame.
                continue;
            }
            const animation::ClipEvent& event = clip.events[index];
            const bool received = object().sendMessage(event.method, event.arg);
            if (epoch_ != epoch) return false;
            if (!received && b->firstMiss(index))
                log::error(clip.fileName + ":" + std::to_string(event.line) + ": <event method=\"" + event.method +
                           "\">: no component on \"" + animation::detail::objectPath(object()) + "\" has a method \"" +
                           event.method + "\"");
        }
        return true;
    };
    if (!loops(clip)) return fireUpTo(0, time);
    // A frame that passes whole loops finishes the loop it was in and jumps to
    // the one the time is in now: each event fires at most once per loop in a
    // frame, and the loops in between are not replayed one by one.
    const double current = std::floor((time + kTolerance) / clip.length);
    if (current > loop_) {
        if (!fireUpTo(loop_ * double(clip.length), loop_ * double(clip.length) + clip.length)) return false;
        loop_ = current;
        nextEvent_ = 0;
    }
    return fireUpTo(loop_ * double(clip.length), time);
}

void Animator::applyPose(std::uint64_t epoch)
{
    ClipBinding* b = binding(state_);
    if (!b) return;
    const animation::AnimationClip& clip = b->clip();
    // A looping clip wraps, so 5 s into a 2 s clip is 1 s; any other holds its last moment.
    const double clipTime = loops(clip) ? std::fmod(time_, double(clip.length)) : std::min(time_, double(clip.length));
    // isBlending() is true only for a positive blend length, so the division is sound. 0.1 s into
    // a 0.4 s blend gives 0.25, and once the time is up the weight is 1.
    const float weight = isBlending() ? blendElapsed_ / blendLength_ : 1.0f;
    // Writing a pose can run outside code too, for instance through an active flag, so the binding
    // gets the live counter along with the value to compare it with.
    b->apply(float(clipTime), weight, {&epoch_, epoch});
}

ClipBinding* Animator::binding(int state)
{
    const animation::State& s = controller_->states[std::size_t(state)];
    if (!s.clip) return nullptr;
    std::unique_ptr<ClipBinding>& slot = bindings_[std::size_t(state)];
    // Made on first use, so states that are never entered cost no binding.
    if (!slot) slot = std::make_unique<ClipBinding>(s.clip, object());
    return slot.get();
}

StateInfo Animator::currentState() const
{
    StateInfo info;
    // Before the default state is entered there is nothing to look up, and the info keeps its
    // defaults.
    if (!controller_ || state_ < 0) return info;
    const animation::State& state = controller_->states[std::size_t(state_)];
    info.name = state.name;
    info.nameHash = state.nameHash;
    info.normalizedTime = normalizedTime();
    info.length = state.clip ? state.clip->length : 0;
    info.speed = state.speed * speed_;
    info.loops = state.clip && state.clip->wrap == animation::Wrap::Loop;
    return info;
}

std::string Animator::describe() const
{
    std::string text = "Animator on \"" + animation::detail::objectPath(object()) + "\"";
    if (controller_) text += " (" + controller_->fileName + ")";
    return text;
}

// ---------------------------------------------------------------- type

void Animator::registerType()
{
    TypeBuilder<Animator>("Animator");
    FieldInfo controller;
    controller.name = "controller";
    controller.assign = [](Component& c, const FieldValue& v, FieldContext&) -> Result<void> {
        auto& animator = static_cast<Animator&>(c);
        if (v.text.empty() || v.text == "none") {
            animator.setController(nullptr);
            return {};
        }
        // The file is looked up before the Animator is touched, so a failed lookup leaves its
        // present machine in place.
        std::shared_ptr<const animation::StateMachineDefinition> machine = animation::library().stateMachine(v.text);
        if (!machine) {
            return Problem{"no state machine \"" + v.text + "\" (the file is missing or nothing of it could be read)"};
        }
        animator.setController(std::move(machine));
        return {};
    };
    FieldInfo speed;
    speed.name = "speed";
    speed.assign = [](Component& c, const FieldValue& v, FieldContext&) -> Result<void> {
        float value = 1;
        // Unlike setSpeed(), which falls back to a limit, a value out of range is refused here and
        // the old speed stays.
        if (!fields::parseFloat(v.text, value) || !fields::kSpeed.holds(value)) {
            return Problem{"expected a speed " + fields::kSpeed.text() + ", found \"" + v.text + "\""};
        }
        static_cast<Animator&>(c).speed_ = value;
        return {};
    };
    TypeInfo& info = TypeRegistry::ensure<Animator>();
    info.fields.push_back(std::move(controller));
    info.fields.push_back(std::move(speed));
}

}  // namespace rt
