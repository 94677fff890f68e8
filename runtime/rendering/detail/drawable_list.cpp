#include "runtime/rendering/detail/drawable_list.h"

#include "runtime/objects/handle.h"
#include "runtime/rendering/world_drawable.h"

namespace rt::detail {

// Drawing order comes from sorting (layer, order, depth, enable serial), not
// from this list, so a drawable leaves it by a swap with the last one: a
// scene of thousands unloads in linear time.
struct DrawableSlot {
    static std::size_t& of(WorldDrawable& d) { return d.drawListSlot_; }
};

namespace {

std::vector<Ref<WorldDrawable>>& drawables()
{
    static std::vector<Ref<WorldDrawable>> list;
    return list;
}

void removeAt(std::size_t slot)
{
    auto& list = drawables();
    if (slot + 1 < list.size()) {
        list[slot] = list.back();
        if (WorldDrawable* moved = list[slot].get()) DrawableSlot::of(*moved) = slot;
    }
    list.pop_back();
}

}  // namespace

void addDrawable(WorldDrawable& drawable)
{
    DrawableSlot::of(drawable) = drawables().size();
    drawables().emplace_back(drawable);
}

void removeDrawable(WorldDrawable& drawable)
{
    std::size_t& slot = DrawableSlot::of(drawable);
    auto& list = drawables();
    if (slot < list.size() && list[slot].get() == &drawable) removeAt(slot);
    slot = kNoDrawListSlot;
}

std::vector<WorldDrawable*> liveDrawables()
{
    std::vector<WorldDrawable*> out;
    auto& list = drawables();
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size();) {
        if (WorldDrawable* d = list[i].get()) {
            out.push_back(d);
            ++i;
        } else {
            removeAt(i);  // destroyed without being disabled first; the last one takes its place
        }
    }
    return out;
}

}  // namespace rt::detail
