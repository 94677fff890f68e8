/*
 * Passes the end of a state on to the StarAnimationManager in charge of the star, which moves it
 * and starts the next wait.
 */
#include "transitions/star_behaviour_manager.h"

#include "runtime/animation/animator.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "transitions/star_animation_manager.h"

void starBehaviourManager::onStateExit(rt::Animator& animator, const rt::StateInfo& state, int)
{
    rt::Object& holder = animator.object();
    auto* manager = holder.getComponent<StarAnimationManager>();
    // Both levels are checked before stepping up, as the holder may sit near the root. A manager
    // exactly one level up is not looked at.
    if (!manager && holder.parent() && holder.parent()->parent())
        manager = holder.parent()->parent()->getComponent<StarAnimationManager>();
    // Without the call below nothing schedules another click, so this is logged as an error.
    if (!manager) {
        rt::log::error("starBehaviourManager on \"" + holder.name() + "\" (state \"" + state.name +
                       "\"): no StarAnimationManager on the object or two levels above; the star stops");
        return;
    }
    manager->OnFinishedAnimation(animator, state);
}

void starBehaviourManager::registerType()
{
    rt::TypeBuilder<starBehaviourManager>("starBehaviourManager").base<rt::StateCallback>();
}
