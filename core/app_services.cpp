#include "core/app_services.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "localisation/text_settings.h"

void ResetAppServices()
{
    AppPreferences::ResetToDefaults();
    AppManager::ResetToDefaults();
    WorldsManager::ResetToDefaults();
    LanguageManager::ResetToDefaults();
    PinsManager::ResetToDefaults();
    TextSettingsManager::ResetToDefaults();
    AudioManager::ResetToDefaults();
}
