/*
 * Grows an object from zero to its own scale when it is enabled, and slides it away to a chosen
 * side on request. The two ends of the slide are worked out once, at creation, and moveOut later
 * runs between them. Both transitions share motion_, where begin stops the previous one before add
 * takes the new chain.
 */
#include "animation/scale_in_move_out.h"

#include "animation/slide_off_position.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/tweens/tweens.h"

namespace {

SlideOff slideOff(ScaleInMoveOut::TransitionType type)
{
    using T = ScaleInMoveOut::TransitionType;
    // The enum names a direction of travel, the result the side where that travel begins: right to
    // left gives the right side, and moveOut leaves towards it. A value outside the listed cases
    // falls through to nowhere.
    switch (type) {
    case T::horitzontalRightToLeft: return SlideOff::right;
    case T::horitzontalLeftToRight: return SlideOff::left;
    case T::verticalUpToDown: return SlideOff::above;
    case T::verticalDownToUp: return SlideOff::below;
    case T::diagonalTopRightCorner: return SlideOff::topRightCorner;
    }
    return SlideOff::nowhere;
}

}  // namespace

void ScaleInMoveOut::onCreate()
{
    // The resting place has to be stored first, as the off position is derived from it. A later
    // change of transitionType does not update startPosition_ by itself.
    endPosition_ = object().position();
    startPosition_ = slideOffPosition(object(), endPosition_, slideOff(transitionType));
}

void ScaleInMoveOut::onEnable()
{
    if (!transitionOnActive) return;
    object().setLocalPosition({0, 0, 0});
    scaleIn();
}

void ScaleInMoveOut::scaleIn()
{
    // Enabled again halfway through a scale-in, the object still grows to the
    // scale it was meant to have, not to the one it had reached.
    if (!motion_.isPlaying(TransitionDirection::In)) scaleTarget_ = object().localScale();
    motion_.begin(TransitionDirection::In);
    const rt::Vec3 zero{0, 0, 0};
    // The zero-to-zero step stands ahead of the one with the delay, so the object is already at
    // zero scale while the delay runs.
    motion_.add(rt::runtime()
                    .tweens()
                    .chain(object())
                    .scale({.from = zero, .to = zero})
                    .scale({.from = zero,
                            .to = scaleTarget_,
                            .delay = delay,
                            .duration = duration,
                            .ease = tweenType}));
}

void ScaleInMoveOut::moveOut(bool setInactive)
{
    motion_.begin(TransitionDirection::Out);
    // The slide starts from the stored resting place, not from where the object is now, and in
    // world space to match the stored positions. Unlike scaleIn it passes no delay.
    rt::TweenChain chain = rt::runtime().tweens().move(object(), {.from = endPosition_,
                                                                  .to = startPosition_,
                                                                  .duration = duration,
                                                                  .ease = tweenType,
                                                                  .space = rt::Space::World});
    if (setInactive)
        chain.onComplete(deactivating(object()));
    motion_.add(chain);
}

void ScaleInMoveOut::disable() { moveOut(true); }

void ScaleInMoveOut::registerType()
{
    rt::TypeBuilder<ScaleInMoveOut>("ScaleInMoveOut")
        .field("delay", &ScaleInMoveOut::delay)
        .field("duration", &ScaleInMoveOut::duration)
        .field("transitionOnActive", &ScaleInMoveOut::transitionOnActive)
        .field("tweenType", &ScaleInMoveOut::tweenType)
        .field("transitionType", &ScaleInMoveOut::transitionType)
        .method("scaleIn", &ScaleInMoveOut::scaleIn)
        .method("moveOut", &ScaleInMoveOut::moveOut)
        .method("disable", &ScaleInMoveOut::disable);
}
