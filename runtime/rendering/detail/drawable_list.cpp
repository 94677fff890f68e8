#include "runtime/rendering/detail/drawable_list.h"

#include "runtime/rendering/world_drawable.h"

namespace rt::detail {

// Drawing order comes from sorting (layer, order, depth, enable serial), not
// from this list, so a drawable leaves it by a swap with the last one: a
// scene of thousands unloads in linear time.
struct DrawableSlot {
    static std::size_t& of(WorldDrawable& d) { return d.drawListSlot_; }
};

void DrawableList::removeAt(std::size_t slot)
{
    if (slot + 1 < drawables_.size()) {
        drawables_[slot] = drawables_.back();
        if (WorldDrawable* moved = drawables_[slot].get()) DrawableSlot::of(*moved) = slot;
    }
    drawables_.pop_back();
}

void DrawableList::add(WorldDrawable& drawable)
{
    DrawableSlot::of(drawable) = drawables_.size();
    drawables_.emplace_back(drawable);
}

void DrawableList::remove(WorldDrawable& drawable)
{
    std::size_t& slot = DrawableSlot::of(drawable);
    if (slot < drawables_.size() && drawables_[slot].get() == &drawable) removeAt(slot);
    slot = kNoDrawListSlot;
}

std::vector<WorldDrawable*> DrawableList::live()
{
    std::vector<WorldDrawable*> out;
    out.reserve(drawables_.size());
    for (std::size_t i = 0; i < drawables_.size();) {
        if (WorldDrawable* d = drawables_[i].get()) {
            out.push_back(d);
            ++i;
        } else {
            removeAt(i);  // destroyed without being disabled first; the last one takes its place
        }
    }
    return out;
}

}  // namespace rt::detail
