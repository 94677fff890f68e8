// Fades the sprite on its object in or out on request, along a smooth step
// (3t² - 2t³), keeping the sprite's red, green and blue as they were when the
// component was created.
//
// NOTE: the alpha is written on every frame without a pending delay, fade or
// not: after a fade the sprite is held at the fade's end value, and before the
// first request it follows a fade-in from 0 to 1 over the first 5 s of
// application time (so a sprite created later shows fully).
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class SpriteRenderer;
}

class FadeSprite : public rt::Component {
public:
    // Alpha 0 to 1 over durationTime seconds, after delayTime seconds during
    // which the alpha stays as it is.
    void FadeIn(float durationTime, float delayTime);
    // Alpha 1 to 0, the same way.
    void FadeOut(float durationTime, float delayTime);

    void onCreate() override;
    void onUpdate() override;

    static void registerType();

private:
    void request(float from, float to, float durationTime, float delayTime);

    rt::Ref<rt::SpriteRenderer> sr_;
    float minimum_ = 0;        // alpha at the start of the fade
    float maximum_ = 1;        // alpha at its end
    float duration_ = 5;       // seconds
    float delay_ = 0;          // seconds still to wait before the fade
    double startTime_ = 0;     // application time at which the fade (or its wait) started
    rt::Color initialColor_;   // red, green and blue kept throughout
    bool isFading_ = false;    // the fade (or its wait) has started
    bool activeFade_ = false;  // a fade was asked for and has not ended
    double elapsedTime_ = 0;   // seconds since startTime_
};
