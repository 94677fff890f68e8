// The first scene's audio players, fixed clips and mixer snapshots; it hands
// itself to AudioManager when created and restores the music after a
// voice-over that ended by itself.
#pragma once

#include <memory>
#include <string>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class AudioController : public rt::Component {
public:
    // Mixer snapshot names.
    std::string backgroundSnapShot;
    std::string voiceOverSnapShot;
    std::string backgroundOffSnapShot;

    rt::Ref<rt::AudioPlayer> effectsPlayer;  // its object also holds the pool of effect players
    rt::Ref<rt::AudioPlayer> voiceOverPlayer;
    rt::Ref<rt::AudioPlayer> backgroundMusicPlayer;
    rt::Ref<rt::AudioPlayer> unstoppableEffectsPlayer;

    std::shared_ptr<rt::AudioClip> effectsClipOk;
    std::shared_ptr<rt::AudioClip> effectsClipWrong;
    std::shared_ptr<rt::AudioClip> effectButtonClick;
    std::shared_ptr<rt::AudioClip> effectButtonBackOrClose;
    std::shared_ptr<rt::AudioClip> effectsGameOver;
    std::shared_ptr<rt::AudioClip> effectsTouch;

    // The mixer file with the groups and snapshots above, e.g. "Audio/Mixer".
    std::string mixer;

    void onCreate() override;
    void onUpdate() override;

    static void registerType();
};
