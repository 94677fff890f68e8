#include "runtime/backends/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/log/log.h"
#include "runtime/platform/compat.h"  // std::jthread

namespace rt {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: the granularity of an end set by expiry
constexpr int kFirstChannelCount = 32;
// A start later than this (about one audio buffer) skips what the frame clock has already played.
constexpr Uint64 kLateStartMs = 20;

struct HandleIdHash {
    std::size_t operator()(HandleId id) const
    {
        return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) | id.index);
    }
};

int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

enum class Device { Opening, Open, Failed };

class SdlMixerOutput final : public AudioOutput {
public:
    SdlMixerOutput()
    {
#ifdef __EMSCRIPTEN__
        // The browser's sound lives on the page's main thread, which is this one.
        opened_ = openDevice();
#endif
        worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
    }

    ~SdlMixerOutput() override
    {
        {
            // Under the lock, so the worker cannot miss the wake between its test and its wait.
            std::lock_guard lock(mutex_);
            worker_.request_stop();
        }
        wake_.notify_all();
        worker_.join();
        takeUpWhatTheWorkerDid();
        if (device_ != Device::Open) return;
        Mix_HaltChannel(-1);
        for (auto& [player, voice] : voices_)
            if (voice.slice) Mix_FreeChunk(voice.slice);
        for (auto& [file, clip] : clips_)
            if (clip.chunk) Mix_FreeChunk(clip.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(HandleId player, const AudioClip& clip, Looping looping, float volume) override
    {
        if (device_ == Device::Failed) return;
        if (clip.file().empty()) {
            stop(player);
            return;
        }
        Voice& voice = voices_[player];
        silence(voice);
        voice.file = clip.file();
        voice.length = clip.length();
        voice.looping = looping;
        voice.volume = volume;
        voice.startedAtMs = SDL_GetTicks64();
        voice.waiting = true;
        decodeOnce(clip);
        if (sound(voice) == Sounding::Never) stop(player);
    }

    void stop(HandleId player) override
    {
        auto it = voices_.find(player);
        if (it == voices_.end()) return;
        silence(it->second);
        if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
        voices_.erase(it);
    }

    void setVolume(HandleId player, float volume) override
    {
        Voice* voice = find(player);
        if (!voice) return;
        voice->volume = volume;
        if (!voice->waiting) Mix_Volume(voice->channel, mixerVolume(volume));
    }

    void setLooping(HandleId player, Looping looping) override
    {
        Voice* voice = find(player);
        if (!voice || voice->looping == looping) return;
        voice->looping = looping;
        if (voice->waiting) return;  // it starts as it is told by then
        if (looping == Looping::Yes) {
            silence(*voice);
            voice->startedAtMs = SDL_GetTicks64();
            sound(*voice);
            return;
        }
        // The round in progress is the last one.
        const double elapsed = double(SDL_GetTicks64() - voice->startedAtMs) / 1000.0;
        const double round = voice->length > 0 ? std::fmod(elapsed, double(voice->length)) : 0;
        const int leftMs = int(std::lround((double(voice->length) - round) * 1000.0));
        Mix_ExpireChannel(voice->channel, std::max(leftMs, 1));
    }

    void afterChanges() override
    {
        takeUpWhatTheWorkerDid();
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (it->second.waiting && sound(it->second) == Sounding::Never) {
                silence(it->second);
                if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Clip {
        std::string path;            // the resource path, for log lines
        Mix_Chunk* chunk = nullptr;  // none until decoded, or when it cannot be
        bool decoded = false;
    };

    struct Voice {
        std::string file;
        float length = 0;  // seconds, as the clip's header gives it
        Looping looping = Looping::No;
        float volume = 1;
        Uint64 startedAtMs = 0;      // when the model started it (SDL ticks); it may sound later
        bool waiting = true;         // for the device or the clip
        int channel = -1;            // taken when it first sounds
        Mix_Chunk* slice = nullptr;  // the rest of a clip that started late
    };

    enum class Sounding { Waiting, Started, Never };

    // From the worker thread, under mutex_.
    struct Decoded {
        std::string file;
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    struct Said {
        LogLevel level;
        std::string text;
    };

    Voice* find(HandleId player)
    {
        auto it = voices_.find(player);
        return it == voices_.end() ? nullptr : &it->second;
    }

    int takeChannel()
    {
        if (freeChannels_.empty()) {
            const int count = std::max(channelCount_ * 2, kFirstChannelCount);
            Mix_AllocateChannels(count);
            for (int c = count - 1; c >= channelCount_; --c) freeChannels_.push_back(c);
            channelCount_ = count;
        }
        const int channel = freeChannels_.back();
        freeChannels_.pop_back();
        return channel;
    }

    // Quiet, keeping its channel for what it sounds next.
    void silence(Voice& voice)
    {
        if (voice.channel >= 0 && !voice.waiting) Mix_HaltChannel(voice.channel);
        if (voice.slice) Mix_FreeChunk(voice.slice);
        voice.slice = nullptr;
        voice.waiting = true;
    }

    // Starts a waiting voice once the device is open and its clip decoded.
    Sounding sound(Voice& voice)
    {
        if (device_ != Device::Open) return device_ == Device::Failed ? Sounding::Never : Sounding::Waiting;
        const Clip& clip = clips_[voice.file];
        if (!clip.decoded) return Sounding::Waiting;
        if (!clip.chunk) return Sounding::Never;
        Mix_Chunk* chunk = clip.chunk;
        const Uint64 lateMs = SDL_GetTicks64() - voice.startedAtMs;
        if (voice.looping == Looping::No && lateMs > kLateStartMs) {
            const Uint64 offset = lateMs * Uint64(frequency_) / 1000 * Uint64(bytesPerFrame_);
            if (offset >= chunk->alen) return Sounding::Never;  // the frame clock has it over already
            voice.slice = Mix_QuickLoad_RAW(chunk->abuf + offset, Uint32(chunk->alen - offset));
            if (voice.slice) chunk = voice.slice;
        }
        if (voice.channel < 0) voice.channel = takeChannel();
        Mix_Volume(voice.channel, mixerVolume(voice.volume));
        if (Mix_PlayChannel(voice.channel, chunk, voice.looping == Looping::Yes ? -1 : 0) < 0)
            log::warning(std::string("Audio: a clip cannot start (") + Mix_GetError() + ")");
        voice.waiting = false;
        return Sounding::Started;
    }

    void decodeOnce(const AudioClip& clip)
    {
        if (!clips_.try_emplace(clip.file(), Clip{.path = clip.path()}).second) return;
        {
            std::lock_guard lock(mutex_);
            toDecode_.push_back(clip.file());
        }
        wake_.notify_one();
    }

    // On the calling (frame) thread: what the worker said, the device it
    // opened and the clips it decoded.
    void takeUpWhatTheWorkerDid()
    {
        std::vector<Said> said;
        std::vector<Decoded> decoded;
        Device device;
        {
            std::lock_guard lock(mutex_);
            said.swap(said_);
            decoded.swap(decoded_);
            device = opened_;
        }
        for (const Said& line : said) log::write(line.level, line.text);
        if (device_ == Device::Opening && device == Device::Open) {
            Uint16 format = 0;
            int channels = 0;
            if (Mix_QuerySpec(&frequency_, &format, &channels) != 0)
                bytesPerFrame_ = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        }
        device_ = device;
        for (Decoded& d : decoded) {
            Clip& clip = clips_[d.file];
            clip.chunk = d.chunk;
            clip.decoded = true;
            if (!d.chunk)
                log::warning("Audio: " + clip.path + " cannot be decoded from " + d.file + " (" + d.error +
                             "); it stays silent");
        }
    }

    // ------------------------------------------------------------ worker thread

    void work(const std::stop_token& stop)
    {
        // SDL keeps an error text for each thread that calls it; a thread SDL did not make frees it itself.
        struct ThreadCleanup {
            ~ThreadCleanup() { SDL_TLSCleanup(); }
        } cleanup;
#ifdef __EMSCRIPTEN__
        const Device device = opened_;  // set before this thread started
#else
        const Device device = openDevice();
        {
            std::lock_guard lock(mutex_);
            opened_ = device;
        }
#endif
        if (device != Device::Open) return;
        for (;;) {
            std::string file;
            {
                std::unique_lock lock(mutex_);
                // Asked to stop, it leaves the rest undecoded.
                wake_.wait(lock, [this, &stop] { return stop.stop_requested() || !toDecode_.empty(); });
                if (stop.stop_requested()) return;
                file = std::move(toDecode_.front());
                toDecode_.pop_front();
            }
            Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
            std::lock_guard lock(mutex_);
            decoded_.push_back({file, chunk, chunk ? std::string() : std::string(Mix_GetError())});
        }
    }

    void say(LogLevel level, std::string text)
    {
        std::lock_guard lock(mutex_);
        said_.push_back({level, std::move(text)});
    }

    Device openDevice()
    {
        auto none = [this](const std::string& reason) {
            say(LogLevel::Warning, "Audio: no sound device (" + reason + "); the app runs silent");
            return Device::Failed;
        };
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return none(SDL_GetError());
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
            const std::string reason = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return none(reason);
        }
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
            say(LogLevel::Warning, std::string("Audio: OGG Vorbis clips cannot be decoded (") + Mix_GetError() + ")");
        say(LogLevel::Info,
            std::string("Audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(kSampleRate) + " Hz stereo");
        return Device::Open;
    }

    // The frame thread's.
    Device device_ = Device::Opening;  // as last taken up from the worker
    int frequency_ = kSampleRate;      // the device's, once open
    int bytesPerFrame_ = 4;
    std::unordered_map<std::string, Clip> clips_;  // by file, decoded or on the way
    std::unordered_map<HandleId, Voice, HandleIdHash> voices_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    Device opened_ = Device::Opening;
    std::deque<std::string> toDecode_;
    std::vector<Decoded> decoded_;
    std::vector<Said> said_;
    std::jthread worker_;  // last: the constructor starts it once everything above exists
};

}  // namespace

std::unique_ptr<AudioOutput> openSdlMixerOutput() { return std::make_unique<SdlMixerOutput>(); }

}  // namespace rt
