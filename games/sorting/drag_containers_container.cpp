/*
 * Registers the basket type on top of SortingTarget, adding no fields or methods.
 */
#include "games/sorting/drag_containers_container.h"

#include "runtime/objects/type_builder.h"

void DragContainersContainer::registerType()
{
    rt::TypeBuilder<DragContainersContainer>("DragContainersContainer").base<SortingTarget>();
}
