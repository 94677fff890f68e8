// A plain-text summary of a state machine for content authors: parameters,
// states with their clips and callbacks, transitions in the order they are
// tried, and each clip's curves and events. The animation-inspect tool prints it.
#pragma once

#include <string>

#include "runtime/animation/state_machine_definition.h"

namespace rt::animation {

std::string summarize(const StateMachineDefinition& machine);

}  // namespace rt::animation
