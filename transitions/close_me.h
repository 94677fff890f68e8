// The close button of a modal panel: Close hides the button's parent (the
// panel) and announces "ModalPanelClosed". Bind it to the button's onClick.
#pragma once

#include "runtime/objects/component.h"

class CloseMe : public rt::Component {
public:
    void Close(int level);  // `level` is not used; buttons pass what they like

    static void registerType();
};
