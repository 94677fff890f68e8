#include "runtime/backends/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/log/log.h"

namespace rt {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: the granularity of an end set by expiry
constexpr int kFirstChannelCount = 32;

struct HandleIdHash {
    std::size_t operator()(HandleId id) const
    {
        return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) | id.index);
    }
};

int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlMixerOutput final : public AudioOutput {
public:
    ~SdlMixerOutput() override
    {
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(HandleId player, const AudioClip& clip, Looping looping, float volume) override
    {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) {
            stop(player);
            return;
        }
        Voice& voice = voiceFor(player);
        voice.chunk = chunk;
        voice.length = clip.length();
        voice.looping = looping;
        Mix_Volume(voice.channel, mixerVolume(volume));
        start(voice);
    }

    void stop(HandleId player) override
    {
        auto it = voices_.find(player);
        if (it == voices_.end()) return;
        Mix_HaltChannel(it->second.channel);
        freeChannels_.push_back(it->second.channel);
        voices_.erase(it);
    }

    void setVolume(HandleId player, float volume) override
    {
        if (Voice* voice = find(player)) Mix_Volume(voice->channel, mixerVolume(volume));
    }

    void setLooping(HandleId player, Looping looping) override
    {
        Voice* voice = find(player);
        if (!voice || voice->looping == looping) return;
        voice->looping = looping;
        if (looping == Looping::Yes) {
            start(*voice);
            return;
        }
        // The round in progress is the last one.
        const double elapsed = double(SDL_GetTicks64() - voice->startedAtMs) / 1000.0;
        const double round = voice->length > 0 ? std::fmod(elapsed, double(voice->length)) : 0;
        const int leftMs = int(std::lround((double(voice->length) - round) * 1000.0));
        Mix_ExpireChannel(voice->channel, std::max(leftMs, 1));
    }

private:
    struct Voice {
        int channel = 0;
        Mix_Chunk* chunk = nullptr;
        float length = 0;  // seconds, as the clip's header gives it
        Looping looping = Looping::No;
        Uint64 startedAtMs = 0;
    };

    Voice* find(HandleId player)
    {
        auto it = voices_.find(player);
        return it == voices_.end() ? nullptr : &it->second;
    }

    Voice& voiceFor(HandleId player)
    {
        if (Voice* voice = find(player)) return *voice;
        if (freeChannels_.empty()) {
            const int count = std::max(channelCount_ * 2, kFirstChannelCount);
            Mix_AllocateChannels(count);
            for (int c = count - 1; c >= channelCount_; --c) freeChannels_.push_back(c);
            channelCount_ = count;
        }
        Voice& voice = voices_[player];
        voice.channel = freeChannels_.back();
        freeChannels_.pop_back();
        return voice;
    }

    void start(Voice& voice)
    {
        if (Mix_PlayChannel(voice.channel, voice.chunk, voice.looping == Looping::Yes ? -1 : 0) < 0)
            log::warning(std::string("Audio: a clip cannot start (") + Mix_GetError() + ")");
        voice.startedAtMs = SDL_GetTicks64();
    }

    Mix_Chunk* chunkFor(const AudioClip& clip)
    {
        if (clip.file().empty()) return nullptr;
        auto [it, added] = chunks_.try_emplace(clip.file(), nullptr);
        if (added) {
            it->second = Mix_LoadWAV(clip.file().c_str());
            if (!it->second)
                log::warning("Audio: " + clip.path() + " cannot be decoded from " + clip.file() + " (" +
                             Mix_GetError() + "); it stays silent");
        }
        return it->second;
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; none for a file that failed, so it fails once
    std::unordered_map<HandleId, Voice, HandleIdHash> voices_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
};

std::unique_ptr<AudioOutput> silentWithWarning(const std::string& reason)
{
    log::warning("Audio: no sound device (" + reason + "); the app runs silent");
    return std::make_unique<SilentAudioOutput>();
}

}  // namespace

std::unique_ptr<AudioOutput> openSdlMixerOutput()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silentWithWarning(SDL_GetError());
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silentWithWarning(reason);
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::warning(std::string("Audio: OGG Vorbis clips cannot be decoded (") + Mix_GetError() + ")");
    log::info(std::string("Audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(kSampleRate) + " Hz stereo");
    return std::make_unique<SdlMixerOutput>();
}

}  // namespace rt
