/*
 * Registers the gap type as a SortingTarget with nothing added.
 */
#include "games/sorting/fill_gaps_container.h"

#include "runtime/objects/type_builder.h"

void FillGapsContainer::registerType()
{
    rt::TypeBuilder<FillGapsContainer>("FillGapsContainer").base<SortingTarget>();
}
