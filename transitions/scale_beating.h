// A beat between unit scale and maxScale, for touch spots and buttons that ask
// to be touched. It sets the whole local scale, so it belongs on objects at unit
// scale; onlyOnce beats a single time and then keeps its last size.
#pragma once

#include "runtime/objects/component.h"

class ScaleBeating : public rt::Component {
public:
    float maxScale = 1.2f;
    float scaleIncrement = 0.3f;  // per second
    bool onlyOnce = false;

    void onUpdate() override;
    void onDisable() override;

    static void registerType();

private:
    float scale_ = 1;
    bool increasing_ = true;
    bool done_ = false;
};
