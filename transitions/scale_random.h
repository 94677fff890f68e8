// Now and then a single beat above the authored scale: a wait of a random
// time, a swell to maxScale times the size the object had when enabled, and
// back. For items that should catch the eye once in a while without beating
// all the time (a satellite, a rocket).
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"

class ScaleRandom : public rt::Component {
public:
    float maxScale = 1.2f;
    float scaleIncrement = 0.3f;  // per second
    float randomMinTime = 0;      // seconds between two beats, at least
    float randomMaxTime = 3;      // and at most

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    static void registerType();

private:
    float scale_ = 1;
    bool increasing_ = true;
    bool done_ = true;
    float randomdelay_ = 0;
    float delay_ = 0;  // seconds waited since the last beat began
    rt::Vec3 initialScale_{1, 1, 1};
};
