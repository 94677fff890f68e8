/*
 * Pairs each target's name with its function, to run them in turn or find one by name.
 */
#include "fuzz/fuzz_targets.h"

#include <array>

namespace {
constexpr std::array kTargets = {
    FuzzTarget{"scenes", &fuzzScenes},     FuzzTarget{"animations", &fuzzAnimations},
    FuzzTarget{"texts", &fuzzTexts},       FuzzTarget{"settings", &fuzzSettings},
    FuzzTarget{"pictures", &fuzzPictures}, FuzzTarget{"scripts", &fuzzScripts},
};
}  // namespace

std::span<const FuzzTarget> fuzzTargets() { return kTargets; }

const FuzzTarget* findFuzzTarget(std::string_view name)
{
    // The table lives as long as the process, so the pointer stays valid.
    for (const FuzzTarget& target : kTargets)
        if (target.name == name) return &target;
    return nullptr;
}
