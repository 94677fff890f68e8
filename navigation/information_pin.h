// An information pin of a world: the object's name is the pin's id. It finds
// the pin's record, writes the pin's title on its label, and tells the world
// controller whether a touch pulses the pin before the pop-up opens.
#pragma once

#include <optional>

#include "localisation/pins_manager.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class TextLabel;
}

class InformationPin : public rt::Component {
public:
    rt::Ref<rt::TextLabel> title;  // the pin's label
    bool hasText = true;           // write the pin's title on `title`
    bool makePulseOnClick = true;
    bool hiddeOnLoad = false;        // scene content shows the pin later
    std::optional<XMLWorldPin> pin;  // none when the pins data has no record of this name

    void onCreate() override;
    static void registerType();
};
