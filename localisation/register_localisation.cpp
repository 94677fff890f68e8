/*
 * Registers the two text component types and hands the app reset the functions that put languages,
 * pins and text settings back to defaults.
 */
#include "localisation/register_localisation.h"

#include "core/app_services.h"
#include "localisation/language_manager.h"
#include "localisation/load_text.h"
#include "localisation/pins_manager.h"
#include "localisation/text_settings.h"

void registerLocalisation()
{
    LoadText::registerType();
    CustomUiText::registerType();
    addAppReset(&LanguageManager::ResetToDefaults);
    addAppReset(&PinsManager::ResetToDefaults);
    addAppReset(&TextSettingsManager::ResetToDefaults);
}
