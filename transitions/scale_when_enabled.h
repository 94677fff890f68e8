// Scales its object from initialScale to finalScale each time it is enabled
// (or only the first time). delay and duration are (fixed, lowest, highest)
// seconds: with lowest and highest both non-zero a random time between them,
// otherwise the fixed one.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/tweens/easing.h"
#include "transitions/transition_motion.h"

class ScaleWhenEnabled : public rt::Component {
public:
    rt::Vec3 delay{0, 0, 0};
    rt::Vec3 duration{2, 0, 0};
    bool onlyTheFirstTime = false;
    rt::Vec3 initialScale{0, 0, 0};
    rt::Vec3 finalScale{1, 1, 1};
    rt::Ease tweenType = rt::Ease::None;

    void onEnable() override;

    static void registerType();

private:
    bool doIt_ = true;
    TransitionMotion scaling_;
};
