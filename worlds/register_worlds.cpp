/*
 * Gathers the registerType calls of the worlds' component types in one function, so that the
 * program's start needs a single call for them all.
 */
#include "worlds/register_worlds.h"

#include "worlds/common/anim_behavior_send_message.h"
#include "worlds/common/anim_behaviour_manager.h"
#include "worlds/common/animation_show_label.h"
#include "worlds/common/behaviours_controller.h"
#include "worlds/common/earth_layer_open_mask.h"
#include "worlds/common/experiments_anim_images.h"
#include "worlds/common/finished_intro.h"
#include "worlds/common/incremental_mask_touch.h"
#include "worlds/common/personalized_animation.h"
#include "worlds/common/shake_motion.h"
#include "worlds/earth/custom_earth.h"
#include "worlds/earthquake/custom_animations_quakes.h"
#include "worlds/energy/custom_animations_energy.h"
#include "worlds/plants/custom_animations_plants.h"
#include "worlds/volcanos/custom_animations_volcanos.h"
#include "worlds/water/custom_animations_water.h"

// A further component type joins with its include above and one line here. The calls take no
// arguments and hand back nothing that is used, so a failure inside one of them would not be
// noticed at this point.
void registerWorlds()
{
    PersonalizedAnimation::registerType();
    AnimBehaviourManager::registerType();
    AnimBehaviorSendMessage::registerType();
    FinishedIntro::registerType();
    BehavioursController::registerType();
    AnimationShowLabel::registerType();
    CustomEarth::registerType();
    IncrementalMaskTouch::registerType();
    earthLayerOpenMask::registerType();
    ExperimentsAnimImages::registerType();
    CustomAnimationsPlants::registerType();
    CustomAnimationsWater::registerType();
    CustomAnimationsVolcanos::registerType();
    CustomAnimationsQuakes::registerType();
    ShakeMotion::registerType();
    CustomAnimationsEnergy::registerType();
}
