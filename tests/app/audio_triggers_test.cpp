// The sounds that content plays without code of its own: AnimationAudioClip,
// called from clip events, and PlayAudioClipOnEnable, which plays when its
// object is shown. What is heard is what reaches the audio output.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "audio/animation_audio_clip.h"
#include "audio/audio_controller.h"
#include "audio/play_audio_clip_on_enable.h"
#include "bootstrap/initialize_corvane.h"
#include "core/app_manager.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/audio_player.h"
#include "runtime/objects/object_path.h"
#include "runtime/objects/scene.h"
#include "runtime/register_types.h"
#include "runtime/scenefiles/scene_file.h"
#include "worlds/common/personalized_animation.h"

namespace {

using Effect = AudioManager::EffectAudio;
using Starts = std::vector<std::string>;

// Hears every start of a sound, as the loudspeaker would.
class StartsHeard : public rt::AudioOutput {
public:
    explicit StartsHeard(Starts& starts) : starts_(starts) {}
    // Only the path is kept. Volume and looping are checked on the players instead, and stops
    // leave no trace, so the list grows until a test clears it.
    void play(rt::HandleId, const rt::AudioClip& clip, rt::Looping, float) override { starts_.push_back(clip.path()); }
    void stop(rt::HandleId) override {}
    void setVolume(rt::HandleId, float) override {}
    void setLooping(rt::HandleId, rt::Looping) override {}

private:
    // Refers to the fixture's list, which is destroyed before the base class's members. It stays
    // valid because TearDown has already destroyed the runtime, and this output with it.
    Starts& starts_;
};

// The first scene's audio as the app has it: an effects player with one more
// player in its pool, and the unstoppable player.
class AudioTriggers : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        ConfigureOrbilo();
        // Installed before any player exists, so no start can be missed. The runtime's audio takes
        // ownership, and the tests read the results through the fixture's list.
        runtime().audio().setOutput(std::make_unique<StartsHeard>(starts));
        rt::Object& audio = runtime().createObject("Audio");
        rt::Object& effects = audio.createChild("Effects");
        controller = &audio.addComponent<AudioController>();
        controller->effectsPlayer = &effects.addComponent<rt::AudioPlayer>();
        // Order matters in the pool: a sound played by path takes the first free player, so it
        // reaches this one only while effectsPlayer is busy.
        pool2 = &effects.addComponent<rt::AudioPlayer>();
        controller->unstoppableEffectsPlayer = &audio.createChild("Unstoppable").addComponent<rt::AudioPlayer>();
        // The only clip the controller gets here, so click is the one enum effect these tests can
        // play. Voice-over and music players are left unset too.
        controller->effectButtonClick = rt::AudioClip::load("Audio/Effects/click");
        runtime().step();
    }

    rt::AudioPlayer& effects() { return *controller->effectsPlayer; }
    rt::AudioPlayer& unstoppablePlayer() { return *controller->unstoppableEffectsPlayer; }

    // Sets nothing but the clip. Volume and flags keep the component's defaults, so a test that
    // depends on one sets it itself.
    AnimationAudioClip& volcano(const char* clip = "Audio/Effects/rumble")
    {
        auto& sound = runtime().createObject("Volcano").addComponent<AnimationAudioClip>();
        sound.audioclip = rt::AudioClip::load(clip);
        return sound;
    }

    // An object that is hidden when made, so that the test shows it.
    PlayAudioClipOnEnable& hiddenDrop(const char* clip, float delay, bool useInvoke)
    {
        rt::Object& drop = runtime().createObject("CleanDrop");
        // Hidden before the component is added, so that being enabled cannot run it while its clip
        // and delay are still unset.
        drop.setActive(false);
        auto& sound = drop.addComponent<PlayAudioClipOnEnable>();
        // A null path leaves the clip field empty, which is the case that logs the warning.
        if (clip) sound.audioClipToPlay = rt::AudioClip::load(clip);
        sound.delayForAudio = delay;
        sound.useInvokeForDelay = useInvoke;
        return sound;
    }

    Starts starts;
    AudioController* controller = nullptr;
    rt::AudioPlayer* pool2 = nullptr;
};

// ---------------------------------------------------------------- AnimationAudioClip

