// A bubble that grows, bursts and turns up again: after randomMinTime to
// randomMaxTime seconds it grows to a random size and bursts there, then waits
// invisible at a new random place within `radius` of its parent's origin.
// Bubbles that overlap (trigger contacts between objects of the same name)
// jump apart. While a game is open its collider is off, so it cannot be
// touched through the game. Bubble spawners set the radius.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Collider2D;
}

class BubbleMoveRandomScale : public rt::Component {
public:
    float randomMaxScale = 0.8f;
    float randomMinScale = 0.2f;
    float scaleIncrement = 0.1f;  // per second
    float randomMinTime = 3;      // seconds of waiting, at least
    float randomMaxTime = 5;      // and at most
    float radius = 0;

    void onCreate() override;
    void onUpdate() override;
    void onTriggerEnter(rt::Collider2D& other) override;
    void onTriggerStay(rt::Collider2D& other) override;

    static void registerType();

private:
    void restart();
    void followGlobalState();
    void moveAwayFrom(const rt::Collider2D& other);

    float scale_ = 1;
    bool increasing_ = false;
    float randomScale_ = 0;  // 0 until the first burst, so the authored size bursts first
    float randomdelay_ = 0;
    float delay_ = 0;
    bool isEnabled_ = true;  // what the collider was last switched to
    rt::Ref<rt::Collider2D> collider_;
};
