/*
 * Finds states and parameters by name with a linear scan, answering the index that transitions
 * store or -1, and hashes state names.
 */
#include "runtime/animation/state_machine_definition.h"

namespace rt::animation {

int StateMachineDefinition::findState(std::string_view name) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int StateMachineDefinition::findParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

std::uint32_t stateNameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    // Unsigned bytes keep the hash of non-ASCII names independent of whether char is signed.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace rt::animation
