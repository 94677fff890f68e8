// The app's audio: the current world's music, short effects, the spoken
// voice-over of pins and games, the music and effects switches, and the mixer
// snapshots that duck the music under the voice-over. The players, clips and
// snapshots belong to the AudioController of the first scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/handle.h"

class AudioController;
namespace rt {
class AudioClip;
class AudioPlayer;
}  // namespace rt

struct AudioManager {
    enum class EffectAudio : std::int32_t {
        ok = 0,
        wrong = 1,
        click = 2,
        backOrClose = 3,
        gameOver = 4,
        touch = 5,
        none = 6
    };

    static inline bool isMusicEnabled = true;
    static inline bool areEffectsEnabled = true;  // also switches voice-over
    static inline bool isVoiceOverPlaying = false;

    static void LoadAudioController(AudioController& controller);
    static void InitAudioSettings();
    static bool IsInitialized();
    static void SwitchMusic();
    static void SwitchEffects();
    static bool IsVoiceOverEnabled();
    static bool IsVoiceoverPlaying();
    static void EnterWorld();
    static void ExitWorld();
    static void EnterGame(std::string_view clipOnResources);
    static void ExitGames();
    static void PlayEffect(EffectAudio effect, bool unstoppable = false, float delay = 0);
    static void PlayCustomEffect(std::string_view clipNameInResources, bool unstoppable = false, float volume = 1,
                                 float delay = 0);
    static void PlayMultiEffect(std::string_view clipNameInResources, float volume = 1, float delay = 0,
                                bool inLoop = false);
    static void PlayClip(std::shared_ptr<rt::AudioClip> clip, float volume = 1, float delay = 0, bool inLoop = false);
    static void PlayAnimationClip(std::shared_ptr<rt::AudioClip> animationclip, float delay = 0,
                                  bool unstoppable = false, float volume = 1);
    static void DisableMultipleEffects();
    static std::vector<rt::AudioPlayer*> ReturnAllAudioSources();
    static void StopEffects(bool inculdeUnstoppable);
    static std::shared_ptr<rt::AudioClip> GetEffectPlaying();
    static void PlayVoiceOver(std::string_view fileName, float delay = 0);
    static void StopVoiceOver();

    static std::string_view EffectAudioName(EffectAudio effect);
    // A fresh process: switches on, not initialised, no controller.
    static void ResetToDefaults();
};
