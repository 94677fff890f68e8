/*
 * Tests the audio runtime through its public calls: clip loading, players, the mixer's groups and
 * snapshots, and what an output is told. The fixture builds a fresh runtime for each test, and the
 * tests move time on by stepping it, so lengths, delays and transitions are checked as frame
 * counts. Log captures are opened just before the calls whose messages matter. The output tests
 * give the audio a recorder that writes into a vector owned by the fixture, then compare the
 * recorded sequences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/audio.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/audio_output.h"
#include "runtime/audio/audio_player.h"
#include "runtime/log/log.h"
#include "runtime/objects/field_traits.h"
#include "runtime/objects/object.h"
#include "runtime/runtime.h"

// The sound files come from tools/make-audio-fixtures.
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // the default frame time
constexpr float kToneLength = 0.25f;    // audio/tone: 15 frames of 1/60 s

// Records what the output is told, one line per call.
class RecordingOutput : public rt::AudioOutput {
public:
    // Keeps a reference, not a copy: the audio takes ownership of the output through a unique_ptr,
    // and the test reads the calls from its own vector. The vector must therefore outlive the
    // output.
    explicit RecordingOutput(std::vector<std::string>& calls) : calls_(calls) {}
    // The handle is dropped here and in the other overrides, so a record does not tell which
    // player it concerns. The tests that use the recorder have one player each.
    void play(rt::HandleId, const rt::AudioClip& clip, rt::Looping looping, float volume) override
    {
        calls_.push_back("play " + clip.path() + (looping == rt::Looping::Yes ? " looping" : "") + " at " +
                         number(volume));
    }
    void stop(rt::HandleId) override { calls_.push_back("stop"); }
    void setVolume(rt::HandleId, float volume) override { calls_.push_back("volume " + number(volume)); }
    void setLooping(rt::HandleId, rt::Looping looping) override
    {
        calls_.push_back(looping == rt::Looping::Yes ? "looping" : "once");
    }

protected:
    // Three fixed decimals hide float rounding, so the product of 0.8 and 0.75 can be compared as
    // the text "0.600".
    static std::string number(float v)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%.3f", v);
        return text;
    }
    std::vector<std::string>& calls_;
};

// Resolves every object name to null. It is enough for the player fields set in these tests, which
// are given a clip path, numbers, flags and a group name.
class NoObjects : public rt::FieldContext {
public:
    rt::Object* resolveObject(std::string_view) override { return nullptr; }
};

rt::RuntimeSettings withFixtures()
{
    rt::RuntimeSettings settings;
    settings.resourcesRoot = ORBILO_TEST_FIXTURES;
    return settings;
}

class Audio : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // of a RecordingOutput; outlives the runtime, which stops players last
    rt::Runtime runtime{withFixtures()};
    // Both references reach into the member before them, so runtime, audio and mixer must stay
    // declared in this order.
    rt::Audio& audio = runtime.audio();
    rt::AudioMixer& mixer = audio.mixer();

    // Each call creates a new object, also named "player", so a test may hold several at once. A
    // clip that fails to load arrives here as null and leaves the player without one.
    rt::AudioPlayer& addPlayer(std::string_view clip)
    {
        auto& player = runtime.createObject("player").addComponent<rt::AudioPlayer>();
        player.setClip(rt::AudioClip::load(clip));
        return player;
    }

    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime.step();
    }
};

// ---------------------------------------------------------------- clips

TEST_F(Audio, ClipLengthAndFormatComeFromTheFileHeader)
{
    struct Case {
        const char* path;
        float length;  // seconds
        int sampleRate;
        int channels;
    };
    // A length is the number of samples per channel over the sample rate: the torn file keeps
    // 19072 samples at 22050 Hz, about 0.865 s, where the whole audio/noise has 1.5 s.
    const Case cases[] = {
        {"audio/tone", 0.25f, 8000, 1},                          // PCM, "data" right after "fmt "
        {"audio/float-stereo", 0.2f, 11025, 2},                  // float, long "fmt ", "fact" before "data"
        {"audio/noise", 1.5f, 22050, 1},                         // Ogg Vorbis over two audio pages
        {"audio/cut-in-last-page", 19072.0f / 22050, 22050, 1},  // a torn last page is passed over
        {"audio/ogg-and-wav", 0.1f, 8000, 1},                    // the .ogg is found before the .wav
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::shared_ptr<rt::AudioClip> clip = rt::AudioClip::load(c.path);
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->sampleRate(), c.sampleRate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->path(), c.path);
    }
    // The name is the last part of the path, without the folder.
    EXPECT_EQ(rt::AudioClip::load("audio/noise")->name(), "noise");
}

TEST_F(Audio, MissingUnreadableAndRefusedClipsAnswerNoneAndSayWhy)
{
    struct Case {
        const char* path;
        rt::LogLevel level;
        const char* why;
    };
    // Content that is absent or cannot be read is a warning, while a path that is refused is an
    // error. "audio/../audio/tone" is refused although it would lead back to an existing clip: the
    // form of the path decides, not its target.
    const Case cases[] = {
        {"audio/nothing-here", rt::LogLevel::Warning, "not found"},
        {"audio/text", rt::LogLevel::Warning, "not a RIFF WAVE file"},
        {"audio/cut-in-first-page", rt::LogLevel::Warning, "no complete audio page"},
        {"audio/../audio/tone", rt::LogLevel::Error, "refused"},
        {"/audio/tone", rt::LogLevel::Error, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so that the count of one line covers this load alone.
        rt::LogCapture log;
        EXPECT_EQ(rt::AudioClip::load(c.path), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, c.level);
        EXPECT_NE(log.lines()[0].text.find(c.path), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.why), std::string::npos) << log.lines()[0].text;
    }
    rt::LogCapture log;
    // The loop has already asked for this path once, so a line here shows that the failure was not
    // cached.
    rt::AudioClip::load("audio/nothing-here");
    EXPECT_EQ(log.lines().size(), 1u) << "a missing clip is not remembered: every request logs";
}

TEST_F(Audio, ClipsAreSharedByPathUntilReleasedUnused)
{
    std::shared_ptr<rt::AudioClip> held = rt::AudioClip::load("audio/tone");
    EXPECT_EQ(rt::AudioClip::load("audio/tone"), held);
    // The result is thrown away at once, yet the count below is 2: the audio keeps a clip that
    // nobody else holds until a release is asked for.
    rt::AudioClip::load("audio/noise");
    EXPECT_EQ(audio.clips().size(), 2);

    runtime.releaseUnusedResources();
    EXPECT_EQ(audio.clips().size(), 1) << "the clip nobody holds goes";
    held.reset();
    // The answer is the number of clips let go, here the one that held had kept alive through the
    // release before.
    EXPECT_EQ(audio.releaseUnusedClips(), 1);
    EXPECT_EQ(audio.clips().size(), 0);
}

// ---------------------------------------------------------------- players

TEST_F(Audio, AClipThatDoesNotLoopStopsByItselfAfterItsLength)
{
    // 15 frames of float(1/60) add up to a little more than 0.25 s, 25 frames of
    // float(0.01) to a little less: both must end on the same frame count.
    struct Case {
        float frameTime;
        int frames;  // of the clip's 0.25 s
    };
    // A plain comparison of the summed time with 0.25 s would end the second case one frame late,
    // on frame 26. The player of the first round still exists in the second, but it has ended and
    // so does not show up in playing().
    for (const Case c : {Case{kFrame, 15}, Case{0.01f, 25}}) {
        SCOPED_TRACE(c.frameTime);
        runtime.setFrameTime(c.frameTime);
        rt::AudioPlayer& player = addPlayer("audio/tone");
        player.play();
        steps(c.frames - 1);
        EXPECT_TRUE(player.isPlaying());
        EXPECT_NEAR(player.time(), (c.frames - 1) * c.frameTime, 1e-5);
        runtime.step();
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.time(), 0);
        EXPECT_TRUE(audio.playing().empty());
    }
}

TEST_F(Audio, ALoopingClipPlaysOnAndItsTimeWrapsAround)
{
    rt::AudioPlayer& player = addPlayer("audio/tone");
    player.setLoop(true);
    player.play();
    steps(100);
    EXPECT_TRUE(player.isPlaying());
    // 100 frames are about 1.667 s. Six whole rounds take 1.5 s of that, which leaves about 0.167
    // s in the seventh.
    EXPECT_NEAR(player.time(), 100 * kFrame - 6 * kToneLength, 1e-5);
}

TEST_F(Audio, TurningLoopingOffLetsTheCurrentRoundFinish)
{
    rt::AudioPlayer& player = addPlayer("audio/tone");
    player.setLoop(true);
    player.play();
    steps(18);  // 0.3 s: in the second round, which ends at 0.5 s
    player.setLoop(false);
    // 18 + 11 = 29 frames, one short of the 30 that make up 0.5 s. The next step completes the
    // second round, and with looping off no third one starts.
    steps(11);
    EXPECT_TRUE(player.isPlaying());
    runtime.step();
    EXPECT_FALSE(player.isPlaying());

    player.setLoop(true);
    EXPECT_FALSE(player.isPlaying()) << "a clip that has ended stays ended";
}

TEST_F(Audio, ADelayedPlayCountsAsPlayingFromTheCall)
{
    rt::AudioPlayer& player = addPlayer("audio/tone");
    player.playDelayed(0.5f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.delayLeft(), 0.5f);
    // 0.5 s are 30 frames. After 29 of them one frame of delay is left, and the 30th uses it up
    // without adding to the clip's time, so 14 more steps give exactly 14 frames of playing time.
    steps(29);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0) << "still waiting";
    EXPECT_NEAR(player.delayLeft(), kFrame, 1e-5);
    runtime.step();
    EXPECT_EQ(player.delayLeft(), 0);
    steps(14);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 14 * kFrame, 1e-5);
    runtime.step();
    EXPECT_FALSE(player.isPlaying()) << "the length counts from the end of the delay";
}

TEST_F(Audio, StopAnotherClipOrDisablingEndsPlayback)
{
    rt::AudioPlayer& player = addPlayer("audio/tone");
    // A looping clip does not end by itself, so wherever isPlaying() turns false below, the call
    // before it is the cause.
    player.setLoop(true);

    player.playDelayed(1);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    // The delay of 1 s is 60 frames, so 61 steps go past the moment at which the cancelled start
    // would have come.
    steps(61);
    EXPECT_FALSE(player.isPlaying()) << "stop cancels a waiting start";

    player.play();
    // Loading the path again gives the clip the player already has, since clips are shared by
    // path.
    player.setClip(rt::AudioClip::load("audio/tone"));
    EXPECT_TRUE(player.isPlaying()) << "the same clip goes on";
    player.setClip(rt::AudioClip::load("audio/noise"));
    EXPECT_FALSE(player.isPlaying());
    player.play();
    player.setClip(nullptr);
    EXPECT_FALSE(player.isPlaying());

    player.setClip(rt::AudioClip::load("audio/tone"));
    player.play();
    player.object().setActive(false);
    EXPECT_FALSE(player.isPlaying());
    rt::LogCapture log;
    player.play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "not active and enabled"));
}

// Having no clip is a normal state and is passed over in silence, unlike play() on an inactive
// object, which logs a warning.
TEST_F(Audio, APlayerWithoutAClipPlaysNothing)
{
    auto& player = runtime.createObject("empty").addComponent<rt::AudioPlayer>();
    rt::LogCapture log;
    player.play();
    player.playDelayed(1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Audio, ContentFieldsSetUpAPlayerAndACopyStartsOnEnable)
{
    // Built directly rather than through the runtime's createObject, so it serves as a template:
    // its fields can be set, but playOnEnable does not start it.
    rt::Object music("music");
    auto& original = music.addComponent<rt::AudioPlayer>();
    NoObjects context;
    // Sets a field the way content does, from text by the field's name. It answers false both for
    // an unknown field and for a value that is refused; the first also fails the test on the spot.
    auto set = [&](std::string_view field, std::string text) {
        const rt::FieldInfo* info = original.type().findField(field);
        EXPECT_TRUE(info) << field;
        rt::FieldValue value;
        value.text = std::move(text);
        return info && info->assign(original, value, context).ok();
    };
    mixer.addGroup("Music", 0.5f);
    EXPECT_TRUE(set("clip", "audio/tone"));
    EXPECT_TRUE(set("volume", "0.8"));
    EXPECT_TRUE(set("loop", "true"));
    EXPECT_TRUE(set("playOnEnable", "true"));
    EXPECT_TRUE(set("mixerGroup", "Music"));
    {
        rt::LogCapture log;
        EXPECT_FALSE(set("clip", "audio/nothing-here"));
    }
    // Set again after the refused value, so that the copy below does not depend on what a failed
    // assignment leaves in the field.
    EXPECT_TRUE(set("clip", "audio/tone"));
    EXPECT_FALSE(original.isPlaying()) << "a template never plays";

    auto& copy = *runtime.instantiate(music)->getComponent<rt::AudioPlayer>();
    // No play() was called: enabling the copy started it. A count of one also shows that the
    // template is not among the playing sounds, and it guards the index below.
    ASSERT_EQ(audio.playing().size(), 1u);
    const rt::PlayingSound sound = audio.playing()[0];
    EXPECT_EQ(sound.player, &copy);
    EXPECT_EQ(sound.object, "music");
    EXPECT_EQ(sound.clip, "audio/tone");
    EXPECT_EQ(sound.group, "Music");
    // The volume reported is the effective one, the player's 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(sound.volume, 0.4f);
    EXPECT_TRUE(sound.loop);

    // The text "none" clears the field and counts as a valid value, whereas a path that is not
    // found is refused.
    EXPECT_TRUE(set("clip", "none"));
    EXPECT_EQ(original.clip(), nullptr);
}

// ---------------------------------------------------------------- mixer

TEST_F(Audio, SnapshotTransitionMovesGroupVolumesOverTime)
{
    mixer.addGroup("Music", 1);
    mixer.addGroup("Effects", 0.7f);
    mixer.addSnapshot("VoiceOver", {{"Music", 0.2f}});

    EXPECT_TRUE(mixer.transitionTo("VoiceOver", 1));
    EXPECT_EQ(mixer.currentSnapshot(), "VoiceOver") << "current from the call";
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 1);
    EXPECT_TRUE(mixer.isTransitioning());
    steps(30);
    // Halfway through the 60 frames the volume is halfway from 1 to 0.2: 1 - 0.8 / 2 = 0.6.
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.6f);
    steps(30);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.2f);
    EXPECT_FALSE(mixer.isTransitioning());
    EXPECT_FLOAT_EQ(mixer.groupVolume("Effects"), 0.7f) << "a group the snapshot does not name keeps its volume";
}

TEST_F(Audio, ATransitionStartedDuringAnotherStartsFromTheVolumeReached)
{
    mixer.addGroup("Music", 1);
    mixer.addSnapshot("Off", {{"Music", 0}});
    mixer.addSnapshot("Background", {{"Music", 1}});
    mixer.transitionTo("Off", 1);
    steps(30);
    mixer.transitionTo("Background", 0.5f);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.5f);
    steps(15);
    // 30 frames towards "Off" have brought the volume to 0.5, and 15 of the next 30 cover half the
    // way from there to 1. Starting from the 0 that "Off" aims at would give 0.5 here instead of
    // 0.75.
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.75f);

    mixer.transitionTo("Off", 0);
    EXPECT_EQ(mixer.groupVolume("Music"), 0) << "no time: at once";

    rt::LogCapture log;
    EXPECT_FALSE(mixer.transitionTo("Nowhere", 1));
    // A request for an unknown snapshot changes nothing: the one set before stays current.
    EXPECT_EQ(mixer.currentSnapshot(), "Off");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"Nowhere\""));
}

TEST_F(Audio, MixerValuesFromCodeThatAreNotNumbersAreLoggedAndMadeNeutral)
{
    mixer.addGroup("Music", 0.8f);
    mixer.addSnapshot("Off", {{"Music", 0}});
    rt::LogCapture log;
    mixer.setGroupVolume("Music", std::nanf(""));
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.8f) << "a volume that is not a number leaves the group as it was";
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "not a number"));

    // The call is accepted, not refused. Progress measured against an infinite duration would stay
    // at 0, so the transition has to finish at once instead of dividing by it.
    ASSERT_TRUE(mixer.transitionTo("Off", std::numeric_limits<float>::infinity()));
    steps(1);
    EXPECT_EQ(mixer.groupVolume("Music"), 0) << "an endless move goes at once";
    EXPECT_FALSE(mixer.isTransitioning());
}

TEST_F(Audio, EffectiveVolumeIsThePlayersTimesItsGroups)
{
    mixer.addGroup("Music", 0.8f);
    struct Case {
        float volume;
        const char* group;
        float effective;
    };
    // A group that is empty or unknown counts as a factor of 1. The clamp comes before the
    // product: 1.5 becomes 1, and 1 * 0.8 gives 0.8, not 1.2.
    const Case cases[] = {
        {0.5f, "Music", 0.4f},
        {0.5f, "", 0.5f},         // no group
        {0.5f, "Nowhere", 0.5f},  // unknown group
        {1.5f, "Music", 0.8f},    // volume clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        rt::AudioPlayer& player = addPlayer("audio/tone");
        player.setVolume(c.volume);
        player.setMixerGroup(c.group);
        EXPECT_FLOAT_EQ(mixer.effectiveVolume(player), c.effective);
    }

    rt::AudioPlayer& lost = addPlayer("audio/tone");
    lost.setMixerGroup("Nowhere");
    // Opened after setMixerGroup(), so the warning found below was logged by play().
    rt::LogCapture log;
    lost.play();
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "\"Nowhere\""));
}

TEST_F(Audio, MixerFileGivesGroupsAndSnapshots)
{
    ASSERT_TRUE(audio.loadMixer("audio/Mixer"));
    for (const char* group : {"Music", "Effects", "VoiceOver"}) EXPECT_TRUE(mixer.hasGroup(group)) << group;
    for (const char* snapshot : {"Background", "VoiceOver", "BackgroundOff"})
        EXPECT_TRUE(mixer.hasSnapshot(snapshot)) << snapshot;
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.8f);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Effects"), 1);
    // With no duration the snapshot's volumes apply within the call, so no step is needed before
    // the check.
    mixer.transitionTo("VoiceOver", 0);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.2f);
}

TEST_F(Audio, BrokenMixerContentIsLoggedAndLeftOut)
{
    struct Case {
        const char* xml;
        bool loads;          // false: the mixer keeps what it had
        const char* logged;  // a fragment of the log line
        float music;         // volume of the group "Music" afterwards, when it loads
    };
    // Content that does not parse or has the wrong root fails as a whole; anything smaller is
    // logged and only that part is left out. Of two groups with the same name the first wins, so
    // 0.5 stays. The last case creates no "Music" at all, and the 1 it expects is what
    // groupVolume() answers for an unknown group.
    const Case cases[] = {
        {"<mixer><group name=\"Music\"", false, "does not parse", 0},
        {"<mix><group name=\"Music\"/></mix>", false, "no <mixer>", 0},
        {"<mixer><group name=\"Music\" volume=\"loud\"/></mixer>", true, "no number", 1},
        {"<mixer><group name=\"Music\" volume=\"1.5\"/></mixer>", true, "outside [0, 1]", 1},
        {"<mixer><group name=\"Music\" volume=\"0.5\"/><group name=\"Music\"/></mixer>", true, "exists already", 0.5f},
        {"<mixer><group name=\"Music\" volume=\"0.5\"/><bus name=\"Music\"/></mixer>", true, "<bus>", 0.5f},
        {"<mixer><group/></mixer>", true, "has no name", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        mixer.clear();
        // A marker that shows whether the load replaced the mixer's content: it is gone after a
        // load that succeeds and still there after one that fails.
        mixer.addGroup("Before");
        rt::LogCapture log;
        EXPECT_EQ(mixer.loadXml(c.xml, "test"), c.loads);
        EXPECT_TRUE(log.contains("\"test\"")) << "the file is named";
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(mixer.hasGroup("Before"), !c.loads);
        if (c.loads) {
            EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), c.music);
        }
    }

    rt::LogCapture log;
    // "Musik" is not a declared group, so the snapshot loses that entry but keeps the one for
    // "Music".
    mixer.loadXml(R"(<mixer><group name="Music"/><snapshot name="Duck"><group name="Musik" volume="0"/>
                     <group name="Music" volume="0.25"/></snapshot></mixer>)",
                  "test");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"Musik\""));
    mixer.transitionTo("Duck", 0);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.25f) << "the rest of the snapshot stays";
}

// ---------------------------------------------------------------- output

TEST_F(Audio, OutputHearsOfStartsVolumeChangesAndRestartsOncePerFrame)
{
    audio.setOutput(std::make_unique<RecordingOutput>(calls));
    mixer.addGroup("Music", 1);
    mixer.addSnapshot("Duck", {{"Music", 0.5f}});
    rt::AudioPlayer& player = addPlayer("audio/tone");
    player.setMixerGroup("Music");
    player.setVolume(0.8f);

    player.play();
    EXPECT_TRUE(calls.empty()) << "the output is told in the render phase";
    runtime.step();
    player.setLoop(true);
    mixer.transitionTo("Duck", 2 * kFrame);
    // The transition takes the group through 0.75 and 0.5, so the output hears 0.8 * 0.75 = 0.6
    // and then 0.8 * 0.5 = 0.4. The last two of the four steps change nothing and add no line.
    steps(4);
    // A stop and a start within one frame reach the output as a single "play", with no "stop"
    // before it.
    player.stop();
    player.play();
    runtime.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"play audio/tone at 0.800", "volume 0.600", "looping", "volume 0.400",
                                               "play audio/tone looping at 0.400"}));
}

TEST_F(Audio, OutputHearsOfTheEndOfAClipOfADelayedStartAndOfADestroyedPlayer)
{
    audio.setOutput(std::make_unique<RecordingOutput>(calls));
    rt::AudioPlayer& player = addPlayer("audio/tone");

    player.play();
    steps(14);
    EXPECT_EQ(calls, (std::vector<std::string>{"play audio/tone at 1.000"}));
    runtime.step();
    EXPECT_EQ(calls.back(), "stop") << "on the frame its length has passed";

    calls.clear();
    player.setLoop(true);
    player.playDelayed(0.5f);
    // The output is not told of a waiting start. It hears "play" only on the 30th frame, when the
    // delay is over.
    steps(29);
    EXPECT_TRUE(calls.empty());
    runtime.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"play audio/tone looping at 1.000"}));

    calls.clear();
    runtime.destroy(player.object());
    // The output hears of the destroyed player by the end of the next step.
    runtime.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
}

TEST_F(Audio, OutputHearsOnceAFrameThatTheFramesChangesAreAllTold)
{
    // Adds a line for afterChanges(), which the plain recorder leaves out so that the sequences in
    // the other tests hold only the changes.
    struct FramesHeard : RecordingOutput {
        using RecordingOutput::RecordingOutput;
        void afterChanges() override { calls_.push_back("frame told"); }
    };
    audio.setOutput(std::make_unique<FramesHeard>(calls));
    addPlayer("audio/tone").play();
    // The second step has no change to tell, yet afterChanges() still comes, once per frame and
    // after the changes of that frame.
    steps(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"play audio/tone at 1.000", "frame told", "frame told"}));
}

}  // namespace
