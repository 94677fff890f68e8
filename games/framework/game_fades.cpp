#include "games/framework/game_fades.h"

#include "runtime/objects/object.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"

namespace gameFades {

void fade(rt::Object& target, float from, float to, float duration, std::function<void()> onComplete)
{
    rt::runtime().tweens().chain(target).fade(
        {.from = from, .to = to, .duration = duration, .ease = rt::Ease::Linear, .onComplete = std::move(onComplete)});
}

void fadeChildren(rt::Object& target, float from, float to, float duration)
{
    for (int i = 0; i < target.childCount(); ++i) {
        rt::Object& child = *target.child(i);
        // Its own flag, not activeInHierarchy: a game fades in from its enable
        // handler, before the activation has reached its children.
        if (!child.activeSelf()) continue;
        fade(child, from, to, duration);
        fadeChildren(child, from, to, duration);
    }
}

}  // namespace gameFades
