/*
 * Deactivates the parent object, if there is one, and then announces the closing.
 */
#include "transitions/close_me.h"

#include "core/messages.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void CloseMe::Close(int)
{
    rt::log::info("Close Me!");
    if (rt::Object* panel = object().parent())
        panel->setActive(false);
    else
        rt::log::warning("CloseMe on \"" + object().name() + "\": no parent to close");
    // Sent without a parent too, so a listener cannot take it as proof that a panel was hidden.
    rt::runtime().messages().send({.name = Messages::ModalPanelClosed});
}

void CloseMe::registerType() { rt::TypeBuilder<CloseMe>("CloseMe").method("Close", &CloseMe::Close); }
