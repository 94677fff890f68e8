/*
 * Adds to an angle every frame, writes it as the object's rotation, and counts a turn each time
 * the angle reaches 360. At speed 30 a turn takes about 12 s.
 */
#include "transitions/rotate_repeating.h"

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "transitions/axis_rotation.h"

void RotateRepeating::onCreate()
{
    if (!eulerOnAxis(int(rotationType), 0))
        rt::log::warning("RotateRepeating on \"" + object().name() + "\": rotationType " +
                         std::to_string(int(rotationType)) + " names no axis (x 1, y 2, z 3); it turns nothing");
}

void RotateRepeating::onUpdate()
{
    // With repetitions 0 or less it stops here on the first update, before any rotation is
    // written.
    if (indexRepetitions_ >= repetitions) {
        setEnabled(false);
        return;
    }
    // Only a positive speed reaches 360. The overshoot is dropped and 0 is written this frame, so
    // the object is already straight when the component stops.
    if (rotation_ >= 360) {
        rotation_ = 0;
        ++indexRepetitions_;
    } else {
        rotation_ += speed * rt::runtime().clock().deltaTime;
    }
    if (auto euler = eulerOnAxis(int(rotationType), rotation_)) object().setEulerAngles(*euler);
}

void RotateRepeating::onDisable()
{
    indexRepetitions_ = 0;
    rotation_ = 0;
}

void RotateRepeating::registerType()
{
    rt::TypeBuilder<RotateRepeating>("RotateRepeating")
        .field("repetitions", &RotateRepeating::repetitions)
        .field("rotationType", &RotateRepeating::rotationType)
        .field("speed", &RotateRepeating::speed);
}
