#include "core/register_core.h"

#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/app_scene_manager.h"
#include "core/app_services.h"
#include "core/game_scene_manager.h"
#include "core/go_back_android.h"
#include "core/initialize_corvane.h"
#include "core/quit_application_android.h"
#include "core/remote_config.h"
#include "core/world.h"

void registerCore()
{
    InitializeCorvane::registerType();
    RemoteConfig::registerType();
    GoBackAndroid::registerType();
    EventListener::registerType();
    AppSceneManager::registerType();
    GameSceneManager::registerType();
    QuitApplicationAndroid::registerType();
    addAppReset(&AppPreferences::ResetToDefaults);
    addAppReset(&AppManager::ResetToDefaults);
    addAppReset(&WorldsManager::ResetToDefaults);
}
