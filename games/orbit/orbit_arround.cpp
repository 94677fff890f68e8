/*
 * Turns running time into a point on an ellipse and keeps that time across stops. While moving,
 * elapsedTime is the banked lastTime plus the time since startingTime.
 */
#include "games/orbit/orbit_arround.h"

#include <cmath>
#include <numbers>

#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void orbitArround::onUpdate()
{
    const double now = rt::runtime().clock().time;
    if (!activeAnimation) {
        if (moving) {
            moving = false;
            // Banks the time of the last frame drawn, so the motion resumes from that very point.
            // Stopped after 30 s and set again at clock time 100, it reads 30 + (105 - 100) = 35 s
            // at time 105.
            lastTime = elapsedTime;
            startingTime = 0;
        }
        return;
    }
    // A period of zero or less gives no turning: the object rests at the point of phase.
    frequency = periodInSec > 0 ? 1 / periodInSec : 0;
    moving = true;
    // NOTE: a start at clock time 0 reads as "not started" and is taken again a frame later.
    if (startingTime == 0) startingTime = now;
    elapsedTime = lastTime + (now - startingTime);
    const double turn = 2 * std::numbers::pi * frequency * elapsedTime + phase;
    const float side = clockWise ? 1.0f : -1.0f;
    object().setLocalPosition({amplitudeX * float(std::cos(turn)) * side, 0, amplitudeZ * float(std::sin(turn))});
}

void orbitArround::registerType()
{
    rt::TypeBuilder<orbitArround>("orbitArround")
        .field("activeAnimation", &orbitArround::activeAnimation)
        .field("periodInSec", &orbitArround::periodInSec)
        .field("phase", &orbitArround::phase)
        .field("clockWise", &orbitArround::clockWise);
}
