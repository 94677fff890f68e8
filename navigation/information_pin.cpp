/*
 * Resolves a pin's record by object name, fills its label and may then hide the pin, all once, on
 * creation.
 */
#include "navigation/information_pin.h"

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/ui/text_label.h"

void InformationPin::onCreate()
{
    // The record is copied, so `pin` stays empty when no record matches and the label keeps its
    // text.
    if (const XMLWorldPin* record = PinsManager::GetPin(object().name())) pin = *record;
    if (hasText && pin) {
        std::vector<std::string> parts = PinsManager::GetTextFromPin(*pin);
        if (parts.empty())
            rt::log::warning("No text picked form the XML pins");
        else if (rt::TextLabel* label = title.get())
            label->setText(std::move(parts.front()));
    }
    // Hiding comes last, so the label is already written when the pin is shown later.
    if (hiddeOnLoad) object().setActive(false);
}

void InformationPin::registerType()
{
    rt::TypeBuilder<InformationPin>("InformationPin")
        .field("title", &InformationPin::title)
        .field("hasText", &InformationPin::hasText)
        .field("makePulseOnClick", &InformationPin::makePulseOnClick)
        .field("hiddeOnLoad", &InformationPin::hiddeOnLoad);
}
