#include "app/content_check/waited_states_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/content_check/content_report.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_machine_definition.h"
#include "runtime/objects/object.h"
#include "runtime/objects/scene.h"
#include "runtime/objects/type_info.h"

namespace {

// The state names each world's sequence component listens for (worlds/<world>/custom_animations_*.cpp); a
// sequence that waits for a new state adds it here.
struct WaitedStates {
    std::string_view component;
    std::vector<std::string_view> states;
};

const std::vector<WaitedStates>& waitedStates()
{
    static const std::vector<WaitedStates> table{
        {"CustomAnimationsWater", {"SolIdle", "RajosSol", "snow", "rain", "Show", "ShowRain"}},
        {"CustomAnimationsPlants",
         {"RegadoraAction", "Creixement_FlorsTancades", "Watering1", "Waiting", "SunlightAction", "rootWater"}},
        {"CustomAnimationsEnergy", {"sunrise", "WallFill"}},
    };
    return table;
}

void collect(const rt::Object& object, std::vector<std::string>& components,
             std::vector<const rt::animation::StateMachineDefinition*>& machines)
{
    for (int i = 0; i < object.componentCount(); ++i) {
        const rt::Component& component = object.component(i);
        components.push_back(component.type().name);
        if (const auto* animator = dynamic_cast<const rt::Animator*>(&component); animator && animator->controller())
            machines.push_back(animator->controller().get());
    }
    for (int i = 0; i < object.childCount(); ++i) collect(*object.child(i), components, machines);
}

bool sendsStateMessages(const rt::animation::State& state)
{
    return std::any_of(state.callbacks.begin(), state.callbacks.end(),
                       [](const rt::animation::CallbackEntry& c) { return c.type == "AnimBehaviourManager"; });
}

}  // namespace

void checkWaitedStates(const rt::Scene& scene, std::string_view file, ContentReport& report)
{
    std::vector<std::string> components;
    std::vector<const rt::animation::StateMachineDefinition*> machines;
    for (int i = 0; i < scene.rootCount(); ++i) collect(*scene.root(i), components, machines);
    for (const WaitedStates& waited : waitedStates()) {
        if (std::find(components.begin(), components.end(), waited.component) == components.end()) continue;
        for (std::string_view name : waited.states) {
            bool found = false;
            for (const rt::animation::StateMachineDefinition* machine : machines) {
                const int index = machine->findState(name);
                if (index < 0) continue;
                found = true;
                const rt::animation::State& state = machine->states[std::size_t(index)];
                if (!sendsStateMessages(state))
                    report.error(machine->fileName, state.line,
                                 "the state " + std::string(name) + ", which " + std::string(waited.component) +
                                     " waits for, has no AnimBehaviourManager");
            }
            if (!found)
                report.error(std::string(file), 0,
                             std::string(waited.component) + " waits for the state " + std::string(name) +
                                 ", which no state machine of the scene has");
        }
    }
}
