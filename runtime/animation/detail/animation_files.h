// Reading clip and state-machine files from their text; AnimationLibrary finds
// the files and caches what these return.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animation_library.h"
#include "runtime/animation/state_machine_definition.h"

namespace rt::animation::detail {

// None when the text is not well-formed XML or not a <clip>.
std::shared_ptr<AnimationClip> readClip(std::string_view xml, std::string_view fileName);

// The clip at a resource path, or none when it is missing or unreadable.
using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

// None when the text is not well-formed XML, not a <stateMachine>, or has no state.
std::shared_ptr<StateMachineDefinition> readStateMachine(std::string_view xml, std::string_view fileName,
                                                         const ClipSource& clips, CallbackCheck check);

}  // namespace rt::animation::detail
