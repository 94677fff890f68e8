#include "core/register_app_types.h"

#include "audio/audio_controller.h"
#include "core/go_back_android.h"
#include "core/initialize_corvane.h"
#include "core/remote_config.h"
#include "localisation/load_text.h"

void registerAppTypes()
{
    InitializeCorvane::registerType();
    AudioController::registerType();
    RemoteConfig::registerType();
    GoBackAndroid::registerType();
    EventListener::registerType();
    LoadText::registerType();
    CustomUiText::registerType();
}
