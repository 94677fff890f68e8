/*
 * Loads clips and state machines on demand and hands out shared, read-only results. Both lookups
 * take the same path: the map first, then read() for the text, then the parser, and only a
 * successful parse is stored. Reading a machine calls back into clip(), so machines that name the
 * same clip path share one object.
 */
#include "runtime/animation/animation_library.h"

#include "runtime/animation/detail/animation_files.h"
#include "runtime/animation/detail/animator_registry.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace rt::animation {

bool AnimationLibrary::read(std::string_view path, std::string& text, std::string& fileName) const
{
    // Resources itself logs a path it refuses.
    if (!resources_.locate(path, {kFileExtension}, IfMissing::Quiet)) return false;
    std::optional<std::string> content = resources_.text(path, IfMissing::Quiet);
    if (!content) return false;
    // The outputs are written only once the text is there, so a failed read leaves both strings as
    // they were.
    text = std::move(*content);
    fileName = std::string(path) + std::string(kFileExtension);
    return true;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view path)
{
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string text, fileName;
    if (!read(path, text, fileName)) return nullptr;
    std::shared_ptr<const AnimationClip> clip = detail::readClip(text, fileName);
    // The map holds a reference of its own, so a clip outlives the last Animator that uses it.
    if (clip) clips_.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<const StateMachineDefinition> AnimationLibrary::stateMachine(std::string_view path)
{
    if (auto it = stateMachines_.find(path); it != stateMachines_.end()) return it->second;
    std::string text, fileName;
    if (!read(path, text, fileName)) return nullptr;
    std::shared_ptr<const StateMachineDefinition> machine = detail::readStateMachine(
        text, fileName, [this](std::string_view clipPath) { return clip(clipPath); }, check_);
    if (machine) stateMachines_.emplace(std::string(path), machine);
    return machine;
}

AnimationLibrary& library() { return detail::AnimatorRegistry::of(runtime()).library(); }

}  // namespace rt::animation