TEST_F(AudioTriggers, PlayIsSilentInAGameOnlyWhenTheObjectSaysSo)
{
    struct Case {
        GlobalState state;
        bool playInGames;
        bool heard;
    };
    // The rows for None and PopUpOpen keep playInGames false and are still heard, so the flag
    // counts only while a game is open.
    const Case cases[] = {
        {GlobalState::GameOpen, false, false},
        {GlobalState::GameOpen, true, true},
        {GlobalState::None, false, true},
        {GlobalState::PopUpOpen, false, true},
    };
    AnimationAudioClip& sound = volcano();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.playInGames ? " plays in games" : " not in games"));
        // The rows share one player and one list, so a sound left from the row before would pass
        // for this row's own.
        effects().stop();
        starts.clear();
        AppManager::globalState = c.state;
        sound.playInGames = c.playInGames;
        sound.Play();
        // isPlaying() turns true within the call, but the output hears a start only when a frame
        // runs, so the list needs this step.
        runtime().step();
        EXPECT_EQ(effects().isPlaying(), c.heard);
        EXPECT_EQ(starts, c.heard ? Starts{"Audio/Effects/rumble"} : Starts{});
    }
}

TEST_F(AudioTriggers, PlayUsesTheObjectsVolumeAndItsUnstoppablePlayer)
{
    AnimationAudioClip& sound = volcano();
    sound.volume = 0.4f;
    sound.Play();
    EXPECT_FLOAT_EQ(effects().volume(), 0.4f);
    EXPECT_FALSE(unstoppablePlayer().isPlaying());

    // The flag is read at each Play, so the same component now uses the other player and takes its
    // volume of 0.4 along.
    sound.unstoppable = true;
    sound.Play();
    EXPECT_TRUE(unstoppablePlayer().isPlaying());
    EXPECT_FLOAT_EQ(unstoppablePlayer().volume(), 0.4f);
    sound.StopAudioFromResources();
    EXPECT_TRUE(unstoppablePlayer().isPlaying()) << "ordinary stops leave the unstoppable player alone";

    AnimationAudioClip& silent = runtime().createObject("Empty").addComponent<AnimationAudioClip>();
    // The step lets the starts still pending from the rumble reach the output, and the clear then
    // drops them. What the list holds afterwards can only come from the object without a clip.
    runtime().step();
    starts.clear();
    silent.Play();
    silent.StopAudio();
    runtime().step();
    EXPECT_TRUE(starts.empty()) << "no clip, nothing to play";
}

TEST_F(AudioTriggers, StopAudioCutsOnlyItsOwnClip)
{
    AnimationAudioClip& sound = volcano();
    AudioManager::PlayEffect(Effect::click);
    // The effects player holds the click and not this object's rumble, so the clips differ and
    // nothing is stopped.
    sound.StopAudio();
    EXPECT_TRUE(effects().isPlaying()) << "someone else's click goes on";

    // The rumble replaces the click in the effects player, so the splash has to go to pool2. This
    // time the clip matches, and only that one player stops.
    sound.Play();
    AudioManager::PlayMultiEffect("Effects/splash");  // the second pool player
    sound.StopAudio();
    EXPECT_FALSE(effects().isPlaying());
    EXPECT_TRUE(pool2->isPlaying()) << "the pool is not stopped";
}

TEST_F(AudioTriggers, EffectsByPathGoToThePool)
{
    AnimationAudioClip& sound = volcano();
    sound.volume = 0.4f;
    // Volume and flag are both set away from the usual, to show which calls take notice:
    // PlayAudioFromResources ignores the 0.4, PlayEffect uses it, and neither goes to the
    // unstoppable player.
    sound.unstoppable = true;

    // Paths are given without the leading folder: Effects/puff becomes Audio/Effects/puff.
    sound.PlayAudioFromResources("Effects/puff");
    EXPECT_EQ(effects().clip()->path(), "Audio/Effects/puff") << "the first free player of the pool";
    EXPECT_FLOAT_EQ(effects().volume(), 1) << "at full volume";
    EXPECT_FALSE(unstoppablePlayer().isPlaying()) << "unstoppable does not reach the pool";

    // The puff still holds the first player, so the flutter gets the second.
    sound.PlayEffect("Effects/flutter");
    EXPECT_EQ(pool2->clip()->path(), "Audio/Effects/flutter");
    EXPECT_FLOAT_EQ(pool2->volume(), 0.4f) << "at the object's volume";
    EXPECT_FALSE(pool2->loop());
    runtime().step();
    EXPECT_EQ(starts, (Starts{"Audio/Effects/puff", "Audio/Effects/flutter"}));
    // The log line has the path as the caller gave it, without the added folder, and the name of
    // the asking object.
    EXPECT_TRUE(log.contains("Sound \"Effects/flutter\" asked for by \"Volcano\""));

    sound.StopAudioFromResources();
    EXPECT_FALSE(effects().isPlaying());
    EXPECT_TRUE(pool2->isPlaying()) << "only the effects player stops";
}

// ---------------------------------------------------------------- PlayAudioClipOnEnable

