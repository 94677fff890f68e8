#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "runtime/audio/audio_clip.h"
#include "runtime/backends/sdl_mixer_output.h"
#include "runtime/log/log.h"

namespace {

using namespace std::chrono_literals;

const rt::AudioClip kNoise("audio/noise", {.length = 1.5f, .sampleRate = 22050, .channels = 1},
                           ORBILO_TEST_FIXTURES "/audio/noise.ogg");
const rt::AudioClip kTone("audio/tone", {.length = 0.25f, .sampleRate = 8000, .channels = 1},
                          ORBILO_TEST_FIXTURES "/audio/tone.wav");
constexpr rt::HandleId kFirst{1, 1}, kSecond{2, 1};

// The output on SDL's dummy audio device, driven frame by frame as Audio does.
class SdlMixerOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        output = rt::openSdlMixerOutput();
    }
    void TearDown() override
    {
        output.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }

    // Frames of about 5 ms until the output has told of its device and then
    // `done` holds; false when it still does not after two seconds. NOTE: the
    // mixer is not to be asked anything while the output's thread opens it.
    bool framesUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 400; ++frame) {
            output->afterChanges();
            if (log.contains(rt::LogLevel::Info, "Audio: dummy") && done()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    rt::LogCapture log;
    std::unique_ptr<rt::AudioOutput> output;
};

TEST_F(SdlMixerOutput, AClipPlayedBeforeTheDeviceOpenedSoundsOnceItIsReady)
{
    output->play(kFirst, kNoise, rt::Looping::Yes, 1);
    ASSERT_TRUE(framesUntil([] { return Mix_Playing(-1) == 1; }));
    output->stop(kFirst);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerOutput, AClipStoppedBeforeItWasReadyNeverSounds)
{
    output->play(kFirst, kTone, rt::Looping::Yes, 1);
    output->stop(kFirst);
    output->play(kSecond, kNoise, rt::Looping::Yes, 1);  // decoded after the first
    ASSERT_TRUE(framesUntil([] { return Mix_Playing(-1) > 0; }));
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// A clip that does not loop keeps to the frame clock: started late, it plays
// what is left of it, and nothing once its time has passed.
TEST_F(SdlMixerOutput, AClipWhoseTimeHasPassedByTheTimeItIsReadyStaysSilent)
{
    output->play(kFirst, kTone, rt::Looping::No, 1);
    output->play(kSecond, kNoise, rt::Looping::No, 1);
    std::this_thread::sleep_for(400ms);  // longer than the tone, shorter than the noise, before any frame
    ASSERT_TRUE(framesUntil([] { return Mix_Playing(-1) > 0; }));
    EXPECT_EQ(Mix_Playing(-1), 1) << "the rest of the noise, and no tone";
}

}  // namespace
