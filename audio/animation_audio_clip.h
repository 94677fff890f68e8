// Sounds for an animated object, played from its clips' events at chosen
// moments (docs/animation.md): its own clip, or any effect named by its path
// below Audio/. Everything goes through AudioManager, so the effects switch
// and the players' rules apply.
#pragma once

#include <memory>
#include <string>

#include "runtime/audio/audio_clip.h"
#include "runtime/objects/component.h"

class AnimationAudioClip : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> audioclip;  // the clip of Play and StopAudio
    float volume = 1;                          // of Play and PlayEffect
    bool unstoppable = false;                  // Play uses the unstoppable player
    bool playInGames = true;                   // false: Play is silent while a game is open

    void Play();
    // Stops the effects player only while it plays this object's clip, so
    // another object's sound is never cut.
    void StopAudio();
    void StopAudioFromResources();
    void PlayAudioFromResources(const std::string& audioPath);  // relative to Audio/, e.g. "Effects/whoosh"
    void PlayEffect(const std::string& audioPath);              // relative to Audio/, at this object's volume

    static void registerType();
};
