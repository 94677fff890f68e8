// The opacity fades that the games, the games controller and the game-over
// screen share: linear steps, no delay, over a whole tree of objects.
#pragma once

#include <functional>

namespace rt {
class Object;
}

namespace gameFades {
// Each direct child of `target` that is active in the hierarchy (or will be,
// once `target` is: its own flag is on), in child order, fades from `from` to
// `to` over `duration` seconds, and so does everything active below it;
// inactive subtrees are skipped.
void fadeChildren(rt::Object& target, float from, float to, float duration);
// One fade step on `target` itself, with `onComplete` (may be empty) at its end.
void fade(rt::Object& target, float from, float to, float duration, std::function<void()> onComplete = {});
}  // namespace gameFades
