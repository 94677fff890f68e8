/*
 * Forwards sound requests from an animated object to AudioManager, which picks the player and may
 * still drop the sound. Play and StopAudio work on the object's own clip, while the other calls
 * take a path or act on whatever the effects player holds. The three ways of asking for a sound
 * write a log line first, so the log shows requests and not what was heard.
 */
#include "audio/animation_audio_clip.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "runtime/audio/audio_clip_field.h"
#include "runtime/log/log.h"
#include "runtime/objects/object_path.h"
#include "runtime/objects/type_builder.h"

namespace {
// Headless sessions have no loudspeaker: this line is how a flow hears that a
// motion asked for its sound.
void logAsked(const rt::Component& by, const std::string& sound)
{
    rt::log::info("Sound \"" + sound + "\" asked for by \"" + rt::objectPath(by.object()) + "\"");
}
}  // namespace

void AnimationAudioClip::Play()
{
    if (!audioclip) return;
    // Both early returns come before the log line, so a missing clip or a motion kept silent
    // during a game leaves no trace in the log.
    if (AppManager::globalState == GlobalState::GameOpen && !playInGames) return;
    logAsked(*this, audioclip->path());
    AudioManager::PlayAnimationClip(audioclip, 0, unstoppable, volume);
}

void AnimationAudioClip::StopAudio()
{
    // The match is by clip object, not by path. GetEffectPlaying looks only at the effects player,
    // so a clip started with unstoppable set is not found here and plays on.
    if (audioclip && AudioManager::GetEffectPlaying() == audioclip) AudioManager::StopEffects(false);
}

// Stops the effects player whichever object started its sound; false leaves the unstoppable player
// running.
void AnimationAudioClip::StopAudioFromResources() { AudioManager::StopEffects(false); }

void AnimationAudioClip::PlayAudioFromResources(const std::string& audioPath)
{
    // A pooled effect at full volume: unstoppable does not reach the pool.
    logAsked(*this, audioPath);
    AudioManager::PlayCustomEffect(audioPath, unstoppable, 1, 0);
}

void AnimationAudioClip::PlayEffect(const std::string& audioPath)
{
    logAsked(*this, audioPath);
    // Never looped, so the pool player is idle again once the clip ends.
    AudioManager::PlayMultiEffect(audioPath, volume, 0, false);
}

void AnimationAudioClip::registerType()
{
    rt::TypeBuilder<AnimationAudioClip>("AnimationAudioClip")
        .field("audioclip", &AnimationAudioClip::audioclip)
        .field("volume", &AnimationAudioClip::volume, rt::fields::kVolume)
        .field("unstoppable", &AnimationAudioClip::unstoppable)
        .field("playInGames", &AnimationAudioClip::playInGames)
        .method("Play", &AnimationAudioClip::Play)
        .method("StopAudio", &AnimationAudioClip::StopAudio)
        .method("StopAudioFromResources", &AnimationAudioClip::StopAudioFromResources)
        .method("PlayAudioFromResources", &AnimationAudioClip::PlayAudioFromResources)
        .method("PlayEffect", &AnimationAudioClip::PlayEffect);
}
