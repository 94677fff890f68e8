// Grows its object from nothing when it is enabled, and slides it away on
// request to the off position of its transitionType (slide_off_position.h).
// Meant for an interface element centred on its parent: enabling puts it back
// at local (0, 0, 0). Rest and off positions are taken when it is created.
#pragma once

#include <cstdint>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/tweens/easing.h"
#include "transitions/transition_motion.h"

class ScaleInMoveOut : public rt::Component {
public:
    // 0 names nothing: the object slides to the world origin.
    enum class TransitionType : std::int32_t {
        horitzontalRightToLeft = 1,
        horitzontalLeftToRight = 2,
        verticalUpToDown = 3,
        verticalDownToUp = 4,
        diagonalTopRightCorner = 5,
    };

    float delay = 0;     // seconds before the scale-in; the slide does not wait
    float duration = 2;  // seconds of either motion
    bool transitionOnActive = true;
    rt::Ease tweenType = rt::Ease::None;
    TransitionType transitionType = TransitionType(0);

    // Scale (0, 0, 0) at once, then up to the scale the object has now.
    void scaleIn();
    // From the rest to the off position (world space); with setInactive the
    // object is deactivated at the end.
    void moveOut(bool setInactive);
    void disable();

    void onCreate() override;
    void onEnable() override;

    static void registerType();

private:
    TransitionMotion motion_;
    rt::Vec3 scaleTarget_;    // of the scale-in playing
    rt::Vec3 startPosition_;  // off
    rt::Vec3 endPosition_;    // rest
};
