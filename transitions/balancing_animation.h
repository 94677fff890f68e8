// An endless swing about one axis between -maxBalancing and +maxBalancing
// degrees, for things that hang or sway (a swing, a lamp, a sign). With
// randomBalancingStart neighbours start at different points of the swing.
// It sets the world rotation.
#pragma once

#include <cstdint>

#include "runtime/objects/component.h"

class BalancingAnimation : public rt::Component {
public:
    enum class RotationType : std::int32_t { x = 1, y = 2, z = 3 };  // other values turn nothing

    RotationType rotationType = RotationType::z;
    float speed = 7;        // degrees per second
    int maxBalancing = 10;  // degrees to each side
    bool randomBalancingStart = false;

    void onCreate() override;
    void onUpdate() override;

    static void registerType();

    float rotation() const { return rotation_; }

private:
    float rotation_ = 0;
    int direction_ = 1;  // 1 towards +maxBalancing, 0 towards -maxBalancing
};
