// A state machine as read from its file (animation_library.h, docs/animation.md):
// parameters, named states with a clip and a speed, the callbacks attached to
// each state, and the transitions between them. Immutable once read and shared
// by every Animator that plays it; each Animator keeps its own parameter values,
// playing state and callback instances.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/animation/animation_clip.h"
#include "runtime/objects/field_traits.h"

namespace rt {
struct TypeInfo;
}

namespace rt::animation {

enum class ParameterKind { Trigger, Bool };

struct Parameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
    bool initial = false;  // bools: the value at the start and after a rewind
};

// One state callback to create for every Animator that plays the state.
struct CallbackEntry {
    std::string type;  // registered type name
    // None when the type is unknown or was not checked (CallbackCheck::NamesOnly).
    const TypeInfo* typeInfo = nullptr;
    std::vector<std::pair<std::string, FieldValue>> fields;
    int line = 0;
};

struct State {
    std::string name;
    std::uint32_t nameHash = 0;
    std::string clipPath;                       // as written; empty for none
    std::shared_ptr<const AnimationClip> clip;  // none: no clip, or it could not be read
    float speed = 1;                            // times the clip's own pace
    std::vector<CallbackEntry> callbacks;
    int line = 0;
};

struct BoolCondition {
    int parameter = -1;
    bool value = true;
};

inline constexpr int kAnyState = -1;
inline constexpr int kNoTrigger = -1;

struct Transition {
    int from = kAnyState;  // a state index, or kAnyState
    int to = 0;
    int trigger = kNoTrigger;  // a parameter index
    std::vector<BoolCondition> conditions;
    // Normalised time the state must have reached (1: its clip played through
    // once; 2.5: halfway through a third loop); once reached it stays reached.
    // Below 0: none.
    float exitTime = -1;
    float blend = 0;      // seconds over which the pose moves to the new state
    bool toSelf = false;  // any-state transitions: may restart the state playing now
    int line = 0;
};

struct StateMachineDefinition {
    std::string fileName;  // resource path with extension, for error lines
    std::vector<Parameter> parameters;
    std::vector<State> states;            // never empty once read
    std::vector<Transition> transitions;  // any-state ones first, then in file order
    int defaultState = 0;

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
};

// The hash of a state name that StateInfo::nameHash carries (32-bit FNV-1a of the UTF-8 bytes).
std::uint32_t stateNameHash(std::string_view name);

}  // namespace rt::animation
