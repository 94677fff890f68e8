/*
 * Scales an object in at its parent's centre and slides it out in world space, both through the
 * shared motion_. The slide's two ends are computed in onCreate, so it has to run before moveOut,
 * while the scale-in does not use them.
 */
#include "transitions/scale_in_move_out.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"
#include "transitions/slide_off_position.h"

namespace {

SlideOff slideOff(ScaleInMoveOut::TransitionType type)
{
    using T = ScaleInMoveOut::TransitionType;
    switch (type) {
    case T::horitzontalRightToLeft: return SlideOff::right;
    case T::horitzontalLeftToRight: return SlideOff::left;
    case T::verticalUpToDown: return SlideOff::above;
    case T::verticalDownToUp: return SlideOff::below;
    case T::diagonalTopRightCorner: return SlideOff::topRightCorner;
    }
    // The default TransitionType(0) matches no case and ends here.
    return SlideOff::nowhere;
}

}  // namespace

void ScaleInMoveOut::onCreate()
{
    // World position at creation. If the parent moves afterwards, this value does not follow, and
    // moveOut still starts from it.
    endPosition_ = object().position();
    startPosition_ = slideOffPosition(object(), endPosition_, slideOff(transitionType));
}

void ScaleInMoveOut::onEnable()
{
    if (!transitionOnActive) return;
    // Local space, unlike the stored slide positions: the object returns to its parent's origin
    // wherever the parent is now.
    object().setLocalPosition({0, 0, 0});
    scaleIn();
}

void ScaleInMoveOut::scaleIn() { scaleInFromNothing(motion_, object(), scaleTarget_, delay, duration, tweenType); }

void ScaleInMoveOut::moveOut(bool setInactive)
{
    // The 0 stands in place of delay, which only the scale-in uses.
    slideOut(motion_, object(), endPosition_, startPosition_, 0, duration, tweenType, setInactive);
}

void ScaleInMoveOut::disable() { moveOut(true); }

void ScaleInMoveOut::registerType()
{
    rt::TypeBuilder<ScaleInMoveOut>("ScaleInMoveOut")
        .field("delay", &ScaleInMoveOut::delay, rt::fields::kSeconds)
        .field("duration", &ScaleInMoveOut::duration, rt::fields::kSeconds)
        .field("transitionOnActive", &ScaleInMoveOut::transitionOnActive)
        .field("tweenType", &ScaleInMoveOut::tweenType)
        .field("transitionType", &ScaleInMoveOut::transitionType)
        .method("scaleIn", &ScaleInMoveOut::scaleIn)
        .method("moveOut", &ScaleInMoveOut::moveOut)
        .method("disable", &ScaleInMoveOut::disable);
}
