/*
 * Asks AudioManager for the clip on the effects player when the object is enabled, never as
 * unstoppable and always at full volume. onEnable either passes the delay on to the player or has
 * PlayAudioAfterInvoke called later, and both ways end in PlayAnimationClip.
 */
#include "audio/play_audio_clip_on_enable.h"

#include "audio/audio_manager.h"
#include "runtime/audio/audio_clip_field.h"
#include "runtime/log/log.h"
#include "runtime/objects/object_path.h"
#include "runtime/objects/type_builder.h"

void PlayAudioClipOnEnable::onEnable()
{
    if (!audioClipToPlay) {
        // The sentence stays whole for whoever searches the log; the object is named after it.
        rt::log::warning("There is no audio clip in this script. Why? Why? Add one or remove the script! (on \"" +
                         rt::objectPath(object()) + "\")");
        return;
    }
    // With a delay of 2 and the flag set, PlayAnimationClip is called after 2 seconds with delay
    // 0; without the flag it is called now with delay 2.
    if (delayForAudio > 0 && useInvokeForDelay) {
        // The name must match the one given to registerType.
        invoke("PlayAudioAfterInvoke", delayForAudio);
        return;
    }
    logAsked();
    AudioManager::PlayAnimationClip(audioClipToPlay, delayForAudio, false, 1);
}

void PlayAudioClipOnEnable::PlayAudioAfterInvoke()
{
    // Checked again because the clip may have been cleared during the wait.
    if (!audioClipToPlay) return;
    logAsked();
    AudioManager::PlayAnimationClip(audioClipToPlay, 0, false, 1);
}

void PlayAudioClipOnEnable::logAsked() const
{
    // The line a headless flow hears the clip by (AnimationAudioClip logs the same).
    rt::log::info("Sound \"" + audioClipToPlay->path() + "\" asked for by \"" + rt::objectPath(object()) + "\"");
}

void PlayAudioClipOnEnable::registerType()
{
    rt::TypeBuilder<PlayAudioClipOnEnable>("PlayAudioClipOnEnable")
        .field("audioClipToPlay", &PlayAudioClipOnEnable::audioClipToPlay)
        .field("delayForAudio", &PlayAudioClipOnEnable::delayForAudio, rt::fields::kSeconds)
        .field("useInvokeForDelay", &PlayAudioClipOnEnable::useInvokeForDelay)
        .method("PlayAudioAfterInvoke", &PlayAudioClipOnEnable::PlayAudioAfterInvoke);
}
