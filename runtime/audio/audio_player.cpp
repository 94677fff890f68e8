/*
 * Keeps playback as a flag, a start time and a count of starts, and derives from the frame clock
 * whether the clip sounds and how far it has got. Each start goes through playDelayed(), the one
 * place that sets the flag. Enabling attaches the player to Audio before it may play; disabling
 * stops it before detaching.
 */
#include "runtime/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip_field.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace rt {

void AudioPlayer::registerType()
{
    TypeBuilder<AudioPlayer>("AudioPlayer")
        .field("clip", &AudioPlayer::clip_)
        .field("volume", &AudioPlayer::volume_, fields::kVolume)
        .field("loop", &AudioPlayer::loop_)
        .field("playOnEnable", &AudioPlayer::playOnEnable_)
        .field("mixerGroup", &AudioPlayer::mixerGroup_);
}

// A new setting has to be added to this list by hand; members left out take their default
// initialisers.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnEnable_(other.playOnEnable_),
      mixerGroup_(other.mixerGroup_)
{
}

void AudioPlayer::setClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // isPlaying() dereferences clip_ while playing_ is set, so the flag must not survive a change
    // to no clip.
    stop();
}

// Clamped on reading as well, because the registered field is bound to volume_ itself and not to
// setVolume().
float AudioPlayer::volume() const { return std::clamp(volume_, 0.0f, 1.0f); }

void AudioPlayer::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioPlayer::setLoop(bool loop)
{
    if (loop == loop_) return;
    if (!isPlaying()) {
        // Otherwise turning loop on would revive it, as isPlaying() ignores the length of a
        // looping clip.
        playing_ = false;  // a clip that has ended stays ended
    } else if (!loop && sounding() && clip_->length() > 0) {
        // Moves the start to that of the current round. With a length of 2, a start at 10 and the
        // clock at 15, two rounds are complete, so the start becomes 14 and the clip ends at 16.
        const double length = clip_->length();
        startsAt_ += std::floor((now() - startsAt_) / length) * length;
    }
    loop_ = loop;
}

void AudioPlayer::play() { playDelayed(0); }

void AudioPlayer::playDelayed(float seconds)
{
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        log::warning("AudioPlayer of \"" + object().name() + "\" cannot play " + clip_->path() +
                     ": it is not active and enabled");
        return;
    }
    if (!mixerGroup_.empty() && !runtime().audio().mixer().hasGroup(mixerGroup_)) {
        log::warning("AudioPlayer of \"" + object().name() + "\" sends its sound to the mixer group \"" + mixerGroup_ +
                     "\", which the mixer does not have; it plays at its own volume");
    }
    playing_ = true;
    startsAt_ = now() + std::max(0.0f, seconds);
    ++starts_;
}

void AudioPlayer::stop() { playing_ = false; }

bool AudioPlayer::isPlaying() const
{
    if (!playing_) return false;
    return loop_ || !runtime().clock().reached(startsAt_ + clip_->length());
}

bool AudioPlayer::sounding() const { return isPlaying() && runtime().clock().reached(startsAt_); }

float AudioPlayer::time() const
{
    // The length test also keeps fmod from dividing by zero.
    if (!sounding() || clip_->length() <= 0) return 0;
    const double elapsed = std::max(0.0, now() - startsAt_);
    const double length = clip_->length();
    return float(loop_ ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

float AudioPlayer::delayLeft() const
{
    if (!isPlaying() || runtime().clock().reached(startsAt_)) return 0;
    return float(startsAt_ - now());
}

double AudioPlayer::now() const { return runtime().clock().time; }

void AudioPlayer::onEnable()
{
    runtime().audio().attach(*this);
    if (playOnEnable_) play();
}

void AudioPlayer::onDisable()
{
    stop();
    runtime().audio().detach(*this);
}

}  // namespace rt
