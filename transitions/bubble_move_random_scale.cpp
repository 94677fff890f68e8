/*
 * Cycles a bubble through waiting, growing and bursting, driven by frame time. The burst and a
 * touch by a bubble of the same name both end in restart(), which draws the next wait, size and
 * place. increasing_ tells the two phases apart and decides what restart() shows. Apart from this
 * cycle, each frame also matches the collider to the global state.
 */
#include "transitions/bubble_move_random_scale.h"

#include "core/app_manager.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "transitions/random_in_sphere.h"

void BubbleMoveRandomScale::onCreate()
{
    randomdelay_ = rt::Random::shared().range(randomMinTime, randomMaxTime);
    delay_ = 0;
    increasing_ = false;
    isEnabled_ = true;
    collider_ = object().getComponent<rt::Collider2D>();
    if (!collider_)
        rt::log::error("BubbleMoveRandomScale on \"" + object().name() +
                       "\": no 2D collider on the object; it neither moves apart from others nor hides from games");
}

void BubbleMoveRandomScale::onUpdate()
{
    const float dt = rt::runtime().clock().deltaTime;
    // delay_ is not reset when growth begins, so this stays true until restart() sets it back to
    // 0.
    if (delay_ > randomdelay_)
        increasing_ = true;
    else
        delay_ += dt;

    if (increasing_) {
        scale_ += scaleIncrement * dt;
        if (scale_ >= randomScale_) {
            // Both resets must come before restart(), which leaves the phase as it finds it: a
            // burst bubble still marked as growing would grow again at once instead of waiting.
            increasing_ = false;
            scale_ = 0;
            restart();
        }
        object().setLocalScale({scale_, scale_, scale_});
    }
    followGlobalState();
}

void BubbleMoveRandomScale::followGlobalState()
{
    // Switched once per change, so whatever else switches the collider is left alone in between.
    const bool touchable = AppManager::globalState != GlobalState::GameOpen;
    // The wanted state is compared with the last one set here, not with the collider's own, which
    // is never read.
    if (touchable == isEnabled_) return;
    isEnabled_ = touchable;
    if (rt::Collider2D* collider = collider_.get()) collider->setEnabled(touchable);
}

void BubbleMoveRandomScale::restart()
{
    // Unlike a star's, a bubble's growth goes on as it was: a waiting one keeps
    // waiting, unseen, and a growing one keeps its size at the new place
    // (shrinking it to nothing there would blink it out for a frame).
    rt::Random& random = rt::Random::shared();
    delay_ = 0;
    randomdelay_ = random.range(randomMinTime, randomMaxTime);
    // A growing bubble may draw a target below its present size. Grown to 0.6 and given 0.3, it
    // bursts on its next update.
    randomScale_ = random.range(randomMinScale, randomMaxScale);
    object().setLocalPosition(randomInSphere(random, radius));
    const float shown = increasing_ ? scale_ : 0;
    object().setLocalScale({shown, shown, shown});
}

void BubbleMoveRandomScale::moveAwayFrom(const rt::Collider2D& other)
{
    // Only this object jumps; the other one is left to its own contact calls.
    if (other.object().name() == object().name()) restart();
}

void BubbleMoveRandomScale::onTriggerEnter(rt::Collider2D& other) { moveAwayFrom(other); }

// A random new place can overlap another bubble again, so lasting contact is answered with further
// jumps until they are apart.
void BubbleMoveRandomScale::onTriggerStay(rt::Collider2D& other) { moveAwayFrom(other); }

void BubbleMoveRandomScale::registerType()
{
    rt::TypeBuilder<BubbleMoveRandomScale>("BubbleMoveRandomScale")
        .field("randomMaxScale", &BubbleMoveRandomScale::randomMaxScale)
        .field("randomMinScale", &BubbleMoveRandomScale::randomMinScale)
        .field("scaleIncrement", &BubbleMoveRandomScale::scaleIncrement)
        .field("randomMinTime", &BubbleMoveRandomScale::randomMinTime, rt::fields::kSeconds)
        .field("randomMaxTime", &BubbleMoveRandomScale::randomMaxTime, rt::fields::kSeconds)
        .field("radius", &BubbleMoveRandomScale::radius);
}
