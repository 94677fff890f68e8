/*
 * Keeps the audio output in step with the enabled players. Once a frame sendChanges() compares
 * each player with the values last sent, which are stored in the player's own output fields, and
 * passes on only the differences. attach() and detach() maintain the list it walks, while
 * setOutput() and detach() also stop what the output is still playing.
 */
#include "runtime/audio/audio.h"

#include <optional>

#include "runtime/audio/audio_player.h"
#include "runtime/objects/object.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace rt {

Audio::Audio(Runtime& runtime)
    : resources_(runtime.resources()),
      clips_(runtime.resources()),
      mixer_(runtime.clock()),
      output_(std::make_unique<SilentAudioOutput>())
{
    AudioPlayer::registerType();
    // The step captures this, so the object must live for as long as the runtime runs the render
    // phase.
    runtime.addSystem(Phase::Render, [this](float) { sendChanges(); });
}

Audio::~Audio() = default;

bool Audio::loadMixer(std::string_view path)
{
    const std::optional<std::string> text = resources_.text(path);
    return text && mixer_.loadXml(*text, path);
}

void Audio::setOutput(std::unique_ptr<AudioOutput> output)
{
    // Clearing the flags makes the next sendChanges() send a full play() to the new output;
    // otherwise it would receive volume changes for sounds it never started.
    for (const Ref<AudioPlayer>& ref : players_) {
        AudioPlayer* player = ref.get();
        if (!player || !player->outputSounding_) continue;
        output_->stop(player->handleId());
        player->outputSounding_ = false;
    }
    output_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

std::vector<PlayingSound> Audio::playing() const
{
    std::vector<PlayingSound> out;
    for (const Ref<AudioPlayer>& ref : players_) {
        AudioPlayer* player = ref.get();
        if (!player || !player->isPlaying()) continue;
        out.push_back({.player = player,
                       .object = player->object().name(),
                       .clip = player->clip()->path(),
                       .group = player->mixerGroup(),
                       .volume = mixer_.effectiveVolume(*player),
                       .loop = player->loop(),
                       .time = player->time(),
                       .delayLeft = player->delayLeft()});
    }
    return out;
}

void Audio::attach(AudioPlayer& player) { players_.emplace_back(player); }

void Audio::detach(AudioPlayer& player)
{
    // The stop has to go out here, because sendChanges() no longer reaches a player once it is off
    // the list.
    if (player.outputSounding_) {
        output_->stop(player.handleId());
        player.outputSounding_ = false;
    }
    // References whose player is already gone are swept out along the way.
    std::erase_if(players_, [&](const Ref<AudioPlayer>& ref) { return !ref || ref.get() == &player; });
}

void Audio::sendChanges()
{
    for (const Ref<AudioPlayer>& ref : players_)
        if (AudioPlayer* player = ref.get()) sendChanges(*player);
    // Called every frame, even when no player changed.
    output_->afterChanges();
}

void Audio::sendChanges(AudioPlayer& player)
{
    const HandleId id = player.handleId();
    // The flag ensures that stop() is sent once, not on every silent frame.
    if (!player.sounding()) {
        if (player.outputSounding_) output_->stop(id);
        player.outputSounding_ = false;
        return;
    }
    const float volume = mixer_.effectiveVolume(player);
    const Looping looping = player.loop_ ? Looping::Yes : Looping::No;
    // A player restarted between two frames sounds both times, so only the differing start value
    // reveals that play() is due again. That call carries volume and looping, hence the early
    // return.
    if (!player.outputSounding_ || player.outputStart_ != player.starts_) {
        output_->play(id, *player.clip_, looping, volume);
        player.outputSounding_ = true;
        player.outputStart_ = player.starts_;
        player.outputVolume_ = volume;
        player.outputLoop_ = player.loop_;
        return;
    }
    if (volume != player.outputVolume_) {
        output_->setVolume(id, volume);
        player.outputVolume_ = volume;
    }
    if (player.loop_ != player.outputLoop_) {
        output_->setLooping(id, looping);
        player.outputLoop_ = player.loop_;
    }
}

}  // namespace rt
