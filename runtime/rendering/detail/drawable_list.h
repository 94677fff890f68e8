// The world drawables now active and enabled, in no particular order (the
// renderer sorts them). Adding and removing one take constant time.
#pragma once

#include <cstddef>
#include <vector>

namespace rt {
class WorldDrawable;
}

namespace rt::detail {

inline constexpr std::size_t kNoDrawListSlot = static_cast<std::size_t>(-1);

void addDrawable(WorldDrawable& drawable);
void removeDrawable(WorldDrawable& drawable);
// Those still alive; destroyed ones leave the list here.
std::vector<WorldDrawable*> liveDrawables();

}  // namespace rt::detail
