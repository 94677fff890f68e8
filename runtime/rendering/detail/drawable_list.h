// The world drawables of one runtime now active and enabled, in no particular
// order (the renderer sorts them); a service of the runtime. Adding and
// removing one take constant time.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/objects/handle.h"

namespace rt {
class WorldDrawable;
}

namespace rt::detail {

inline constexpr std::size_t kNoDrawListSlot = static_cast<std::size_t>(-1);

class DrawableList {
public:
    void add(WorldDrawable& drawable);
    void remove(WorldDrawable& drawable);
    // Those still alive; destroyed ones leave the list here.
    std::vector<WorldDrawable*> live();

private:
    void removeAt(std::size_t slot);

    std::vector<Ref<WorldDrawable>> drawables_;
};

}  // namespace rt::detail
