// The touchable animated item: a touch (passed on by the home and world
// controllers, or by games and world sequences) fires one trigger on each of
// its state machines, plays its effect and optional clip and runs its event
// list, then ignores further starts for a lock time. Its other methods are for
// clip events of the content (docs/animation.md).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "runtime/objects/component.h"
#include "runtime/objects/event.h"
#include "runtime/objects/handle.h"

namespace rt {
class Animator;
class AudioClip;
}  // namespace rt

class PersonalizedAnimation : public rt::Component {
public:
    PersonalizedAnimation() = default;
    // A copy (an instantiated item) starts unlocked: the original's scheduled
    // unlock does not come with it.
    PersonalizedAnimation(const PersonalizedAnimation& other);

    // For scene authors only; never read.
    std::string info =
        "Started by the home and world controllers when an object tagged AppPreferences::tagForAnimatedItem "
        "(\"AnimatedPin\" in this app) is touched. List any number of Animators in animators, each with "
        "the trigger at the same index in animationsTriggers, and add one clip if you like.";
    std::vector<rt::Ref<rt::Animator>> animators;
    std::vector<std::string> animationsTriggers;  // one per entry of animators
    float delayBeforeAllowingNextClick = 2;       // seconds of lock after a start
    std::shared_ptr<rt::AudioClip> audioClipToPlay;
    rt::Event myEvent;        // run on every start
    float delayForAudio = 0;  // seconds
    bool playAudioAutomatically = true;
    bool unstoppableAudio = false;
    float volume = 1;  // of the clip on start only
    AudioManager::EffectAudio effect = AudioManager::EffectAudio::none;

    void StartAnimation();
    void PlayAudio();
    void StopAudio();
    void PlayAudioFromResources(const std::string& audioPath);  // relative to Audio/, e.g. "Effects/whoosh"
    void StopAudioFromResources();
    void SendMessageOnEvent(std::string message);
    void ChangeLayer(const std::string& layerName);  // a sorting layer name
    void SetPlayingFalse();

    static void registerType();

private:
    void fireTriggers();

    bool isPlaying_ = false;
};
