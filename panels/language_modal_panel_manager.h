// The language panel's own controls: it closes the panel, and on request
// closes it announcing "LanguageHasBeenChanged" so that the home is loaded
// again with what was chosen.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
}

class LanguageModalPanelManager : public rt::Component {
public:
    rt::Ref<rt::Object> modalPanel;    // the panel's backdrop
    rt::Ref<rt::Object> contentPanel;  // the panel's content

    // The backdrop comes back with the panel, whichever way it was closed before.
    void onEnable() override;
    void LanguageHasBeenChanged();
    // Closes the panel, leaving the language as it is (its close button and the back key).
    void ClosePanel();
    static void registerType();
};
