/*
 * Connects the scene's players to AudioManager and watches for the end of a voice-over. The two
 * share the flag AudioManager::isVoiceOverPlaying: PlayVoiceOver sets it, and onUpdate clears it
 * on the first frame that finds the player silent. When a voice-over is stopped by a call instead,
 * AudioManager clears the flag itself and onUpdate has nothing to do.
 */
#include "audio/audio_controller.h"

#include "audio/audio_manager.h"
#include "core/app_preferences.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip_field.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void AudioController::onCreate()
{
    // The mixer is loaded before AudioManager gets this controller, so no snapshot of it can be
    // asked for through the manager too early.
    if (!mixer.empty()) rt::runtime().audio().loadMixer(mixer);
    AudioManager::LoadAudioController(*this);
}

void AudioController::onUpdate()
{
    // A voice-over that ended by itself gives the music back.
    if (AudioManager::isVoiceOverPlaying && !(voiceOverPlayer && voiceOverPlayer->isPlaying())) {
        // A missing voice-over player counts as ended too. Without a snapshot name the mixer stays
        // as it is.
        if (!backgroundSnapShot.empty())
            rt::runtime().audio().mixer().transitionTo(backgroundSnapShot, AppPreferences::transitionOutVoiceOver);
        // Cleared even when no snapshot is named; if it stayed set, the transition would be
        // started again on every frame.
        AudioManager::isVoiceOverPlaying = false;
    }
}

void AudioController::registerType()
{
    rt::TypeBuilder<AudioController>("AudioController")
        .field("mixer", &AudioController::mixer)
        .field("backgroundSnapShot", &AudioController::backgroundSnapShot)
        .field("voiceOverSnapShot", &AudioController::voiceOverSnapShot)
        .field("backgroundOffSnapShot", &AudioController::backgroundOffSnapShot)
        .field("effectsPlayer", &AudioController::effectsPlayer)
        .field("voiceOverPlayer", &AudioController::voiceOverPlayer)
        .field("backgroundMusicPlayer", &AudioController::backgroundMusicPlayer)
        .field("unstoppableEffectsPlayer", &AudioController::unstoppableEffectsPlayer)
        .field("effectsClipOk", &AudioController::effectsClipOk)
        .field("effectsClipWrong", &AudioController::effectsClipWrong)
        .field("effectButtonClick", &AudioController::effectButtonClick)
        .field("effectButtonBackOrClose", &AudioController::effectButtonBackOrClose)
        .field("effectsGameOver", &AudioController::effectsGameOver)
        .field("effectsTouch", &AudioController::effectsTouch);
}
