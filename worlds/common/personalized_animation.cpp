/*
 * Runs one start of an animated item behind a lock. StartAnimation takes the lock, sets the
 * triggers through fireTriggers, hands the sounds to AudioManager, schedules SetPlayingFalse to
 * release the lock and runs the event list last. The remaining methods work apart from that lock:
 * they play or stop sounds, send a message or move the sprites to another sorting layer.
 * AudioManager's effect player is shared with other items, which is why the two ways of stopping a
 * sound differ.
 */
#include "worlds/common/personalized_animation.h"

#include <algorithm>

#include "runtime/animation/animator.h"
#include "runtime/audio/audio_clip_field.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"

namespace {
// Drawn in front of whatever else shares the new sorting layer at order 0.
constexpr int kChangedLayerOrder = 2;
}  // namespace

// Members are listed by hand so that isPlaying_ can be left at its default, false. A field added
// to the class must be added here too, or copies get its default instead of the original's value.
PersonalizedAnimation::PersonalizedAnimation(const PersonalizedAnimation& other)
    : Component(other),
      info(other.info),
      animators(other.animators),
      animationsTriggers(other.animationsTriggers),
      delayBeforeAllowingNextClick(other.delayBeforeAllowingNextClick),
      audioClipToPlay(other.audioClipToPlay),
      myEvent(other.myEvent),
      delayForAudio(other.delayForAudio),
      playAudioAutomatically(other.playAudioAutomatically),
      unstoppableAudio(other.unstoppableAudio),
      volume(other.volume),
      effect(other.effect)
{
}

// With the default lock of 2 seconds, a start at 0 s makes one at 1.5 s return at once, without
// sound, triggers or events; the item can start again after the scheduled unlock.
void PersonalizedAnimation::StartAnimation()
{
    if (isPlaying_) return;
    AudioManager::PlayEffect(effect);
    // Locked before anything else is set off, so a start that comes back through myEvent is
    // ignored instead of recursing.
    isPlaying_ = true;
    fireTriggers();
    if (audioClipToPlay && playAudioAutomatically)
        AudioManager::PlayAnimationClip(audioClipToPlay, delayForAudio, unstoppableAudio, volume);
    // NOTE: scheduled whatever went wrong above, so the item never stays locked.
    invoke("SetPlayingFalse", delayBeforeAllowingNextClick);
    // Runs after the triggers are set and the unlock is scheduled, so its handlers find the item
    // already started and locked.
    myEvent.invoke();
}

void PersonalizedAnimation::fireTriggers()
{
    // Pairs that are incomplete are content errors: each is reported and
    // skipped, and the others still fire.
    const std::size_t count = std::max(animators.size(), animationsTriggers.size());
    // Runs to the longer of the two lists, so that surplus entries are reported too: with three
    // animators and two triggers, entries 0 and 1 can fire and entry 2 is logged as having no
    // trigger name.
    for (std::size_t i = 0; i < count; ++i) {
        rt::Animator* animator = i < animators.size() ? animators[i].get() : nullptr;
        const std::string* trigger = i < animationsTriggers.size() ? &animationsTriggers[i] : nullptr;
        if (animator && trigger && !trigger->empty()) {
            animator->setTrigger(*trigger);
            continue;
        }
        // When both halves of a pair are missing, the message names the Animator only.
        rt::log::error("PersonalizedAnimation on \"" + object().name() + "\": entry " + std::to_string(i) +
                       (animator ? " has no trigger name" : " has no Animator") + "; it is skipped");
    }
}

// Plays at once and at volume 1: delayForAudio and volume apply to the clip played by
// StartAnimation, not here. Without a clip it does nothing.
void PersonalizedAnimation::PlayAudio()
{
    if (audioClipToPlay) AudioManager::PlayAnimationClip(audioClipToPlay, 0, unstoppableAudio, 1);
}

void PersonalizedAnimation::StopAudio()
{
    // Only its own clip: another item's sound on the shared player is left alone.
    if (audioClipToPlay && AudioManager::GetEffectPlaying() == audioClipToPlay) AudioManager::StopEffects(false);
}

void PersonalizedAnimation::PlayAudioFromResources(const std::string& audioPath)
{
    AudioManager::PlayCustomEffect(audioPath, unstoppableAudio, 1, 0);
}

// Unlike StopAudio, this does not check whose sound is playing, so it can also cut off an effect
// that another item started.
void PersonalizedAnimation::StopAudioFromResources() { AudioManager::StopEffects(false); }

// The message carries this component as its sender and its object as data, so a listener can tell
// which item sent it.
void PersonalizedAnimation::SendMessageOnEvent(std::string message)
{
    rt::runtime().messages().send(
        {.name = std::move(message), .sender = rt::Ref<rt::Entity>(this), .data = rt::Ref<rt::Object>(object())});
}

// Every sprite found gets the same order, so any differences in sortingOrder between the item's
// own sprites are overwritten.
void PersonalizedAnimation::ChangeLayer(const std::string& layerName)
{
    for (rt::SpriteRenderer* sprite : object().getComponentsInChildren<rt::SpriteRenderer>()) {
        sprite->sortingLayer = layerName;
        sprite->sortingOrder = kChangedLayerOrder;
    }
}

// Invoked by name from StartAnimation, so the string there and the name registered below have to
// change together.
void PersonalizedAnimation::SetPlayingFalse() { isPlaying_ = false; }

void PersonalizedAnimation::registerType()
{
    rt::TypeBuilder<PersonalizedAnimation>("PersonalizedAnimation")
        .field("info", &PersonalizedAnimation::info)
        .field("animators", &PersonalizedAnimation::animators)
        .field("animationsTriggers", &PersonalizedAnimation::animationsTriggers)
        .field("delayBeforeAllowingNextClick", &PersonalizedAnimation::delayBeforeAllowingNextClick,
               rt::fields::kSeconds)
        .field("audioClipToPlay", &PersonalizedAnimation::audioClipToPlay)
        .field("myEvent", &PersonalizedAnimation::myEvent)
        .field("delayForAudio", &PersonalizedAnimation::delayForAudio, rt::fields::kSeconds)
        .field("playAudioAutomatically", &PersonalizedAnimation::playAudioAutomatically)
        .field("unstoppableAudio", &PersonalizedAnimation::unstoppableAudio)
        .field("volume", &PersonalizedAnimation::volume, rt::fields::kVolume)
        .field("effect", &PersonalizedAnimation::effect)
        .method("StartAnimation", &PersonalizedAnimation::StartAnimation)
        .method("PlayAudio", &PersonalizedAnimation::PlayAudio)
        .method("StopAudio", &PersonalizedAnimation::StopAudio)
        .method("PlayAudioFromResources", &PersonalizedAnimation::PlayAudioFromResources)
        .method("StopAudioFromResources", &PersonalizedAnimation::StopAudioFromResources)
        .method("SendMessageOnEvent", &PersonalizedAnimation::SendMessageOnEvent)
        .method("ChangeLayer", &PersonalizedAnimation::ChangeLayer)
        .method("SetPlayingFalse", &PersonalizedAnimation::SetPlayingFalse);
}
