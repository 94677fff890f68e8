// Slides its object in from the off position of its transitionType
// (slide_off_position.h) when it is enabled, and back out on request. Rest and
// off positions (world space) are taken when it is created.
#pragma once

#include <cstdint>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/tweens/easing.h"
#include "transitions/transition_motion.h"

class MoveInMoveOut : public rt::Component {
public:
    // 0 (and any other value) names nothing: the off position is the world origin.
    enum class TransitionType : std::int32_t {
        horitzontalRightToLeft = 1,
        horitzontalLeftToRight = 2,
        verticalUpToDown = 3,
        verticalDownToUp = 4,
    };

    float delay = 0;     // seconds before either slide
    float duration = 2;  // seconds of either slide
    bool transitionOnActive = true;
    rt::Ease tweenType = rt::Ease::None;
    TransitionType transitionType = TransitionType(0);

    // To the off position at once, then to the rest position after `delay`.
    void moveIn();
    // From the rest to the off position after `delay`; with setInactive the
    // object is deactivated at the end.
    void moveOut(bool setInactive);
    void disable();

    void onCreate() override;
    void onEnable() override;

    static void registerType();

private:
    TransitionMotion motion_;
    rt::Vec3 startPosition_;  // off
    rt::Vec3 endPosition_;    // rest
};
