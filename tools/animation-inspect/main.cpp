// animation-inspect <resources root> <state machine path>
//
// Reads a state-machine file and the clips it names as the app would, and
// prints its parameters, states, callbacks, transitions, curves and events.
// Problems in the files go to standard error in the app's log format. State
// callback types belong to the app, which this tool does not load: their names
// and field values are shown as written, unchecked.
//
// Exit status: 0 when the files read cleanly, 1 when problems were logged, 2
// when the state machine could not be read at all (or the arguments are wrong).
#include <iostream>
#include <string>

#include "runtime/animation/animation_library.h"
#include "runtime/animation/state_machine_summary.h"
#include "runtime/log/log.h"
#include "runtime/register_types.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: animation-inspect <resources root> <state machine path, without extension>\n"
                     "example: animation-inspect resources Animations/Water/Sun\n";
        return 2;
    }
    // The animatable properties belong to a runtime, and each type registers its own:
    // without them every curve would be reported as driving nothing.
    rt::RuntimeSettings settings;
    settings.resourcesRoot = argv[1];
    rt::Runtime runtime(settings);
    rt::registerRuntimeTypes();
    int problems = 0;
    rt::log::setSink([&problems](rt::LogLevel level, std::string_view text) {
        if (level != rt::LogLevel::Info) ++problems;
        std::cerr << '[' << rt::levelName(level) << "] " << text << '\n';
    });

    rt::Resources resources(argv[1]);
    rt::animation::AnimationLibrary library(resources, rt::animation::CallbackCheck::NamesOnly);
    std::shared_ptr<const rt::animation::StateMachineDefinition> machine = library.stateMachine(argv[2]);
    if (!machine) {
        std::cerr << "No state machine \"" << argv[2] << "\" could be read below " << argv[1] << '\n';
        return 2;
    }
    std::cout << rt::animation::summarize(*machine);
    return problems > 0 ? 1 : 0;
}
