// Clip and state-machine files by resource path ("Animations/Sun/Rise", no
// extension; the files are ".xml", format in docs/animation.md). Each file is
// read once and shared while the library lives; the runtime has one
// (animation::library()), the inspection tool makes its own.
//
// A missing file answers none without a word: the caller logs it with its own
// context (the state that names the clip, the field that names the machine).
// Problems inside a file are logged as "<file>:<line>: <element>: <message>";
// the faulty piece is skipped and the rest plays. A file that is not
// well-formed XML, or not of the kind asked for, answers none and is not
// remembered, so asking again logs again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/state_machine_definition.h"

namespace rt {
class Resources;
}

namespace rt::animation {

inline constexpr std::string_view kFileExtension = ".xml";

// How state callbacks named in state-machine files are checked.
enum class CallbackCheck {
    Full,       // the type must be a registered state callback and each field must parse
    NamesOnly,  // taken as written (for tools that do not know the app's types); never created
};

class AnimationLibrary {
public:
    explicit AnimationLibrary(const Resources& resources, CallbackCheck check = CallbackCheck::Full)
        : resources_(resources), check_(check)
    {
    }
    AnimationLibrary(const AnimationLibrary&) = delete;
    AnimationLibrary& operator=(const AnimationLibrary&) = delete;

    std::shared_ptr<const AnimationClip> clip(std::string_view path);
    std::shared_ptr<const StateMachineDefinition> stateMachine(std::string_view path);

    int cachedStateMachineCount() const { return int(stateMachines_.size()); }

private:
    // The file's text and its name for error lines; none when missing.
    bool read(std::string_view path, std::string& text, std::string& fileName) const;

    const Resources& resources_;
    CallbackCheck check_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const StateMachineDefinition>, std::less<>> stateMachines_;
};

// The library of the current runtime.
AnimationLibrary& library();

}  // namespace rt::animation
