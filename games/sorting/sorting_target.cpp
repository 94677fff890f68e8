/*
 * Passes a drop on to the SortingElement of the dragged object, and logs a warning when there is
 * nothing to pass it to.
 */
#include "games/sorting/sorting_target.h"

#include "games/sorting/sorting_element.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

void SortingTarget::onDrop(const rt::PointerEvent& event)
{
    rt::Object* dragged = event.dragged;
    if (!dragged) {
        rt::log::warning("data.pointerDrag is null");
        return;
    }
    // The lookup names the abstract base, so it serves whatever element type the game attached.
    if (auto* element = dragged->getComponent<SortingElement>())
        element->Dropped(object());
    else
        rt::log::warning("The object " + dragged->name() + " dropped on " + object().name() + " is no sorting item");
    rt::log::info("Dropped object was: " + dragged->name());
}

void SortingTarget::registerType() { rt::TypeBuilder<SortingTarget>("SortingTarget"); }
