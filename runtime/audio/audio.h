// The audio service, runtime().audio(): the clip cache, the one mixer, the
// players that are active and enabled, and the output they sound through.
// Players and the mixer keep their state on the frame clock, so what plays,
// at what volume and through which snapshot can be asked at any moment
// (playing(), AudioMixer); once a frame, in the render phase, the output is
// told what changed. Headless runs keep the silent output.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio_clip_cache.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/audio_output.h"
#include "runtime/objects/handle.h"

namespace rt {

class AudioPlayer;
class Resources;
class Runtime;

// A player that is playing, as Audio::playing() reports it.
struct PlayingSound {
    AudioPlayer* player = nullptr;  // valid until the end of the frame
    std::string object;             // name of the player's object
    std::string clip;               // resource path of the clip
    std::string group;              // mixer group; empty for none
    float volume = 0;               // effective: player × group, linear gain
    bool loop = false;
    float time = 0;       // seconds into the clip
    float delayLeft = 0;  // seconds until a delayed start; 0 once it sounds
};

class Audio {
public:
    // Registers the AudioPlayer type and adds the output step to the render phase.
    explicit Audio(Runtime& runtime);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioClipCache& clips() { return clips_; }
    AudioMixer& mixer() { return mixer_; }
    // Replaces the mixer's content with the XML resource at `path`, e.g. "Audio/Mixer".
    bool loadMixer(std::string_view path);

    // None restores the silent output. The new output hears of the players that
    // sound at the next frame, as starts.
    void setOutput(std::unique_ptr<AudioOutput> output);

    // The players that are playing (isPlaying(), delayed starts included), in the
    // order they became enabled.
    std::vector<PlayingSound> playing() const;

    int releaseUnusedClips() { return clips_.releaseUnused(); }

private:
    friend class AudioPlayer;

    void attach(AudioPlayer& player);
    void detach(AudioPlayer& player);
    void sendChanges();
    void sendChanges(AudioPlayer& player);

    Resources& resources_;
    AudioClipCache clips_;
    AudioMixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Ref<AudioPlayer>> players_;  // active and enabled, in enable order
};

}  // namespace rt