TEST_F(AudioTriggers, AnObjectWithoutAClipWarnsEachTimeItIsShown)
{
    PlayAudioClipOnEnable& sound = hiddenDrop(nullptr, 0, false);
    const std::string warning = "There is no audio clip in this script. Why? Why? Add one or remove the script!";
    for (int shown = 1; shown <= 2; ++shown) {
        sound.object().setActive(true);
        // Counts by the text alone, because the logged line goes on with the object's name. The
        // count is 1 after the first showing and 2 after the second.
        EXPECT_EQ(log.count(warning), shown);
        sound.object().setActive(false);
    }
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, warning + " (on \"CleanDrop\")"));
    // Long enough to show that no start turns up late either.
    runtime().run(0.5);
    EXPECT_TRUE(starts.empty());
}

TEST_F(AudioTriggers, ShownItPlaysEveryTime)
{
    PlayAudioClipOnEnable& sound = hiddenDrop("Audio/Effects/drip", 0, true);
    for (int shown = 1; shown <= 2; ++shown) {
        sound.object().setActive(true);
        // A single frame is all the sound gets to be heard in, so a start put off any longer would
        // fail the count, which goes 1, then 2.
        runtime().step();
        EXPECT_EQ(starts.size(), static_cast<std::size_t>(shown)) << "no delay plays at once, by-name call or not";
        sound.object().setActive(false);
    }
    EXPECT_EQ(effects().clip()->path(), "Audio/Effects/drip");
    EXPECT_FLOAT_EQ(effects().volume(), 1);
}

