/*
 * Sets up fill-the-gaps for SortingGame: items and gaps get their components unless the template
 * already gave them one, and the filled-in pictures are hidden. FillGapsElement later shows them
 * one at a time by name.
 */
#include "games/sorting/fill_the_gaps.h"

#include "games/sorting/fill_gaps_container.h"
#include "games/sorting/fill_gaps_element.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

SortingElement& FillTheGaps::attachElement(rt::Object& item)
{
    if (auto* element = item.getComponent<FillGapsElement>()) return *element;
    return item.addComponent<FillGapsElement>();
}

void FillTheGaps::attachTarget(rt::Object& target)
{
    if (!target.getComponent<FillGapsContainer>()) target.addComponent<FillGapsContainer>();
}

void FillTheGaps::prepare()
{
    rt::Object* filled = okElementsContainer.get();
    if (!filled) {
        rt::log::error("The game " + object().name() + " has no okElementsContainer; its gaps stay empty");
        return;
    }
    // Only the direct children are switched off, not the container, since a picture activated
    // inside an inactive parent would still not show.
    for (int i = 0; i < filled->childCount(); ++i) filled->child(i)->setActive(false);
}

void FillTheGaps::registerType()
{
    rt::TypeBuilder<FillTheGaps>("FillTheGaps")
        .base<SortingGame>()
        .field("okElementsContainer", &FillTheGaps::okElementsContainer)
        .field("animationsContainer", &FillTheGaps::animationsContainer);
}
