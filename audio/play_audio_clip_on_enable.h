// Plays a clip each time its object becomes active, optionally after a delay.
// The two ways of waiting differ in when the effects player is taken: the
// player's own delayed start takes it at once (a later effect replaces the
// waiting clip); the by-name call takes it only when the delay is over (effects
// played meanwhile are not replaced).
#pragma once

#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/objects/component.h"

class PlayAudioClipOnEnable : public rt::Component {
public:
    std::shared_ptr<rt::AudioClip> audioClipToPlay;
    float delayForAudio = 0;  // seconds
    bool useInvokeForDelay = false;

    void PlayAudioAfterInvoke();

    static void registerType();

protected:
    void onEnable() override;

private:
    void logAsked() const;
};
