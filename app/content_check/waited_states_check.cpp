/*
 * Holds a hand-kept table of component names, state names and triggers against a loaded scene. One
 * walk flattens the scene into the type names of its components and the state machines of its
 * animators. A table row applies only if its component is among those names; its triggers are then
 * looked for on the objects of a given name, and its states in the collected machines. Findings go
 * to the report and never stop the check.
 */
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

// A trigger a sequence sets on the Animators of the objects of a name (or below them).
struct FiredTrigger {
    std::string_view object;
    std::string_view trigger;
};

// The state names each world's sequence component listens for, and the triggers it fires
// (worlds/<world>/custom_animations_*.cpp); a sequence that waits for a new state or fires a new trigger adds it here.
struct WaitedStates {
    // Compared for equality with the type name of the scene's components, so the spelling here
    // must follow the class's registered name.
    std::string_view component;
    std::vector<std::string_view> states;
    std::vector<FiredTrigger> triggers;
};

const std::vector<WaitedStates>& waitedStates()
{
    // Built on the first call and kept. The string views point at literals, which live as long as
    // the program; a view of a temporary string must not be put here.
    static const std::vector<WaitedStates> table{
        {"CustomAnimationsWater",
         {"SolIdle", "RajosSol", "snow", "rain", "Show", "ShowRain"},
         {{"Sunlight", "click"},
          {"Evaporacio", "click"},
          {"WaterKids", "water"},
          {"Depuradora", "click"},
          {"River", "touch"}}},
        {"CustomAnimationsPlants",
         {"RegadoraAction", "Creixement_FlorsTancades", "Watering1", "Waiting", "SunlightAction", "rootWater"},
         {{"RootWater", "click"},
          {"Seed", "click"},
          {"Plant", "click"},
          {"RootWater", "return"},
          {"Seed", "return"},
          {"Plant", "return"}}},
        {"CustomAnimationsEnergy", {"sunrise", "WallFill"}, {}},
        {"CustomAnimationsVolcanos",
         {},
         {{"lava", "click"}, {"lava", "return"}, {"Boy", "return"}, {"Girl", "return"}, {"Birds", "return"}}},
    };
    return table;
}

bool declaresTrigger(const rt::Object& object, std::string_view trigger)
{
    // One declaring animator anywhere in the object's subtree is enough, and animators without a
    // controller are skipped.
    for (const rt::Animator* animator : object.getComponentsInChildren<rt::Animator>(true)) {
        if (!animator->controller()) continue;
        for (const rt::animation::Parameter& p : animator->controller()->parameters)
            if (p.kind == rt::animation::ParameterKind::Trigger && p.name == trigger) return true;
    }
    return false;
}

// Appends to `found` and goes on below a match, so objects of the same name nested in each other
// are all collected.
void objectsNamed(const rt::Object& object, std::string_view name, std::vector<const rt::Object*>& found)
{
    if (object.name() == name) found.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i) objectsNamed(*object.child(i), name, found);
}

void checkFiredTriggers(const rt::Scene& scene, const WaitedStates& sequence, std::string_view file,
                        ContentReport& report)
{
    for (const FiredTrigger& fired : sequence.triggers) {
        std::vector<const rt::Object*> targets;
        for (int i = 0; i < scene.rootCount(); ++i) objectsNamed(*scene.root(i), fired.object, targets);
        // One target that declares the trigger satisfies the check: of three objects named
        // "Plant", two may lack it without an error. With no targets this is false too, which is
        // why the empty case is tested first below and gets its own message.
        const bool declared = std::any_of(targets.begin(), targets.end(),
                                          [&](const rt::Object* o) { return declaresTrigger(*o, fired.trigger); });
        if (targets.empty())
            report.error(std::string(file), 0,
                         std::string(sequence.component) + " fires \"" + std::string(fired.trigger) + "\" on " +
                             std::string(fired.object) + ", which the scene has no object of that name for");
        else if (!declared)
            report.error(std::string(file), 0,
                         std::string(sequence.component) + " fires \"" + std::string(fired.trigger) + "\" on " +
                             std::string(fired.object) + ", whose animations have no such trigger");
    }
}

// Fills both lists in a single walk, parents before children. The machine pointers are borrowed
// from the animators' controllers, so they must not be kept beyond the scene. Duplicates stay in:
// a machine handed out by two animators is listed, and later checked, twice.
void collect(const rt::Object& object, std::vector<std::string>& components,
             std::vector<const rt::animation::StateMachineDefinition*>& machines)
{
    for (int i = 0; i < object.componentCount(); ++i) {
        const rt::Component& component = object.component(i);
        components.push_back(component.type().name);
        // The cast gives null for components of other kinds, so only animators that have a
        // controller add a machine.
        if (const auto* animator = dynamic_cast<const rt::Animator*>(&component); animator && animator->controller())
            machines.push_back(animator->controller().get());
    }
    for (int i = 0; i < object.childCount(); ++i) collect(*object.child(i), components, machines);
}

// The callback is recognised by its type string, so renaming that type means changing the literal
// here as well.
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
        // Rows for sequences that this scene does not contain are skipped; without this every
        // scene would be blamed for the states of all the other worlds.
        if (std::find(components.begin(), components.end(), waited.component) == components.end()) continue;
        checkFiredTriggers(scene, waited, file, report);
        for (std::string_view name : waited.states) {
            bool found = false;
            // The loop does not stop at the first match: if two machines have the state and only
            // one lacks the callback, that one is still reported.
            for (const rt::animation::StateMachineDefinition* machine : machines) {
                const int index = machine->findState(name);
                // A negative index means the machine has no such state. It must be ruled out
                // before the cast to std::size_t, which would turn -1 into a huge index.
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
