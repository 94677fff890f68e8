// The more-apps button's own look, in the downloaded button template: of its
// two icons it shows the one that is not this app (an app never promotes
// itself), and it fades out while a world opens and back in on the home.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/tweens/tweens.h"

namespace rt {
class Object;
}

class CrossellingButton : public rt::Component {
public:
    rt::Ref<rt::Object> preferedIcon;  // named after the app it promotes
    rt::Ref<rt::Object> auxiliarIcon;
    rt::Ref<rt::Object> background;
    rt::Ref<rt::Object> iconContainer;
    rt::TweenChain transitionFade;  // the last fade started

    // Fades the button out over 0.5 s, then deactivates it.
    void Disable();
    // Fades it back in over 0.5 s (the button shown again by the home).
    void Show();

    void onStart() override;
    static void registerType();

private:
    void fadeAll(float from, float to, bool thenHide);
};
