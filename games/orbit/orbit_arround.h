// A motion along an ellipse in the object's local x-z plane (x across, z in
// depth), one turn every periodInSec seconds, while activeAnimation is set.
// Cleared, it stops where it is; set again, it goes on from there.
#pragma once

#include "runtime/objects/component.h"

class orbitArround : public rt::Component {
public:
    bool activeAnimation = false;
    static constexpr float amplitudeX = 2;  // half-axes, local units
    static constexpr float amplitudeZ = 3;
    float periodInSec = 120;
    float phase = 0.5f;  // radians
    bool clockWise = true;

    float frequency = 0;
    double lastTime = 0;  // seconds of motion before the last stop
    double startingTime = 0;
    double elapsedTime = 0;
    bool moving = false;

    void onUpdate() override;
    static void registerType();
};
