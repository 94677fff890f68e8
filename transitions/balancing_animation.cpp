/*
 * Keeps one angle and a direction: each frame steps the angle, turns round at the limit and writes
 * the result as the object's whole rotation. The random start only chooses the first angle and
 * direction. After that the per-frame update alone moves them.
 */
#include "transitions/balancing_animation.h"

#include "core/calm_motion.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "transitions/axis_rotation.h"

void BalancingAnimation::onCreate()
{
    if (!eulerOnAxis(int(rotationType), 0))
        rt::log::warning("BalancingAnimation on \"" + object().name() + "\": rotationType " +
                         std::to_string(int(rotationType)) + " names no axis (x 1, y 2, z 3); it turns nothing");
    if (!randomBalancingStart) return;
    rt::Random& random = rt::Random::shared();
    direction_ = random.range(0, 2);
    const auto most = float(maxBalancing);
    // The angle is drawn from the half the swing is heading into, so it starts on its way
    // outwards.
    rotation_ = direction_ == 1 ? random.range(0.0f, most) : random.range(-most, 0.0f);
}

void BalancingAnimation::onUpdate()
{
    const float step = CalmMotion::rate(speed) * rt::runtime().clock().deltaTime;
    const float most = CalmMotion::peak(0, float(maxBalancing));
    if (direction_ == 1) {
        // The limit is tested before stepping, so the angle may pass it by up to one step, and the
        // turning frame does not move: with a step of 0.7 and a limit of 10, 9.8 goes to 10.5, and
        // the next frame only flips the direction.
        if (rotation_ >= most)
            direction_ = 0;
        else
            rotation_ += step;
    } else {
        if (rotation_ <= -most)
            direction_ = 1;
        else
            rotation_ -= step;
    }
    if (auto euler = eulerOnAxis(int(rotationType), rotation_)) object().setEulerAngles(*euler);
}

void BalancingAnimation::registerType()
{
    rt::TypeBuilder<BalancingAnimation>("BalancingAnimation")
        .field("rotationType", &BalancingAnimation::rotationType)
        .field("speed", &BalancingAnimation::speed)
        .field("maxBalancing", &BalancingAnimation::maxBalancing)
        .field("randomBalancingStart", &BalancingAnimation::randomBalancingStart);
}
