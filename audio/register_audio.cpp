#include "audio/register_audio.h"

#include "audio/audio_controller.h"
#include "audio/audio_manager.h"
#include "core/app_services.h"

void registerAudio()
{
    AudioController::registerType();
    addAppReset(&AudioManager::ResetToDefaults);
}
