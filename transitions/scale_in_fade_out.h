// Grows its object from nothing when it is enabled, and fades it out on
// request. Meant for an interface element centred on its parent: enabling
// puts it back at local (0, 0, 0) and makes its image fully opaque.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/tweens/easing.h"
#include "transitions/transition_motion.h"

class ScaleInFadeOut : public rt::Component {
public:
    float delay = 0;     // seconds before either motion
    float duration = 2;  // seconds of either motion
    bool transitionOnActive = true;
    rt::Ease tweenType = rt::Ease::None;  // of the scale; the fade is linear

    // Scale (0, 0, 0) at once, then up to the scale the object has now.
    void scaleIn();
    // Opacity 1 to 0 after `delay`; with setInactive the object is deactivated at the end.
    void FadeOut(bool setInactive);
    void disable();

    void onEnable() override;

    static void registerType();

private:
    TransitionMotion motion_;
    rt::Vec3 scaleTarget_;  // of the scale-in playing
};
