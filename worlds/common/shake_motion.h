// A shake of a thing in the scene (the ground in a quake, a waking volcano):
// `Shake` (a clip event where the shake starts) sways `target` about the place
// it rests at for `length` seconds, `swaysPerSecond` to and fro, at most `sway`
// units across and up, softer as it starts (over its first eighth) and dying
// away over its last nine sixteenths, then puts it back. Calm mode, read when a
// shake starts, halves the sway and its pace; the shake still lasts `length`,
// so the scene keeps its time.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
}

class ShakeMotion : public rt::Component {
public:
    rt::Ref<rt::Object> target;
    rt::Vec2 sway{0.12f, 0.036f};  // the largest offset, world units, across and up
    float swaysPerSecond = 2;
    float length = 4;  // seconds

    void Shake();
    bool shaking() const { return shaking_; }

    void onUpdate() override;
    void onDisable() override;

    static void registerType();

private:
    rt::Vec3 offsetAt(float time) const;
    void stop();

    bool shaking_ = false;
    float time_ = 0;
    float amplitude_ = 1;  // calm mode's shares, fixed for one shake
    float pace_ = 1;
    rt::Vec3 rest_;
};
