/*
 * Runs a star on two clocks: one counts up to the next jump, the other grows the scale towards its
 * target. A jump does not wait for the growth to end: at the default 0.1 per second a target of
 * 0.8 takes 8 seconds from nothing, while the longest default wait is 3, so a star can jump while
 * still growing and carries its size along.
 */
#include "transitions/star_move_random_scale.h"

#include "core/calm_motion.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "transitions/random_in_sphere.h"

void StarMoveRandomScale::onCreate()
{
    // The first wait is random too, so stars made together do not all jump at once.
    randomdelay_ = rt::Random::shared().range(randomMinTime, randomMaxTime);
    delay_ = 0;
}

void StarMoveRandomScale::onUpdate()
{
    const float dt = rt::runtime().clock().deltaTime;
    // Holding ends on the first frame without calm mode. The delay has gone on counting meanwhile,
    // so an overdue star jumps on that same frame.
    holding_ = holding_ && CalmMotion::steady();
    if (delay_ > randomdelay_ && !holding_)
        restart();
    else
        delay_ += dt;

    if (!increasing_) return;
    scale_ += scaleIncrement * dt;
    // A new target may lie below the size already reached: at scale 0.5 with a new target of 0.3,
    // the star gets here on the frame of its jump and, outside calm mode, vanishes.
    if (scale_ >= randomScale_) {
        increasing_ = false;
        // A star that has a size to show keeps it in calm mode rather than blink out.
        holding_ = CalmMotion::steady() && randomScale_ > 0;
        scale_ = holding_ ? randomScale_ : 0;
    }
    object().setLocalScale({scale_, scale_, scale_});
}

void StarMoveRandomScale::restart()
{
    // The size it has goes on growing at the new place, towards the new target.
    rt::Random& random = rt::Random::shared();
    delay_ = 0;
    randomdelay_ = random.range(randomMinTime, randomMaxTime);
    randomScale_ = random.range(randomMinScale, randomMaxScale);
    object().setLocalPosition(randomInSphere(random, radius));
    object().setLocalScale({0, 0, 0});
    increasing_ = true;
}

void StarMoveRandomScale::registerType()
{
    rt::TypeBuilder<StarMoveRandomScale>("StarMoveRandomScale")
        .field("randomMaxScale", &StarMoveRandomScale::randomMaxScale)
        .field("randomMinScale", &StarMoveRandomScale::randomMinScale)
        .field("scaleIncrement", &StarMoveRandomScale::scaleIncrement)
        .field("randomMinTime", &StarMoveRandomScale::randomMinTime, rt::fields::kSeconds)
        .field("randomMaxTime", &StarMoveRandomScale::randomMaxTime, rt::fields::kSeconds)
        .field("radius", &StarMoveRandomScale::radius);
}
