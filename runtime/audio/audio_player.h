// A player of one clip at a time on a scene object. Playback is state on the
// runtime's frame clock, and the output follows it (see audio.h): a clip that
// does not loop stops by itself once its length has passed. A player sounds
// only while it is active and enabled; disabling it, or its object, stops it.
// Several players on one object are a pool: Object::getComponents<AudioPlayer>()
// lists them in attachment order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/audio/audio_clip.h"
#include "runtime/objects/component.h"

namespace rt {

class AudioPlayer : public Component {
public:
    // The type "AudioPlayer" with its content fields "clip" (a resource path),
    // "volume", "loop", "playOnEnable" and "mixerGroup".
    static void registerType();

    AudioPlayer() = default;
    // Copies the settings; a copy is not playing.
    AudioPlayer(const AudioPlayer& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip, or none, stops playback; the same clip goes on playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    // Linear gain in [0, 1]; content values outside are clamped.
    float volume() const;
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Turned off while playing, the clip finishes the round it is in.
    void setLoop(bool loop);
    // Plays each time the player becomes active and enabled.
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool play) { playOnEnable_ = play; }
    // The mixer group the sound goes through; empty: none, the player's own volume only.
    const std::string& mixerGroup() const { return mixerGroup_; }
    void setMixerGroup(std::string group) { mixerGroup_ = std::move(group); }

    // Starts the clip from its beginning, cutting what this player was playing.
    // Without a clip nothing plays; a player that is not active and enabled logs
    // a warning and stays silent.
    void play();
    // As play(), `seconds` later on the frame clock. The player counts as playing
    // from this call on, so a pool does not hand it out again and a caller that
    // allows one sound at a time refuses another while this one waits; stop(),
    // another play or another clip cancels the waiting start.
    void playDelayed(float seconds);
    void stop();
    // From play() or playDelayed() until stop(), another clip or disabling; a
    // clip that does not loop also ends on the first frame at which its length
    // has passed since its (delayed) start.
    bool isPlaying() const;
    // Seconds into the clip, within the current round when looping; 0 while
    // stopped or waiting for a delayed start.
    float time() const;
    // Seconds until a delayed start; 0 when no start is waiting.
    float delayLeft() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Audio;

    // Playing and past any delay.
    bool sounding() const;
    double now() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnEnable_ = false;
    std::string mixerGroup_;

    // Playback: not copied.
    bool playing_ = false;      // may stay set after a clip that does not loop has ended; see isPlaying()
    double startsAt_ = 0;       // clock time of the start of the current round, after any delay, seconds
    std::uint64_t starts_ = 0;  // counts starts, so that a restart within a frame reaches the output

    // What the output was last told, kept by Audio.
    bool outputSounding_ = false;
    std::uint64_t outputStart_ = 0;
    float outputVolume_ = 0;
    bool outputLoop_ = false;
};

}  // namespace rt
