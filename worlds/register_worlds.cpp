#include "worlds/register_worlds.h"

#include "worlds/anim_behavior_send_message.h"
#include "worlds/anim_behaviour_manager.h"
#include "worlds/animation_show_label.h"
#include "worlds/behaviours_controller.h"
#include "worlds/earth/custom_earth.h"
#include "worlds/finished_intro.h"
#include "worlds/personalized_animation.h"

void registerWorlds()
{
    PersonalizedAnimation::registerType();
    AnimBehaviourManager::registerType();
    AnimBehaviorSendMessage::registerType();
    FinishedIntro::registerType();
    BehavioursController::registerType();
    AnimationShowLabel::registerType();
    CustomEarth::registerType();
}
