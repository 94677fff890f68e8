/*
 * Drives AudioManager's static functions against a real runtime and checks the outcome on the
 * players, the mixer's snapshot, the stored settings and the log. The fixture builds the audio
 * objects that a scene would bring, hands their players, clips and snapshot names to an
 * AudioController and steps one frame before a test begins. A test then picks a world or a
 * language where it needs one, calls AudioManager, and runs time forward where the outcome depends
 * on it. The switches are static and outlive a test, so each test leans on the reset in
 * AppTest::SetUp.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_player.h"
#include "runtime/persistence/settings_store.h"

namespace {

using Effect = AudioManager::EffectAudio;

// The first scene's audio, as content authors set it up.
class Audio : public AppTest {
protected:
    void SetUp() override
    {
        // Has to come first: runtime() dereferences the pointer that this call fills.
        AppTest::SetUp();
        ConfigureOrbilo();
        rt::AudioMixer& mixer = runtime().audio().mixer();
        mixer.addGroup("Music");
        mixer.addGroup("VoiceOver");
        // The snapshots differ only in the Music level: 1 in normal play, 0.2 under a voice-over,
        // 0 when faded out. Their names are given again to the controller below and must match.
        mixer.addSnapshot("Background", {{"Music", 1.0f}});
        mixer.addSnapshot("VoiceOver", {{"Music", 0.2f}});
        mixer.addSnapshot("BackgroundOff", {{"Music", 0.0f}});

        rt::Object& root = runtime().createObject("Audio");
        rt::Object& effects = root.createChild("Effects");
        controller = &root.addComponent<AudioController>();
        controller->backgroundSnapShot = "Background";
        controller->voiceOverSnapShot = "VoiceOver";
        controller->backgroundOffSnapShot = "BackgroundOff";
        controller->effectsPlayer = &effects.addComponent<rt::AudioPlayer>();
        // Not handed to the controller: sitting on the same object as effectsPlayer is what puts
        // it in the pool, which so has two players.
        pool2 = &effects.addComponent<rt::AudioPlayer>();
        controller->voiceOverPlayer = &root.createChild("VoiceOver").addComponent<rt::AudioPlayer>();
        controller->backgroundMusicPlayer = &root.createChild("Music").addComponent<rt::AudioPlayer>();
        controller->backgroundMusicPlayer->setMixerGroup("Music");
        controller->unstoppableEffectsPlayer = &root.createChild("Unstoppable").addComponent<rt::AudioPlayer>();
        controller->effectsClipOk = rt::AudioClip::load("Audio/Effects/correct");
        controller->effectButtonClick = rt::AudioClip::load("Audio/Effects/click");
        controller->effectsGameOver = rt::AudioClip::load("Audio/Effects/game_over");
        runtime().step();
    }

    void useLanguage(const char* code)
    {
        // Stored before the reset, so that the lookup after it finds the new code. That lookup is
        // made for its effect and its result is dropped.
        runtime().storedSettings().setString("language", code);
        LanguageManager::ResetToDefaults();
        LanguageManager::GetActiveLanguage();
    }

    // Neither pointer owns anything: the components belong to objects in the runtime, which
    // TearDown destroys.
    AudioController* controller = nullptr;
    rt::AudioPlayer* pool2 = nullptr;
};

TEST_F(Audio, StoredSwitchesAreReadOnce)
{
    runtime().storedSettings().setInt("isMusicEnabled", 0);
    runtime().storedSettings().setInt("areEffectsEnabled", 7);
    AudioManager::InitAudioSettings();
    EXPECT_FALSE(AudioManager::isMusicEnabled);
    EXPECT_FALSE(AudioManager::areEffectsEnabled) << "anything but 1 reads as off";
    // Flips the value just read and writes it back at once, so the stored 0 becomes 1.
    AudioManager::SwitchMusic();
    EXPECT_EQ(runtime().storedSettings().getInt("isMusicEnabled"), 1);
}

TEST_F(Audio, WorldMusicLoopsExceptTheIntro)
{
    AudioManager::InitAudioSettings();
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("Intro"));
    AudioManager::EnterWorld();
    EXPECT_TRUE(controller->backgroundMusicPlayer->isPlaying());
    EXPECT_FALSE(controller->backgroundMusicPlayer->loop());
    // Earth is entered without leaving Intro first: entering alone has to replace the clip and
    // turn looping on again.
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("earth"));
    AudioManager::EnterWorld();
    EXPECT_EQ(controller->backgroundMusicPlayer->clip()->path(), "Audio/bg_earth");
    EXPECT_TRUE(controller->backgroundMusicPlayer->loop());
    AudioManager::ExitWorld();
    EXPECT_EQ(runtime().audio().mixer().currentSnapshot(), "BackgroundOff");
}

TEST_F(Audio, VoiceOverRules)
{
    useLanguage("en");
    AudioManager::PlayVoiceOver("earth_crust");
    EXPECT_TRUE(AudioManager::IsVoiceoverPlaying());
    EXPECT_EQ(controller->voiceOverPlayer->clip()->path(), "VoiceOver/en/earth_crust");
    EXPECT_EQ(runtime().audio().mixer().currentSnapshot(), "VoiceOver");
    AudioManager::PlayVoiceOver("earth_mantle");
    EXPECT_TRUE(log.contains("Not playing voiceover because there is another one playing!"));
    EXPECT_EQ(controller->voiceOverPlayer->clip()->path(), "VoiceOver/en/earth_crust");

    // Ending by itself gives the music back on the frame after.
    runtime().run(controller->voiceOverPlayer->clip()->length() + 0.1);
    // This is the static flag, not the similarly named function. It has to fall as well once the
    // clip's length and 0.1 s have passed.
    EXPECT_FALSE(AudioManager::isVoiceOverPlaying);
    EXPECT_EQ(runtime().audio().mixer().currentSnapshot(), "Background");

    useLanguage("ca");
    AudioManager::PlayVoiceOver("earth_crust");
    EXPECT_FALSE(AudioManager::IsVoiceoverPlaying()) << "Catalan has no voice-over";

    useLanguage("zh");
    // SwitchEffects toggles: off here, and on again after the check, so that the missing clip is
    // tried with effects on.
    AudioManager::SwitchEffects();
    AudioManager::PlayVoiceOver("earth_crust");
    EXPECT_FALSE(AudioManager::IsVoiceoverPlaying()) << "effects off also silences voice-over";
    AudioManager::SwitchEffects();
    AudioManager::PlayVoiceOver("no_such_pin");
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "VoiceOver/zh/no_such_pin"));
}

TEST_F(Audio, EffectsCutEachOtherAndThePoolDropsWhenFull)
{
    // Effects chosen by enum share the one effects player, so ok replaces click and its clip is
    // the one reported.
    AudioManager::PlayEffect(Effect::click);
    AudioManager::PlayEffect(Effect::ok);
    EXPECT_EQ(AudioManager::GetEffectPlaying()->path(), "Audio/Effects/correct");
    log.clear();
    AudioManager::PlayEffect(Effect::none);
    EXPECT_TRUE(log.contains("Effect audio no recognized: none"));

    // The effects player is still busy with the ok sound. Once this one starts, both players are
    // taken and Effects/touch finds none free.
    AudioManager::PlayMultiEffect("Effects/sparkle", 0.5f, 0, true);  // takes the second pool player
    EXPECT_TRUE(pool2->isPlaying());
    EXPECT_FLOAT_EQ(pool2->volume(), 0.5f);
    log.clear();
    AudioManager::PlayMultiEffect("Effects/touch");
    EXPECT_TRUE(log.lines().empty()) << "a full pool drops the sound quietly";
    // Frees the effects player, so that a full pool cannot be the reason why the missing clip
    // stays silent.
    AudioManager::StopEffects(false);
    AudioManager::PlayMultiEffect("Effects/missing");
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "We cannot find audioclip inside resources. Path: Audio/Effects/missing"));

    // With effects off even an unrecognised effect logs nothing, so the switch counts before the
    // effect is looked at.
    AudioManager::SwitchEffects();
    log.clear();
    AudioManager::PlayEffect(Effect::none);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Audio, UnstoppableEffectsSurviveOrdinaryStops)
{
    // The second argument sends the sound to the unstoppable player, which stops only when
    // StopEffects is given true.
    AudioManager::PlayEffect(Effect::gameOver, true);
    AudioManager::StopEffects(false);
    EXPECT_TRUE(controller->unstoppableEffectsPlayer->isPlaying());
    AudioManager::StopEffects(true);
    EXPECT_FALSE(controller->unstoppableEffectsPlayer->isPlaying());
}

TEST_F(Audio, MusicSwitchedOnInAWorldStartsItsMusicAgain)
{
    AudioManager::InitAudioSettings();
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("Home"));
    AudioManager::EnterWorld();
    rt::AudioPlayer& music = *controller->backgroundMusicPlayer;
    runtime().run(1.0);
    // Shows that the playing position really moves, which gives the 0 expected at the end its
    // meaning.
    ASSERT_GT(music.time(), 0.9f);

    AudioManager::SwitchMusic();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(runtime().storedSettings().getInt("isMusicEnabled"), 0);
    // The child goes on into the earth world with the music off.
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("earth"));
    AudioManager::EnterWorld();
    runtime().run(0.5);
    EXPECT_FALSE(music.isPlaying());
    // The clip is chosen from the world current at this moment: Home's music was the last to play,
    // yet earth's starts.
    AudioManager::SwitchMusic();
    EXPECT_EQ(runtime().storedSettings().getInt("isMusicEnabled"), 1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip()->path(), "Audio/bg_earth");
    EXPECT_TRUE(music.loop());
    EXPECT_FLOAT_EQ(music.time(), 0) << "from the beginning";
    EXPECT_EQ(runtime().audio().mixer().currentSnapshot(), "Background");
}

// What belongs to the world stops when it is left; the music only fades, for
// the next world's music to replace it.
TEST_F(Audio, LeavingAWorldSilencesWhatBelongsToIt)
{
    struct Case {
        const char* name;
        bool musicOn;
    };
    for (Case c : {Case{"music on", true}, Case{"music off", false}}) {
        SCOPED_TRACE(c.name);
        useLanguage("en");
        // Set directly and not through SwitchMusic, so the round neither stores a setting nor
        // starts or stops music by itself.
        AudioManager::isMusicEnabled = c.musicOn;
        // Leaving a world keeps the music playing, so without this stop the first round's music
        // would still be on in the second, which expects silence.
        controller->backgroundMusicPlayer->stop();
        WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("earth"));
        AudioManager::EnterWorld();
        AudioManager::PlayEffect(Effect::gameOver, true);
        AudioManager::PlayVoiceOver("earth_crust");
        ASSERT_TRUE(controller->unstoppableEffectsPlayer->isPlaying());
        ASSERT_TRUE(AudioManager::IsVoiceoverPlaying());

        AudioManager::ExitWorld();
        EXPECT_FALSE(controller->unstoppableEffectsPlayer->isPlaying());
        // Leaving also takes the clip out of the player, where an ordinary stop is only checked to
        // end the playing.
        EXPECT_EQ(controller->unstoppableEffectsPlayer->clip(), nullptr);
        EXPECT_FALSE(AudioManager::IsVoiceoverPlaying());
        EXPECT_FALSE(AudioManager::isVoiceOverPlaying);
        EXPECT_EQ(controller->backgroundMusicPlayer->isPlaying(), c.musicOn) << "the music plays on under the fade";
        if (c.musicOn) {
            EXPECT_EQ(runtime().audio().mixer().currentSnapshot(), "BackgroundOff");
        }
        // A further frame, since work done per frame after a voice-over ends must not bring it
        // back.
        runtime().step();
        EXPECT_FALSE(AudioManager::IsVoiceoverPlaying());
    }
}

}  // namespace
