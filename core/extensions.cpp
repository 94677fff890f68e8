/*
 * Rearranges scene objects by redistributing their local positions, and holds small helpers for
 * index lists, child objects, image alpha and category names. Shuffling a parent's children goes
 * through the list version.
 */
#include "core/extensions.h"

#include <array>

#include "runtime/ui/ui_image.h"

namespace Corvane::Extensions {

void shufflePositions(const std::vector<rt::Object*>& list)
{
    // Every position is read before any is written; the pool starts as large as the list, so no
    // draw meets an empty pool.
    std::vector<rt::Vec3> positions;
    positions.reserve(list.size());
    for (rt::Object* o : list) positions.push_back(o->localPosition());
    for (rt::Object* o : list) o->setLocalPosition(getAndRemoveRandomItem(positions));
}

void shuffleChildPositions(rt::Object& parent)
{
    std::vector<rt::Object*> children;
    children.reserve(std::size_t(parent.childCount()));
    for (int i = 0; i < parent.childCount(); ++i) children.push_back(parent.child(i));
    shufflePositions(children);
}

void initWithInt(std::vector<int>& list, int max)
{
    // Old contents go first; a max of zero or less leaves the list empty.
    list.clear();
    for (int i = 0; i < max; ++i) list.push_back(i);
}

void disableChildren(rt::Object& parent)
{
    for (int i = 0; i < parent.childCount(); ++i) parent.child(i)->setActive(false);
}

void SetTransparency(rt::UiImage* p_image, float p_transparency)
{
    if (p_image) p_image->color.a = p_transparency;
}

}  // namespace Corvane::Extensions

namespace Utilities {

GamesCategories getGameCategoryFromString(std::string_view name)
{
    // The order must follow GamesCategories from earth at 0: "energy" sits at index 2 and becomes
    // GamesCategories::energy.
    static constexpr std::array<std::string_view, 6> kCategories = {"earth",  "earthquake", "energy",
                                                                    "plants", "volcanos",   "waterCycle"};
    for (std::size_t i = 0; i < kCategories.size(); ++i)
        if (kCategories[i] == name) return GamesCategories(i);
    return GamesCategories::none;
}

}  // namespace Utilities
