// A soft beat between minScale and maxScale times the size the object had
// when enabled: each half-beat lasts iterationTime and eases in and out. Locked
// axes keep their authored size. With numIterations it stops after that many
// half-beats and can announce it with the catch-all message.
#pragma once

#include <string>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"

class SmoothScaleBeating : public rt::Component {
public:
    float maxScale = 1.2f;
    float minScale = 1;
    float iterationTime = 2;  // seconds of one half-beat
    float minInitialRandomDelay = 0;
    float maxInitialRandomDelay = 1;
    bool lockedX = false;
    bool lockedY = false;
    bool lockedZ = false;
    int numIterations = 0;  // half-beats before it stops; 0 beats for ever
    bool completed = false;
    // Carried by the catch-all message when the half-beats are done; empty: none.
    std::string sendMessageOnIterationsCompleted;

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    static void registerType();

private:
    void finishHalfBeat();

    bool increasing_ = true;
    rt::Vec3 initialScale_{1, 1, 1};
    rt::Vec3 startScale_{1, 1, 1};
    rt::Vec3 endScale_{1, 1, 1};
    float elapsedRandomTime_ = 0;
    float initialRandomDelay_ = 0;
    float elapsedTime_ = 0;
    int countIterations_ = 0;
};
