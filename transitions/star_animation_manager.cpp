/*
 * Keeps a star's animator going in a loop: enabling draws a random wait, the end of the wait sets
 * the trigger, and the report that the run is over moves the star and draws the next wait. The
 * loop lives on that report: without a call to OnFinishedAnimation no second wait starts until the
 * component is enabled again.
 */
#include "transitions/star_animation_manager.h"

#include "runtime/animation/animator.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/services/random.h"
#include "runtime/time/sequence.h"

rt::Sequence StarAnimationManager::clickAfter(float wait)
{
    co_await rt::seconds(wait);
    // The handle is read after the wait, since the animator may be gone by then; in that case no
    // trigger is set.
    if (rt::Animator* target = clicked_.get()) target->setTrigger("click");
}

void StarAnimationManager::onEnable()
{
    if (auto* animator = object().getComponent<rt::Animator>())
        scheduleTrigger(*animator);
    else
        rt::log::warning("animator not found in StarAnimManager " + object().name());
}

void StarAnimationManager::OnFinishedAnimation(rt::Animator& sender, const rt::StateInfo&)
{
    // The move comes before the new wait, so the star is in place for the next click even if the
    // wait drawn is 0.
    moveToNewPlace();
    scheduleTrigger(sender);
}

void StarAnimationManager::scheduleTrigger(rt::Animator& animator)
{
    clicked_ = rt::Ref<rt::Animator>(animator);
    startSequence(clickAfter(rt::Random::shared().range(randomMinTime, randomMaxTime)));
}

void StarAnimationManager::moveToNewPlace()
{
    rt::Random& random = rt::Random::shared();
    const float x = random.range(topleft.x, bottomright.x);
    const float y = random.range(topleft.y, bottomright.y);
    // Only x and y of the corners count: z is put at 0, whatever bottomright.z holds.
    object().setLocalPosition({x, y, 0});
    const float size = random.range(randomMinScale, randomMaxScale);
    object().setLocalScale({size, size, size});
}

void StarAnimationManager::registerType()
{
    rt::TypeBuilder<StarAnimationManager>("StarAnimationManager")
        .field("topleft", &StarAnimationManager::topleft)
        .field("bottomright", &StarAnimationManager::bottomright)
        .field("randomMinTime", &StarAnimationManager::randomMinTime, rt::fields::kSeconds)
        .field("randomMaxTime", &StarAnimationManager::randomMaxTime, rt::fields::kSeconds)
        .field("randomMinScale", &StarAnimationManager::randomMinScale)
        .field("randomMaxScale", &StarAnimationManager::randomMaxScale);
}
