// A given number of full turns about one axis, then it disables itself with
// the object back at rotation 0 on that axis. Enabling it again turns again.
// It sets the world rotation.
#pragma once

#include <cstdint>

#include "runtime/objects/component.h"

class RotateRepeating : public rt::Component {
public:
    enum class RotationType : std::int32_t { x = 1, y = 2, z = 3 };  // other values turn nothing

    int repetitions = 1;
    RotationType rotationType{};  // 0: none, so content names the axis
    float speed = 30;             // degrees per second

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

    static void registerType();

private:
    int indexRepetitions_ = 0;
    float rotation_ = 0;
};
