/*
 * Slides an object between two world positions through the tween service. onCreate fixes the rest
 * and off positions, and both slides read them, so it has to run before moveIn or moveOut. Each
 * slide goes through motion_, which holds the motion for either direction.
 */
#include "transitions/move_in_move_out.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"
#include "transitions/slide_off_position.h"

namespace {

// The off side is where the object comes from: with horitzontalRightToLeft, a rectangle 200 wide
// resting at x 50 waits at x 250 and travels left to 50.
SlideOff slideOff(MoveInMoveOut::TransitionType type)
{
    using T = MoveInMoveOut::TransitionType;
    switch (type) {
    case T::horitzontalRightToLeft: return SlideOff::right;
    case T::horitzontalLeftToRight: return SlideOff::left;
    case T::verticalUpToDown: return SlideOff::above;
    case T::verticalDownToUp: return SlideOff::below;
    }
    // Reached by the default TransitionType(0), which matches no case.
    return SlideOff::nowhere;
}

}  // namespace

void MoveInMoveOut::onCreate()
{
    // Taken once: moving the object or changing transitionType later does not alter either end of
    // the slides.
    endPosition_ = object().position();
    startPosition_ = slideOffPosition(object(), endPosition_, slideOff(transitionType));
}

void MoveInMoveOut::onEnable()
{
    if (transitionOnActive) moveIn();
}

void MoveInMoveOut::moveIn()
{
    motion_.begin(TransitionDirection::In);
    // The first step keeps the object off during the delay.
    motion_.add(rt::runtime()
                    .tweens()
                    .chain(object())
                    .move({.from = startPosition_, .to = startPosition_, .space = rt::Space::World})
                    .move({.from = startPosition_,
                           .to = endPosition_,
                           .delay = delay,
                           .duration = duration,
                           .ease = tweenType,
                           .space = rt::Space::World}));
}

void MoveInMoveOut::moveOut(bool setInactive)
{
    // Same two positions as moveIn, swapped, so the object leaves by the side it came from.
    slideOut(motion_, object(), endPosition_, startPosition_, delay, duration, tweenType, setInactive);
}

void MoveInMoveOut::disable() { moveOut(true); }

void MoveInMoveOut::registerType()
{
    rt::TypeBuilder<MoveInMoveOut>("MoveInMoveOut")
        .field("delay", &MoveInMoveOut::delay, rt::fields::kSeconds)
        .field("duration", &MoveInMoveOut::duration, rt::fields::kSeconds)
        .field("transitionOnActive", &MoveInMoveOut::transitionOnActive)
        .field("tweenType", &MoveInMoveOut::tweenType)
        .field("transitionType", &MoveInMoveOut::transitionType)
        .method("moveIn", &MoveInMoveOut::moveIn)
        .method("moveOut", &MoveInMoveOut::moveOut)
        .method("disable", &MoveInMoveOut::disable);
}
