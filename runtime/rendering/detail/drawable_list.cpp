#include "runtime/rendering/detail/drawable_list.h"

#include <algorithm>

#include "runtime/objects/handle.h"
#include "runtime/rendering/world_drawable.h"

namespace rt::detail {

namespace {
std::vector<Ref<WorldDrawable>>& drawables()
{
    static std::vector<Ref<WorldDrawable>> list;
    return list;
}
}  // namespace

void addDrawable(WorldDrawable& drawable) { drawables().emplace_back(drawable); }

void removeDrawable(WorldDrawable& drawable)
{
    std::erase_if(drawables(), [&](const Ref<WorldDrawable>& r) { return !r || r.get() == &drawable; });
}

std::vector<WorldDrawable*> liveDrawables()
{
    std::vector<WorldDrawable*> out;
    auto& list = drawables();
    out.reserve(list.size());
    std::erase_if(list, [](const Ref<WorldDrawable>& r) { return !r; });
    for (const Ref<WorldDrawable>& r : list) out.push_back(r.get());
    return out;
}

}  // namespace rt::detail
