// A twinkling star that keeps turning up somewhere else: every randomMinTime
// to randomMaxTime seconds it jumps to a random place within `radius` of its
// parent's origin and grows towards a random size, and it vanishes the moment
// it gets there. Star spawners set the radius; a star placed by hand has its own.
// In calm mode a star that has reached its size stays there, shown and still,
// instead of vanishing and turning up elsewhere; it twinkles again once calm
// mode is off.
#pragma once

#include "runtime/objects/component.h"

class StarMoveRandomScale : public rt::Component {
public:
    float randomMaxScale = 0.8f;
    float randomMinScale = 0.2f;
    float scaleIncrement = 0.1f;  // per second
    float randomMinTime = 0;      // seconds between two jumps, at least
    float randomMaxTime = 3;      // and at most
    float radius = 0;

    void onCreate() override;
    void onUpdate() override;

    static void registerType();

private:
    void restart();

    float scale_ = 1;
    bool increasing_ = true;
    bool holding_ = false;   // calm mode keeps it shown at its size
    float randomScale_ = 0;  // 0 until the first jump, so a star first vanishes
    float randomdelay_ = 0;
    float delay_ = 0;
};
