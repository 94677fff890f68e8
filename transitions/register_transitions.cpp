/*
 * Gathers the registration of the transition component types into a single call. Each type
 * describes its own name, fields and methods in its static registerType, and this file only calls
 * them one after another, keeping no state of its own.
 */
#include "transitions/register_transitions.h"

#include "transitions/animator_calm_mode.h"
#include "transitions/balancing_animation.h"
#include "transitions/bubble_move_random_scale.h"
#include "transitions/bubble_spawner.h"
#include "transitions/close_me.h"
#include "transitions/fade_beating.h"
#include "transitions/fade_beating_on_sprite.h"
#include "transitions/fade_in_fade_out.h"
#include "transitions/fade_in_text_mesh.h"
#include "transitions/fade_sprite.h"
#include "transitions/follow_object.h"
#include "transitions/move_in_move_out.h"
#include "transitions/moveme.h"
#include "transitions/rotate_repeating.h"
#include "transitions/scale_beating.h"
#include "transitions/scale_in_fade_out.h"
#include "transitions/scale_in_move_out.h"
#include "transitions/scale_random.h"
#include "transitions/scale_when_enabled.h"
#include "transitions/smooth_scale_beating.h"
#include "transitions/star_animation_manager.h"
#include "transitions/star_behaviour_manager.h"
#include "transitions/star_move_random_scale.h"
#include "transitions/star_spawner.h"
#include "transitions/touch_click.h"

// A new transition component needs both its header above and a call here; its registerType does
// not run from this function otherwise. The calls take no arguments and return nothing, so no
// result is checked. Helpers that are not components, such as slideOffPosition and randomInSphere,
// have nothing to register.
void registerTransitions()
{
    FadeInFadeOut::registerType();
    ScaleInFadeOut::registerType();
    ScaleInMoveOut::registerType();
    MoveInMoveOut::registerType();
    FadeSprite::registerType();
    FadeInTextMesh::registerType();
    ScaleWhenEnabled::registerType();
    ScaleBeating::registerType();
    ScaleRandom::registerType();
    SmoothScaleBeating::registerType();
    FadeBeating::registerType();
    FadeBeatingOnSprite::registerType();
    RotateRepeating::registerType();
    BalancingAnimation::registerType();
    StarMoveRandomScale::registerType();
    BubbleMoveRandomScale::registerType();
    StarSpawner::registerType();
    BubbleSpawner::registerType();
    StarAnimationManager::registerType();
    AnimatorCalmMode::registerType();
    starBehaviourManager::registerType();
    // The registered name is the string inside each registerType, here "followObject" with a small
    // f, so renaming the C++ class alone leaves that name unchanged.
    followObject::registerType();
    moveme::registerType();
    CloseMe::registerType();
    TouchClick::registerType();
}
