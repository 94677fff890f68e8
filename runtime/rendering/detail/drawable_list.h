// The world drawables now active and enabled, in the order they became so.
#pragma once

#include <vector>

namespace rt {
class WorldDrawable;
}

namespace rt::detail {

void addDrawable(WorldDrawable& drawable);
void removeDrawable(WorldDrawable& drawable);
// Those still alive; destroyed ones leave the list here.
std::vector<WorldDrawable*> liveDrawables();

}  // namespace rt::detail
