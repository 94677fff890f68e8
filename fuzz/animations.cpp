#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_resources.h"
#include "runtime/animation/animation_library.h"
#include "runtime/animation/animator.h"
#include "runtime/objects/type_info.h"

namespace {

// About two seconds: loops come round, exit times pass and blends finish.
constexpr int kPlayFrames = 120;
constexpr std::string_view kOwnPath = "Animations/Fuzz/Fuzz";
// A clip on its own plays in a machine of one state that loops over it.
constexpr std::string_view kMachineForClipPath = "Animations/Fuzz/PlaysClip";
constexpr std::string_view kMachineForClip = R"(<stateMachine default="Play">
  <state name="Play" clip="Animations/Fuzz/Fuzz"/>
</stateMachine>
)";

// The object below `player` at a clip's path ("A/B"), made when missing.
rt::Object& objectAt(rt::Object& player, std::string_view path)
{
    rt::Object* object = &player;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string name(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        rt::Object* child = object->findChild(name);
        object = child ? child : &object->createChild(name);
    }
    return *object;
}

bool hasComponentOfType(const rt::Object& object, const rt::TypeInfo& type)
{
    for (int i = 0; i < object.componentCount(); ++i) {
        const rt::Component& component = object.component(i);
        if (rt::TypeRegistry::find(typeid(component)) == &type) return true;
    }
    return false;
}

// What the machine's clips animate: each path's object, with a component of
// each type a curve names, so that every curve finds its property.
void buildAnimatedObjects(rt::Object& player, const rt::animation::StateMachineDefinition& machine)
{
    for (const rt::animation::State& state : machine.states) {
        if (!state.clip) continue;
        for (const rt::animation::ClipCurve& curve : state.clip->curves) {
            rt::Object& object = objectAt(player, curve.path);
            if (curve.component.empty()) continue;
            const rt::TypeInfo* type = rt::TypeRegistry::find(curve.component);
            if (type && type->create && !hasComponentOfType(object, *type)) object.attach(type->create(), *type);
        }
    }
}

// Pulls every trigger and flips every bool now and then, so that every
// transition gets its chance.
void pullParameters(rt::Animator& animator, const rt::animation::StateMachineDefinition& machine, int frame)
{
    for (std::size_t i = 0; i < machine.parameters.size(); ++i) {
        const rt::animation::Parameter& parameter = machine.parameters[i];
        if ((frame + int(i)) % 17 != 0) continue;
        if (parameter.kind == rt::animation::ParameterKind::Trigger)
            animator.setTrigger(parameter.name);
        else
            animator.setBool(parameter.name, !animator.getBool(parameter.name));
    }
}

}  // namespace

void fuzzAnimations(std::string_view input)
{
    FuzzFiles files = splitFuzzFiles(input);
    const bool isClip = xmlRootName(files.main) == "clip";
    files.others.insert(files.others.begin(), {std::string(kOwnPath) + ".xml", files.main});
    if (isClip)
        files.others.insert(files.others.begin() + 1, {std::string(kMachineForClipPath) + ".xml", kMachineForClip});
    auto overlay = ScratchResources::shared().lay(files.others);

    FuzzSession session;
    rt::Runtime& runtime = session.runtime();
    runtime.registerScene("stage", [](rt::Scene&) { return true; });
    runtime.loadFirstScene("stage");
    const auto machine = rt::animation::library().stateMachine(isClip ? kMachineForClipPath : kOwnPath);
    if (!machine) return;
    rt::Object& player = runtime.createObject("Player");
    buildAnimatedObjects(player, *machine);
    auto& animator = player.addComponent<rt::Animator>();
    animator.setController(machine);
    for (int frame = 0; frame < kPlayFrames; ++frame) {
        pullParameters(animator, *machine, frame);
        // Hidden and shown again once: a rewind to the default state.
        if (frame == kPlayFrames / 2) player.setActive(false);
        if (frame == kPlayFrames / 2 + 1) player.setActive(true);
        runtime.step();
    }
}
