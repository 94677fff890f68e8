// Fades its object in when it is enabled and out on request: the object's own
// canvas group, image, text and sprite, and with applyOnChildren those of its
// children and grandchildren too (each is faded by a step of its own, as a
// fade step drives one object). Fades are always linear.
#pragma once

#include <vector>

#include "runtime/objects/component.h"
#include "transitions/transition_motion.h"

namespace rt {
class Object;
}

class FadeInFadeOut : public rt::Component {
public:
    float delay = 0;        // seconds before either fade
    float duration = 1.5f;  // seconds of the fade in, and of the fade out of Disable()
    bool transitionOnActive = true;
    bool applyOnChildren = true;

    // Opacity 0 at once, then 0 to 1 after `delay` over `duration`.
    void FadeIn();
    // 1 to 0 after `delay` over `duration` seconds; with setInactive the object
    // is deactivated when its own fade ends.
    void FadeOut(bool setInactive, float duration);
    void Disable();

    void onEnable() override;

    static void registerType();

private:
    // The object, then each child followed by its children, inactive ones included.
    std::vector<rt::Object*> targets() const;

    TransitionMotion motion_;
};
