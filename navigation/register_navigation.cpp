/*
 * Makes the component types of the camera, home map, world scene and pop-up code known to the
 * runtime by calling their registerType() functions in turn.
 */
#include "navigation/register_navigation.h"

#include "navigation/app_scene_manager.h"
#include "navigation/camera_zoom.h"
#include "navigation/configuration_tests.h"
#include "navigation/draggable_world_item.h"
#include "navigation/fit_to_view_width.h"
#include "navigation/game_scene_manager.h"
#include "navigation/go_back_android.h"
#include "navigation/home_view_controller.h"
#include "navigation/information_pin.h"
#include "navigation/manualitats_layout.h"
#include "navigation/pop_up_layout.h"
#include "navigation/quit_application_android.h"
#include "navigation/swipe_move.h"
#include "navigation/world_scene_controller.h"

// Type, field and method names are bound inside the registerType() functions, not here. A new
// navigation component therefore needs its header included above and its own call in this list.
void registerNavigation()
{
    CameraZoom::registerType();
    FitToViewWidth::registerType();
    HomeViewController::registerType();
    swipeMove::registerType();
    InAppButtonConfig::registerType();
    WorldSceneController::registerType();
    InformationPin::registerType();
    DraggableWorldItem::registerType();
    PopUpLayout::registerType();
    ManualitatsLayout::registerType();
    GoBackAndroid::registerType();
    EventListener::registerType();
    AppSceneManager::registerType();
    GameSceneManager::registerType();
    QuitApplicationAndroid::registerType();
    Tests::registerType();
}
