/*
 * Registers the core component types and hands over the functions that restore the core's static
 * state to its defaults.
 */
#include "core/register_core.h"

#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/app_services.h"
#include "core/hacks.h"
#include "core/remote_config.h"
#include "core/safe_area_iphone.h"
#include "core/world.h"

void registerCore()
{
    RemoteConfig::registerType();
    SafeAreaIphone::registerType();
    Hacks::registerType();
    // Passed as function pointers, not called at this point.
    addAppReset(&AppPreferences::ResetToDefaults);
    addAppReset(&AppManager::ResetToDefaults);
    addAppReset(&WorldsManager::ResetToDefaults);
}
