// The world sequences wait for named states of their animations: the
// "OnStateEnter" and "OnStateExit" that an AnimBehaviourManager on the state
// sends. A state renamed in its state machine, or left without that callback,
// leaves the sequence waiting for ever, with no error anywhere; this names the
// scene and the state. The triggers a sequence fires on objects of a name must
// likewise be declared by those objects' animations.
#pragma once

#include <string_view>

namespace rt {
class Scene;
}
class ContentReport;

// `scene` is loaded but not live; `file` names it in the report.
void checkWaitedStates(const rt::Scene& scene, std::string_view file, ContentReport& report);
