#include "games/seismograph/needle_pulse.h"

#include <cmath>

#include "core/calm_motion.h"
#include "runtime/animation/animator.h"
#include "runtime/objects/type_builder.h"

namespace {
constexpr float kRest = 0.001f;
}

void needlePulse::onStart()
{
    pulsing = false;
    updateAnimationSpeed(0);
}

void needlePulse::onUpdate()
{
    // A new jump only while the needle is on its upper side, so that a jump
    // never cuts a downward swing short.
    if (newPulseInput != 0 && pulsevalue >= 0) {
        pulsevalue = newPulseInput;
        newPulseInput = 0;
    }
    if (pulsevalue == 0) return;
    yposition = yInitialPosition + pulsevalue * YmaxValue * CalmMotion::amplitude();
    // Heights are the game's (the needle's parent's) own: the game can stand anywhere.
    const rt::Vec3 local = object().localPosition();
    object().setLocalPosition({local.x, yposition, local.z});
    // At the calm pace each side of the swing is shown for two frames, not one.
    swingClock_ += CalmMotion::pace();
    if (swingClock_ < 1) return;
    swingClock_ -= 1;
    pulsevalue = -pulsevalue * (1 - decreasevalue);
    // A swing too small to see is the needle at rest: the paper stops, rather
    // than creeping on for the thousand frames the float takes to reach 0.
    if (std::fabs(pulsevalue) < kRest) pulsevalue = 0;
    updateAnimationSpeed(std::fabs(maxAnimationSpeed * pulsevalue));
}

void needlePulse::updateAnimationSpeed(float value)
{
    if (rt::Animator* paper = bottomAnimation.get()) paper->setSpeed(value);
}

void needlePulse::registerType()
{
    rt::TypeBuilder<needlePulse>("needlePulse")
        .field("decreasevalue", &needlePulse::decreasevalue)
        .field("YmaxValue", &needlePulse::YmaxValue)
        .field("yInitialPosition", &needlePulse::yInitialPosition)
        .field("bottomAnimation", &needlePulse::bottomAnimation)
        .field("maxAnimationSpeed", &needlePulse::maxAnimationSpeed)
        .method("Pulse", &needlePulse::Pulse)
        .method("updateAnimationSpeed", &needlePulse::updateAnimationSpeed);
}
