// The credits panel behind the parental gate: the credits and a close button.
// Opening it is reported to analytics as "OpenCredits"; closing destroys the
// whole panel and gives the home back.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Button;
class TextLabel;
}  // namespace rt

class CreditsModalPanelManager : public rt::Component {
public:
    rt::Ref<rt::Button> closeButton;
    rt::Ref<rt::TextLabel> illustrator;

    void onStart() override;
    void onUpdate() override;
    // A close already running ignores further requests (the back key is held for several frames).
    void CloseMe();
    static void registerType();

private:
    bool closing_ = false;
};
