/*
 * Registers the three audio component types and adds AudioManager's reset to the app's resets, so
 * its statics return to their defaults.
 */
#include "audio/register_audio.h"

#include "audio/animation_audio_clip.h"
#include "audio/audio_controller.h"
#include "audio/audio_manager.h"
#include "audio/play_audio_clip_on_enable.h"
#include "core/app_services.h"

void registerAudio()
{
    AudioController::registerType();
    AnimationAudioClip::registerType();
    PlayAudioClipOnEnable::registerType();
    addAppReset(&AudioManager::ResetToDefaults);
}
