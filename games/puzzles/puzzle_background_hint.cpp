/*
 * Registers the group name and the two hide flags as fields; the component has no run-time
 * behaviour of its own here.
 */
#include "games/puzzles/puzzle_background_hint.h"

#include "runtime/objects/type_builder.h"

void PuzzleBackgroundHint::registerType()
{
    rt::TypeBuilder<PuzzleBackgroundHint>("PuzzleBackgroundHint")
        .field("animationName", &PuzzleBackgroundHint::animationName)
        .field("hideOnCompleteAnimation", &PuzzleBackgroundHint::hideOnCompleteAnimation)
        .field("hideOnAnimation", &PuzzleBackgroundHint::hideOnAnimation);
}
