// State callbacks: small components attached to states of a state machine in
// its file (<callback type=".."> inside a <state>), told when the Animator
// playing the machine enters and leaves that state. App code derives from
// StateCallback and registers the type with its fields:
//   TypeBuilder<Announcer>("Announcer").base<StateCallback>().field("message", &Announcer::message);
//
// Lifecycle: every Animator creates its own instances, in file order, when it
// first comes alive or is given a state machine, sets their fields from the
// file, and destroys them with itself or when its state machine is replaced.
// They are not in the object tree: no lifecycle step (onCreate, onUpdate, ...)
// ever runs on them and no lookup finds them. A Ref to one reads none once its
// Animator has dropped it. Only the two hooks below are called, during the
// animation phase of the frame (see animator.h for the order).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/objects/component.h"

namespace rt {

class Animator;

// The state an Animator plays, as callbacks and queries see it. A copy is a
// plain value: it does not follow the state as it plays on.
struct StateInfo {
    std::string name;            // empty: no state (no state machine, or not yet started)
    std::uint32_t nameHash = 0;  // animation::stateNameHash(name)
    // Clip time over clip length: 1 once played through, 2.5 halfway through a
    // third loop; it grows on past 1 in a clip played once. A state without a
    // clip (or with one of length 0) counts as played through: 1.
    float normalizedTime = 0;
    float length = 0;  // seconds of the clip at speed 1; 0 without a clip
    float speed = 1;   // the state's speed times the Animator's
    bool loops = false;

    bool isName(std::string_view stateName) const { return stateName == name; }
};

class StateCallback : public Component {
public:
    // Called with the Animator, the state entered or left, and the index of the
    // machine's layer (machines have one layer, 0).
    virtual void onStateEnter(Animator&, const StateInfo&, int) {}
    virtual void onStateExit(Animator&, const StateInfo&, int) {}

    // NOTE: a state callback belongs to no scene object; its Animator's object is
    // animator.object() in the hooks.
    Object& object() const = delete;
};

}  // namespace rt
