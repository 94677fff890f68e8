// The seismograph: the child swipes anywhere and the needle jumps as far as
// the swipe is fast, then swings back and forth, smaller and smaller, while
// the paper runs under it and the trace draws the seismogram. The game has no
// end; the HUD's close button and the back key leave it.
#pragma once

#include "games/framework/games.h"

namespace rt {
class LineRenderer;
}
class needlePulse;

class SismographGame : public Games {
public:
    rt::Ref<rt::LineRenderer> trail;  // the seismogram drawn behind the needle
    rt::Ref<needlePulse> pulse;       // the needle
    float scrollVelocity = 0;         // the swipe's speed, screen pixels a second
    float minSwipeSpeedRange = 15;
    float maxSwipeSpeedRange = 8000;  // and the speed of a full jump
    // The trace: the paper moves this many units a second at paper speed 1,
    // and the trace ends this far left of the needle (the paper's edge).
    float paperUnitsPerSecond = 3;
    float paperLength = 12;

    void disable() override;

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void onLateUpdate() override;
    static void registerType();

private:
    void measureSwipe();
    void drawTrace();
};
