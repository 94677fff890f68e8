// The Animator component plays a state machine (state_machine_definition.h) on
// its object: the clip of the state it is in drives properties of the object
// and its descendants, and transitions move it between states on triggers,
// bool parameters and the end of a clip. Scene files give it its machine:
//   <component type="Animator" controller="Animations/Sun/Sun" speed="1"/>
//
// When: every live Animator (enabled, on an active object) is evaluated once a
// frame in the runtime's animation phase, after onUpdate and the physics steps
// and before onLateUpdate, in the order the Animators became live. So triggers
// and bools set in onUpdate act on the same frame, and onLateUpdate sees the
// pose of the frame.
//
// One evaluation, in this order:
//   1. The first evaluation after the Animator came alive, got a new machine or
//      was rewound enters the default state at time 0: its enter callbacks run,
//      then its clip's events at time 0. Later evaluations advance the clip time
//      by the frame time times the Animator's speed times the state's speed,
//      and fire the clip's events passed meanwhile, in time order; each event
//      fires once per play of the clip (once per loop when it loops), also when
//      a frame steps over its time. A frame that passes whole loops fires the
//      rest of the loop it was in, then those of the loop it ends in, and skips
//      the loops in between; an evaluation fires at most 1000 events.
//   2. At most one transition: the first whose conditions hold, any-state
//      transitions first, then those of the current state, in file order. It
//      uses up its trigger; the old state's exit callbacks run, then the new
//      state's enter callbacks, then the new clip's events at time 0.
//   3. The pose of the current state at its clip time is written. A transition
//      with a blend time moves the numbers from the pose they had when it was
//      taken to the new clip's over that many seconds; the change of state
//      itself (callbacks, events, the state info) happens at once.
//
// Triggers stay set until a transition uses them. A disabled Animator stands
// still and fires nothing; enabled again, it goes on where it was. Deactivating
// its object rewinds it instead: back to the default state with the parameters
// at their initial values, so an object shown again plays from the start (no
// exit callback runs for the state it was in). Speed 0 freezes the clip, its
// events and its exit times.
//
// Outside code runs from callbacks, events and active flags set by clips; it may
// set parameters, disable the Animator, deactivate objects or replace the
// machine. A rewind or a new machine ends the evaluation at once; the rest of a
// state change's callbacks still run when the Animator is only disabled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/animation/state_callback.h"
#include "runtime/animation/state_machine_definition.h"
#include "runtime/objects/component.h"

namespace rt {

class Object;

namespace animation::detail {
class AnimatorRegistry;
class ClipBinding;
}  // namespace animation::detail

class Animator : public Component {
public:
    Animator();
    // A copy (instantiation) plays the same machine at the same speed with the
    // same parameter values, from its default state, with callbacks of its own.
    Animator(const Animator& other);
    ~Animator() override;

    // The machine it plays; none: it stands still.
    const std::shared_ptr<const animation::StateMachineDefinition>& controller() const { return controller_; }
    // Replaces the machine: parameters at their initial values, new callbacks, and
    // the default state entered on the next evaluation.
    void setController(std::shared_ptr<const animation::StateMachineDefinition> controller);
    // setController() with the machine at a resource path, through the runtime's
    // animation library. False, logged, with the machine unchanged, when the file
    // is missing or unreadable.
    bool loadController(std::string_view path);

    // Parameters. A name the machine lacks (or of the other kind) is logged as an
    // error naming the object and the file, and changes nothing.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Multiplies the speed of every state; 0 freezes. A speed outside [0, 100]
    // is logged and taken as 100 when above it, as 0 otherwise (NaN included).
    float speed() const { return speed_; }
    void setSpeed(float speed);

    // The state playing now; an empty name before the first evaluation.
    StateInfo currentState() const;
    bool isBlending() const { return blendLength_ > 0 && blendElapsed_ < blendLength_; }

    // The first callback of type T on the named state (or on any state, with
    // none named), in file order; none before the Animator came alive.
    template <class T>
    T* findCallback(std::string_view state = {}) const
    {
        return static_cast<T*>(
            findCallbackMatching(state, [](const StateCallback* c) { return dynamic_cast<const T*>(c) != nullptr; }));
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void registerType();

private:
    friend class animation::detail::AnimatorRegistry;

    struct Callbacks;
    enum class Hook { Enter, Exit };

    StateCallback* findCallbackMatching(std::string_view state, bool (*matches)(const StateCallback*)) const;
    void evaluate(float dt);
    void run(float dt, std::uint64_t epoch);
    void restartPlayback();
    void dropBindings();
    void resetParameters();
    void makeCallbacks();
    // The parameter of that name and kind, or -1 with the error logged.
    int parameter(std::string_view name, animation::ParameterKind kind, std::string_view action) const;
    const animation::Transition* chooseTransition() const;
    bool conditionsHold(const animation::Transition& transition) const;
    // Each returns false when the evaluation must end: outside code rewound the
    // Animator or replaced its machine (or, for events, disabled it).
    bool enter(int state, std::uint64_t epoch);
    bool take(const animation::Transition& transition, std::uint64_t epoch);
    bool runCallbacks(int state, Hook hook, const StateInfo& info, std::uint64_t epoch);
    bool fireEventsUpTo(double time, std::uint64_t epoch);
    void applyPose(std::uint64_t epoch);
    animation::detail::ClipBinding* binding(int state);
    float normalizedTime() const;
    std::string describe() const;

    std::shared_ptr<const animation::StateMachineDefinition> controller_;
    float speed_ = 1;
    std::vector<char> values_;  // per parameter: a bool's value, or whether a trigger is set

    // Playback
    int state_ = -1;   // -1: the default state is entered on the next evaluation
    double time_ = 0;  // clip seconds since the state was entered, over all loops
    double loop_ = 0;  // the loop whose events are firing, a whole number (a double, as time_ is)
    std::size_t nextEvent_ = 0;
    float blendElapsed_ = 0;
    float blendLength_ = 0;
    std::uint64_t epoch_ = 0;  // grows with every rewind and new machine
    // Each fault of playback is logged once per Animator, not on every frame.
    bool reportedStalledClock_ = false;
    bool reportedEventOverflow_ = false;

    std::vector<std::unique_ptr<animation::detail::ClipBinding>> bindings_;  // per state, made on first entry
    bool bindingsStale_ = false;
    std::unique_ptr<Callbacks> callbacks_;
    // What outside code replaced during an evaluation, kept alive until it ends:
    // the loops that were walking it stop once they see the epoch change.
    std::vector<std::shared_ptr<const void>> retired_;
    bool evaluating_ = false;
    int eventsLeft_ = 0;  // of this evaluation's event budget

    animation::detail::AnimatorRegistry* registry_ = nullptr;  // while live
    std::size_t registryIndex_ = 0;
    bool lifecycleBegun_ = false;  // onCreate has run: callbacks are made at once
};

}  // namespace rt
