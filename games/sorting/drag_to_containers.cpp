/*
 * Fits SortingGame with baskets and jumping items through its virtual hooks. The attach hooks
 * reuse a component already on the object and add one otherwise, so a template may author its own;
 * the hook for the last placed item ends the game and schedules the baskets' removal.
 */
#include "games/sorting/drag_to_containers.h"

#include "core/app_preferences.h"
#include "games/sorting/drag_containers_container.h"
#include "games/sorting/drag_containers_element.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

SortingElement& DragToContainers::attachElement(rt::Object& item)
{
    // One the template authored is kept (and counted once).
    if (auto* element = item.getComponent<DragContainersElement>()) return *element;
    return item.addComponent<DragContainersElement>();
}

void DragToContainers::attachTarget(rt::Object& target)
{
    if (!target.getComponent<DragContainersContainer>()) target.addComponent<DragContainersContainer>();
}

void DragToContainers::allItemsPlaced()
{
    gameOver();
    DestroyContainers();
}

void DragToContainers::DestroyContainers()
{
    // The destroy is delayed, so the baskets and their pile stay in view after gameOver() is
    // called.
    if (rt::Object* containers = containersContainer.get())
        rt::runtime().destroy(*containers, AppPreferences::gamesDelayBeforeGameOver);
}

void DragToContainers::registerType()
{
    rt::TypeBuilder<DragToContainers>("DragToContainers")
        .base<SortingGame>()
        .field("keepItemsWhenCompleted", &DragToContainers::keepItemsWhenCompleted)
        .method("DestroyContainers", &DragToContainers::DestroyContainers);
}
