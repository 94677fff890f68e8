// The needle of the seismograph: a pulse makes it jump, then it swings from
// one side of its rest height to the other, losing `decreasevalue` of its
// swing every frame, and the paper under it runs as fast as it swings. Calm
// mode halves the jump and holds each side of the swing for two frames.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Animator;
}

class needlePulse : public rt::Component {
public:
    bool pulsing = false;
    float pulsevalue = 0;     // the swing now, -1 .. 1, changing sign every frame
    float newPulseInput = 0;  // the next jump asked for, 0 .. 1
    float decreasevalue = 0.1f;
    float yposition = 0;                    // the needle's height last set
    float YmaxValue = 7.6f;                 // height of a full swing above the rest height
    float yInitialPosition = 1.96f;         // rest height
    rt::Ref<rt::Animator> bottomAnimation;  // the paper; its speed follows the swing
    float maxAnimationSpeed = 2;            // the paper's speed at a full swing

    void Pulse(float value) { newPulseInput = value; }
    void updateAnimationSpeed(float value);

    void onStart() override;
    void onUpdate() override;
    static void registerType();

private:
    float swingClock_ = 0;  // a side of the swing turns over when it reaches 1
};