// The by-name call takes the effects player only when the wait is over; the
// player's own delayed start takes it at once, so a later effect replaces the
// clip that was waiting.
TEST_F(AudioTriggers, TheTwoWaysOfWaitingDifferInWhatAnEffectMeanwhileDoes)
{
    struct Case {
        const char* name;
        bool useInvokeForDelay;
        Starts heard;
    };
    const Case cases[] = {
        {"by-name call", true, {"Audio/Effects/click", "Audio/Effects/drip"}},
        {"player's delayed start", false, {"Audio/Effects/click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effects().stop();
        starts.clear();
        PlayAudioClipOnEnable& sound = hiddenDrop("Audio/Effects/drip", 0.5f, c.useInvokeForDelay);
        sound.object().setActive(true);
        runtime().run(0.1);
        EXPECT_TRUE(starts.empty()) << "nothing during the wait";
        // At 0.1 s the click takes the effects player. A drip waiting inside that player is lost,
        // while one waiting for its by-name call has not touched the player yet.
        AudioManager::PlayEffect(Effect::click);
        runtime().run(0.1);
        EXPECT_EQ(starts, Starts{"Audio/Effects/click"}) << "the click is not replaced";
        // This reaches 0.7 s after the showing, past the 0.5 s delay. The by-name call now plays
        // the drip over the click, and the other way has nothing left to start.
        runtime().run(0.5);
        EXPECT_EQ(starts, c.heard);
        // Removes this row's drop, so that the next row has only its own in the runtime.
        runtime().destroy(sound.object());
    }
}

// ---------------------------------------------------------------- effects off

TEST_F(AudioTriggers, WithEffectsOffNoneOfThemMakesASound)
{
    AudioManager::SwitchEffects();
    // The switch toggles, so had effects begun as off, the call above would have turned them on
    // and the rest would prove nothing.
    ASSERT_FALSE(AudioManager::areEffectsEnabled);
    AnimationAudioClip& sound = volcano();
    sound.Play();
    sound.unstoppable = true;
    sound.Play();
    sound.PlayAudioFromResources("Effects/puff");
    sound.PlayEffect("Effects/flutter");
    // Covers both ways of waiting. The 0.5 s run below outlasts their 0.2 s, so a delayed sound
    // that ignored the switch would be heard.
    for (bool useInvoke : {false, true}) hiddenDrop("Audio/Effects/drip", 0.2f, useInvoke).object().setActive(true);
    hiddenDrop("Audio/Effects/drip", 0, false).object().setActive(true);
    runtime().run(0.5);
    EXPECT_TRUE(starts.empty());
    // The players are checked as well as the list, since a player could count as playing without
    // its start having reached the output.
    for (const rt::AudioPlayer* player : {&effects(), pool2, &unstoppablePlayer()}) EXPECT_FALSE(player->isPlaying());
}

// ---------------------------------------------------------------- content

// A scene file sets the fields, and clip events reach the methods by name.
TEST_F(AudioTriggers, ScenesSetThemAndClipEventsReachThem)
{
    const std::string xml = R"(<template>
<object name="Volcano">
  <component type="AnimationAudioClip" audioclip="Audio/Effects/rumble" volume="0.3" unstoppable="true"
             playInGames="false"/>
  <object name="CleanDrop" active="false">
    <component type="PlayAudioClipOnEnable" audioClipToPlay="Audio/Effects/drip" delayForAudio="0.4"
               useInvokeForDelay="true"/>
  </object>
</object>
</template>)";
    std::unique_ptr<rt::Object> made = rt::scenefiles::loadTemplate(xml, "Prefabs/volcano.xml");
    ASSERT_NE(made, nullptr);
    // The template stays with the test. The object under test is the one returned here, which
    // lives in the runtime.
    rt::Object& volcanoObject = *runtime().instantiate(*made);
    const auto& sound = *volcanoObject.getComponent<AnimationAudioClip>();
    EXPECT_EQ(sound.audioclip->path(), "Audio/Effects/rumble");
    EXPECT_FLOAT_EQ(sound.volume, 0.3f);
    EXPECT_TRUE(sound.unstoppable);
    EXPECT_FALSE(sound.playInGames);
    // The drop is inactive in the file, so making it plays nothing and its fields can be read
    // undisturbed.
    const auto& drop = *volcanoObject.findChild("CleanDrop")->getComponent<PlayAudioClipOnEnable>();
    EXPECT_EQ(drop.audioClipToPlay->path(), "Audio/Effects/drip");
    EXPECT_FLOAT_EQ(drop.delayForAudio, 0.4f);
    EXPECT_TRUE(drop.useInvokeForDelay);

    // The result tells only that a method answered to the name. What the call did is checked
    // separately on the players and the list.
    EXPECT_TRUE(volcanoObject.sendMessage("Play"));
    EXPECT_TRUE(unstoppablePlayer().isPlaying());
    // The rumble went to the unstoppable player, so both pool players are free: the puff takes the
    // first and the flutter the second, and all three sound together.
    EXPECT_TRUE(volcanoObject.sendMessage("PlayEffect", std::string("Effects/puff")));
    EXPECT_TRUE(volcanoObject.sendMessage("PlayAudioFromResources", std::string("Effects/flutter")));
    runtime().step();
    std::sort(starts.begin(), starts.end());  // heard in the players' order, on the next frame
    EXPECT_EQ(starts, (Starts{"Audio/Effects/flutter", "Audio/Effects/puff", "Audio/Effects/rumble"}));
    EXPECT_TRUE(volcanoObject.sendMessage("StopAudioFromResources"));
    EXPECT_FALSE(effects().isPlaying());
    // The effects player was stopped just before, so this checks only that the name is reached.
    EXPECT_TRUE(volcanoObject.sendMessage("StopAudio"));
    // Calls the method that normally runs when the wait is over, so the 0.4 s delay is skipped,
    // and it plays though the drop is still hidden.
    EXPECT_TRUE(volcanoObject.findChild("CleanDrop")->sendMessage("PlayAudioAfterInvoke"));
    runtime().step();
    // The sorted list ended with the rumble, so a drip at the back can only be a new start.
    EXPECT_EQ(starts.back(), "Audio/Effects/drip");
}

// Both answer the same clip events, so an object with both plays each of its
// motion's sounds twice.
TEST_F(AudioTriggers, NoObjectOfTheWorldsAnswersAMotionsSoundTwice)
{
    for (const char* world : {"earth", "earthquake", "energy", "plants", "volcanos", "watercycle"}) {
        SCOPED_TRACE(world);
        std::ifstream file(std::string(ORBILO_RESOURCES) + "/Scenes/" + world + ".xml");
        std::stringstream xml;
        // A file that cannot be opened leaves the text empty without throwing, so the ASSERT on
        // loading is the place where it would show.
        xml << file.rdbuf();
        // Stands apart from the fixture's runtime: no frame is run and nothing is played, only the
        // loaded objects are looked at.
        rt::Scene scene(world);
        ASSERT_TRUE(rt::scenefiles::loadScene(xml.str(), std::string("Scenes/") + world + ".xml", scene));
        int sounding = 0;
        for (int i = 0; i < scene.rootCount(); ++i) {
            for (const AnimationAudioClip* sound : scene.root(i)->getComponentsInChildren<AnimationAudioClip>(true)) {
                ++sounding;
                // Only the same object counts: a PersonalizedAnimation on a parent or child does
                // not clash. The path in the message tells which object of the scene to mend.
                EXPECT_EQ(sound->object().getComponent<PersonalizedAnimation>(), nullptr)
                    << rt::objectPath(sound->object());
            }
        }
        // Without this, a world in which no sounding object was found would pass, as the loop
        // would have checked nothing.
        EXPECT_GT(sounding, 0) << "every world has a motion that sounds";
    }
}

}  // namespace
