/*
 * Makes the app's component types known to the runtime by calling their static registerType
 * functions from a single place; no component has to exist for this. EventListener, CustomUiText
 * and InAppButtonConfig have no include of their own name here and arrive through the other
 * headers, so removing an include that looks unused can break the build.
 */
#include "core/register_app_types.h"

#include "audio/audio_controller.h"
#include "core/app_scene_manager.h"
#include "core/game_scene_manager.h"
#include "core/go_back_android.h"
#include "core/initialize_corvane.h"
#include "core/quit_application_android.h"
#include "core/remote_config.h"
#include "localisation/load_text.h"
#include "navigation/camera_zoom.h"
#include "navigation/custom_earth.h"
#include "navigation/draggable_world_item.h"
#include "navigation/fit_to_view_width.h"
#include "navigation/home_view_controller.h"
#include "navigation/information_pin.h"
#include "navigation/pop_up_layout.h"
#include "navigation/swipe_move.h"
#include "navigation/world_scene_controller.h"
#include "panels/credits_modal_panel_manager.h"
#include "panels/modal_panel_home.h"
#include "panels/parental_modal_panel_manager.h"
#include "transitions/fade_in_fade_out.h"
#include "transitions/fade_in_text_mesh.h"
#include "transitions/fade_sprite.h"
#include "transitions/move_in_move_out.h"
#include "transitions/scale_in_fade_out.h"
#include "transitions/scale_in_move_out.h"
#include "transitions/scale_when_enabled.h"
#include "worlds/anim_behavior_send_message.h"
#include "worlds/anim_behaviour_manager.h"
#include "worlds/animation_show_label.h"
#include "worlds/behaviours_controller.h"
#include "worlds/finished_intro.h"
#include "worlds/personalized_animation.h"

// SafeAreaIphone and Hacks are absent from this list because registerCore registers them.
void registerAppTypes()
{
    // Explicit calls fix the order of registration, which static initialisers spread over several
    // source files would not. A new component type needs its own line here or in registerCore, or
    // content that names it has no registered type to match.
    InitializeCorvane::registerType();
    AudioController::registerType();
    RemoteConfig::registerType();
    GoBackAndroid::registerType();
    EventListener::registerType();
    LoadText::registerType();
    CustomUiText::registerType();
    PersonalizedAnimation::registerType();
    AnimBehaviourManager::registerType();
    AnimBehaviorSendMessage::registerType();
    FinishedIntro::registerType();
    BehavioursController::registerType();
    AnimationShowLabel::registerType();
    FadeInFadeOut::registerType();
    ScaleInFadeOut::registerType();
    ScaleInMoveOut::registerType();
    MoveInMoveOut::registerType();
    FadeSprite::registerType();
    FadeInTextMesh::registerType();
    ScaleWhenEnabled::registerType();
    AppSceneManager::registerType();
    GameSceneManager::registerType();
    QuitApplicationAndroid::registerType();
    CameraZoom::registerType();
    FitToViewWidth::registerType();
    HomeViewController::registerType();
    swipeMove::registerType();
    InAppButtonConfig::registerType();
    WorldSceneController::registerType();
    InformationPin::registerType();
    DraggableWorldItem::registerType();
    CustomEarth::registerType();
    PopUpLayout::registerType();
    ModalPanelHome::registerType();
    ParentalModalPanelManager::registerType();
    CreditsModalPanelManager::registerType();
}
