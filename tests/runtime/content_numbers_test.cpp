// Numbers that no content file may give (infinities, NaN, 1e30, a loop of a
// billionth of a second) against every reader: each is refused on its line,
// with the file named, and the default is used.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/animation_types.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/detail/animation_files.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/scenefiles/scene_file.h"
#include "runtime/time/frame_clock.h"

namespace {

// What no number in content may be, whatever its meaning.
const std::vector<std::string> kNeverNumbers = {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e30", "-1e30"};

// Takes the first list by value, so the shared kNeverNumbers stays as it is while a case adds the
// values just outside its own range.
std::vector<std::string> plus(std::vector<std::string> values, const std::vector<std::string>& more)
{
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

// One attribute of one reader: the file text with the value in place of "{}",
// the log line expected for a refused value (after "<file>:<line>: "), and
// what the reader made of the file, which must be the default.
struct Attribute {
    const char* name;
    // The line breaks in this text matter: they decide which line the reader reports.
    std::string xml;
    std::vector<std::string> refused;
    std::string logged;
    // Counted from 1, and the line of the element that holds the value, not of the file's root.
    int line;
};

// Replaces the first "{}" alone and returns a text without one unchanged. The same call can
// therefore fill in both the file and the expected message, even where the message does not quote
// the value.
std::string withValue(std::string text, const std::string& value)
{
    if (std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// The path is just a name for the log here, since the text is handed over directly. It must match
// the file that refusedAt is given.
std::shared_ptr<rt::animation::AnimationClip> readClip(const std::string& xml)
{
    return rt::animation::detail::readClip(xml, "Clips/hostile.xml");
}

// The lookup returns null for whatever it is asked; the machines in these tests name nothing in
// their states that would need it.
std::shared_ptr<rt::animation::StateMachineDefinition> readMachine(const std::string& xml)
{
    return rt::animation::detail::readStateMachine(
        xml, "Machines/hostile.xml", [](std::string_view) { return nullptr; }, rt::animation::CallbackCheck::Full);
}

// A line of `log` naming the file and line, and holding `fragment`.
::testing::AssertionResult refusedAt(const rt::LogCapture& log, const std::string& file, int line,
                                     const std::string& fragment)
{
    const std::string prefix = file + ":" + std::to_string(line) + ": ";
    for (const auto& l : log.lines())
        if (l.level == rt::LogLevel::Error && l.text.starts_with(prefix) && l.text.find(fragment) != std::string::npos)
            return ::testing::AssertionSuccess();
    // Lists what was logged instead, so a changed wording or line number can be read straight from
    // the failure.
    auto failure = ::testing::AssertionFailure() << "no error \"" << prefix << "..." << fragment << "\"; logged:";
    for (const auto& l : log.lines()) failure << "\n  " << l.text;
    return failure;
}

class ContentNumbers : public ::testing::Test {
protected:
    // Members are built before this body runs, so the runtime already exists when the types are
    // registered. The templates below name Camera and Animator by string and need them registered
    // before loading.
    ContentNumbers()
    {
        rt::registerAnimationTypes();
        rt::Camera::registerType();
    }
    rt::Runtime runtime;
};

TEST_F(ContentNumbers, ClipFilesRefuseThemOnTheirLineAndUseTheDefault)
{
    struct ClipCase {
        Attribute attribute;
        std::function<void(const rt::animation::AnimationClip&)> hasDefault;
    };
    // A refusal costs as little as possible: a bad length falls back to the last key or event,
    // while a bad time, key value or argument drops just that key or event. The extra values sit
    // close to the limits, such as 0.0009 under 0.001 and 3601 over 3600.
    const ClipCase cases[] = {
        {{"length", "<clip length=\"{}\" wrap=\"loop\">\n<event time=\"1\" method=\"Beat\"/>\n</clip>",
          plus(kNeverNumbers, {"1e-30", "1e-7", "0.0009", "0", "-1", "3601"}),
          "length expects a number from 0.001 to 3600, found \"{}\"; the clip ends at its last key or event", 1},
         [](const rt::animation::AnimationClip& clip) {
             // The event at 1 s gives the length. That is long enough to loop, so the wrap mode
             // survives the refused attribute.
             EXPECT_FLOAT_EQ(clip.length, 1) << "the last event ends it";
             EXPECT_EQ(clip.wrap, rt::animation::Wrap::Loop);
             EXPECT_EQ(clip.events.size(), 1u);
         }},
        {{"key time",
          "<clip>\n<curve property=\"localPosition\">\n<key time=\"0\" value=\"1 2 3\"/>\n"
          "<key time=\"{}\" value=\"4 5 6\"/>\n</curve>\n</clip>",
          plus(kNeverNumbers, {"-1", "3601"}), "time expects a number from 0 to 3600, found \"{}\"; the key is skipped",
          4},
         [](const rt::animation::AnimationClip& clip) {
             // The key at 0 is the one left, so the clip ends at 0. The assertion guards the index
             // on the next line.
             ASSERT_EQ(clip.curves.size(), 1u);
             EXPECT_EQ(clip.curves[0].curve.keys().size(), 1u);
             EXPECT_FLOAT_EQ(clip.length, 0);
         }},
        {{"key value",
          "<clip>\n<curve property=\"localScale\">\n<key time=\"0\" value=\"1 1 1\"/>\n"
          "<key time=\"1\" value=\"2 {} 2\"/>\n</curve>\n</clip>",
          plus(kNeverNumbers, {"1000001"}), "localScale expects three numbers \"x y z\", found \"2 {} 2\"", 4},
         [](const rt::animation::AnimationClip& clip) {
             // One bad number among the three drops the whole key; the two good ones are not used.
             ASSERT_EQ(clip.curves.size(), 1u);
             EXPECT_EQ(clip.curves[0].curve.keys().size(), 1u);
         }},
        {{"event time", "<clip length=\"2\">\n<event time=\"{}\" method=\"Beat\"/>\n</clip>",
          plus(kNeverNumbers, {"-0.5", "3601"}),
          "time expects a number from 0 to 3600, found \"{}\"; the event is skipped", 2},
         [](const rt::animation::AnimationClip& clip) { EXPECT_TRUE(clip.events.empty()); }},
        {{"event argument",
          "<clip length=\"2\">\n<event time=\"1\" method=\"Beat\" argType=\"float\" arg=\"{}\"/>\n</clip>",
          kNeverNumbers, "expects a float arg, found \"{}\"; the event is skipped", 2},
         [](const rt::animation::AnimationClip& clip) { EXPECT_TRUE(clip.events.empty()); }},
    };
    for (const ClipCase& c : cases) {
        for (const std::string& value : c.attribute.refused) {
            SCOPED_TRACE(std::string(c.attribute.name) + " " + value);
            // A new capture for each value keeps earlier refusals out of the line count below.
            rt::LogCapture log;
            auto clip = readClip(withValue(c.attribute.xml, value));
            ASSERT_NE(clip, nullptr);
            // The message quotes the text as written in the file, so "1e30" must come back as
            // "1e30" and not as a parsed number.
            EXPECT_TRUE(refusedAt(log, "Clips/hostile.xml", c.attribute.line, withValue(c.attribute.logged, value)));
            // Exactly one line: falling back to the default must not set off further complaints.
            EXPECT_EQ(log.lines().size(), 1u);
            // An ASSERT inside the callback leaves just the callback, and the loop goes on with
            // the next value.
            c.hasDefault(*clip);
        }
    }
}

TEST_F(ContentNumbers, ALoopTooShortToCountPlaysOnce)
{
    rt::LogCapture log;
    auto clip = readClip("<clip wrap=\"loop\">\n<event time=\"0.0001\" method=\"Beat\"/>\n</clip>");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(
        refusedAt(log, "Clips/hostile.xml", 1, "a looping clip needs a length from 0.001 to 3600 s; it plays once"));
    EXPECT_EQ(clip->wrap, rt::animation::Wrap::Once);
}

TEST_F(ContentNumbers, StateMachineFilesRefuseThemOnTheirLineAndUseTheDefault)
{
    struct MachineCase {
        Attribute attribute;
        std::function<void(const rt::animation::StateMachineDefinition&)> hasDefault;
    };
    // The three attributes fall back differently. A bad speed keeps the state at speed 1 and a bad
    // blend keeps the transition without blending, but a bad exitTime removes the transition,
    // which has no other condition here.
    const MachineCase cases[] = {
        {{"speed", "<stateMachine>\n<state name=\"Idle\" speed=\"{}\"/>\n</stateMachine>",
          plus(kNeverNumbers, {"100.5", "1000", "-1"}), "speed expects a number from 0 to 100, found \"{}\"; 1 is used",
          2},
         [](const rt::animation::StateMachineDefinition& m) { EXPECT_FLOAT_EQ(m.states[0].speed, 1); }},
        {{"blend",
          "<stateMachine>\n<parameter name=\"go\" type=\"trigger\"/>\n<state name=\"A\"/>\n<state name=\"B\"/>\n"
          "<transition from=\"A\" to=\"B\" trigger=\"go\" blend=\"{}\"/>\n</stateMachine>",
          plus(kNeverNumbers, {"-1", "3601"}), "blend expects a number from 0 to 3600, found \"{}\"; it does not blend",
          5},
         [](const rt::animation::StateMachineDefinition& m) {
             // The transition has to survive, and its presence is checked before it is indexed.
             ASSERT_EQ(m.transitions.size(), 1u);
             EXPECT_FLOAT_EQ(m.transitions[0].blend, 0);
         }},
        {{"exitTime",
          "<stateMachine>\n<state name=\"A\"/>\n<state name=\"B\"/>\n"
          "<transition from=\"A\" to=\"B\" exitTime=\"{}\"/>\n</stateMachine>",
          plus(kNeverNumbers, {"-1", "101"}),
          "exitTime expects a number from 0 to 100, found \"{}\"; the transition is skipped", 4},
         [](const rt::animation::StateMachineDefinition& m) { EXPECT_TRUE(m.transitions.empty()); }},
    };
    for (const MachineCase& c : cases) {
        for (const std::string& value : c.attribute.refused) {
            SCOPED_TRACE(std::string(c.attribute.name) + " " + value);
            rt::LogCapture log;
            auto machine = readMachine(withValue(c.attribute.xml, value));
            ASSERT_NE(machine, nullptr);
            EXPECT_TRUE(refusedAt(log, "Machines/hostile.xml", c.attribute.line, withValue(c.attribute.logged, value)));
            EXPECT_EQ(log.lines().size(), 1u);
            c.hasDefault(*machine);
        }
    }
}

TEST_F(ContentNumbers, TheEdgesOfEachRangeAreTaken)
{
    rt::LogCapture log;
    // The event lies exactly at the end of the shortest clip that may loop, so both limits are
    // included.
    auto clip = readClip("<clip length=\"0.001\" wrap=\"loop\"><event time=\"0.001\" method=\"Beat\"/></clip>");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.001f);
    EXPECT_EQ(clip->wrap, rt::animation::Wrap::Loop);
    // Key values reach 1000000 either way; the clip test above refuses 1000001.
    auto longest = readClip(
        "<clip length=\"3600\"><curve property=\"localPosition\">"
        "<key time=\"3600\" value=\"-1000000 1000000 0\"/></curve></clip>");
    ASSERT_NE(longest, nullptr);
    EXPECT_FLOAT_EQ(longest->length, 3600);
    // Speed 0 is a valid value, unlike a negative one, and exitTime and blend both stand at their
    // upper limits.
    auto machine = readMachine(
        "<stateMachine><state name=\"A\" speed=\"100\"/><state name=\"B\" speed=\"0\"/>"
        "<transition from=\"A\" to=\"B\" exitTime=\"100\" blend=\"3600\"/></stateMachine>");
    ASSERT_NE(machine, nullptr);
    EXPECT_FLOAT_EQ(machine->states[0].speed, 100);
    ASSERT_EQ(machine->transitions.size(), 1u);
    EXPECT_FLOAT_EQ(machine->transitions[0].exitTime, 100);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// ---------------------------------------------------------------- scene fields

struct HostileNumbers : rt::Component {
    // The defaults are not all zero, so a field that was cleared on refusal can be told from one
    // that was left alone.
    float plain = 7;
    rt::Vec3 vector{1, 2, 3};
    rt::Color tint{0.5f, 0.5f, 0.5f, 1};
    float seconds = 2;
    rt::Vec3 secondsRange{0, 0.5f, 1};
};

TEST_F(ContentNumbers, SceneFieldsRefuseThemOnTheirLineAndKeepTheirDefault)
{
    // Registration has to come before loadTemplate, because the template names the component and
    // its fields by string. The two fields with kSeconds take 0 to 3600, which is why -1 and 3601
    // are refused for them and are not tried on the others.
    rt::TypeBuilder<HostileNumbers>("HostileNumbers")
        .field("plain", &HostileNumbers::plain)
        .field("vector", &HostileNumbers::vector)
        .field("tint", &HostileNumbers::tint)
        .field("seconds", &HostileNumbers::seconds, rt::fields::kSeconds)
        .field("secondsRange", &HostileNumbers::secondsRange, rt::fields::kSeconds);
    struct FieldCase {
        const char* field;
        std::string text;  // "{}" for the value
        std::vector<std::string> refused;
        std::string logged;
    };
    // In the fields of several numbers the bad one stands between good ones. The whole field must
    // then keep its default: "0 inf 0" leaves the vector at 1 2 3 instead of setting its outer
    // parts to 0.
    const FieldCase cases[] = {
        {"plain", "{}", plus(kNeverNumbers, {"1000001"}), "field \"plain\": expected a number, found \"{}\""},
        {"vector", "0 {} 0", kNeverNumbers, "field \"vector\": expected numbers \"x y z\", found \"0 {} 0\""},
        {"tint", "1 {} 1 1", kNeverNumbers, "field \"tint\": expected a colour"},
        {"seconds", "{}", plus(kNeverNumbers, {"-1", "3601"}),
         "field \"seconds\": expected a number from 0 to 3600, found \"{}\""},
        {"secondsRange", "1 {} 2", plus(kNeverNumbers, {"-1", "3601"}),
         "field \"secondsRange\": expected numbers from 0 to 3600, found \"1 {} 2\""},
    };
    for (const FieldCase& c : cases) {
        for (const std::string& value : c.refused) {
            SCOPED_TRACE(std::string(c.field) + " " + value);
            rt::LogCapture log;
            const std::string xml = "<template>\n<object name=\"Probe\">\n<component type=\"HostileNumbers\" " +
                                    std::string(c.field) + "=\"" + withValue(c.text, value) +
                                    "\"/>\n</object>\n</template>";
            std::unique_ptr<rt::Object> root = rt::scenefiles::loadTemplate(xml, "Prefabs/hostile.xml");
            // A refused field does not fail the load: the object and its component are still
            // created.
            ASSERT_NE(root, nullptr);
            EXPECT_TRUE(refusedAt(log, "Prefabs/hostile.xml", 3, withValue(c.logged, value)));
            EXPECT_EQ(log.lines().size(), 1u);
            const auto* probe = root->getComponent<HostileNumbers>();
            ASSERT_NE(probe, nullptr);
            // All the fields are checked in each case, so a refusal that spilled over into a
            // neighbouring field would show. Exact comparison works because untouched defaults
            // involve no arithmetic.
            EXPECT_EQ(probe->plain, 7);
            EXPECT_EQ(probe->vector, (rt::Vec3{1, 2, 3}));
            EXPECT_EQ(probe->tint.g, 0.5f);
            EXPECT_EQ(probe->seconds, 2);
            EXPECT_EQ(probe->secondsRange, (rt::Vec3{0, 0.5f, 1}));
        }
    }
}

TEST_F(ContentNumbers, ObjectTransformsAndRuntimeFieldsRefuseThem)
{
    struct ObjectCase {
        const char* what;
        // Each text closes the object's opening tag itself with ">". That lets one string hold
        // either an attribute of the object or a component inside it.
        std::string object;  // attributes and content of <object>, "{}" for the value
        std::vector<std::string> refused;
        std::string logged;
        std::function<void(rt::Object&)> hasDefault;
    };
    // Built-in transforms and the fields of Camera and Animator have limits of their own. The
    // camera's size must be more than merely positive, as 0.00001 is refused too, and the
    // animator's speed stops at 100.
    const ObjectCase cases[] = {
        {"position", "position=\"1 {} 0\">", plus(kNeverNumbers, {"2e6"}), "position expects",
         [](rt::Object& o) {
             EXPECT_EQ(o.localPosition(), (rt::Vec3{0, 0, 0}));
         }},
        {"rotation", "rotation=\"{}\">", kNeverNumbers, "rotation expects",
         [](rt::Object& o) { EXPECT_EQ(o.localEulerAngles().z, 0); }},
        {"scale", "scale=\"{} 1\">", kNeverNumbers, "scale expects",
         [](rt::Object& o) {
             EXPECT_EQ(o.localScale(), (rt::Vec3{1, 1, 1}));
         }},
        {"camera size", ">\n<component type=\"Camera\" orthographicSize=\"{}\"/>",
         plus(kNeverNumbers, {"0", "-5", "0.00001"}), "field \"orthographicSize\"",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<rt::Camera>()->orthographicSize, 5); }},
        {"animator speed", ">\n<component type=\"Animator\" speed=\"{}\"/>", plus(kNeverNumbers, {"101", "-1"}),
         "field \"speed\": expected a speed from 0 to 100",
         [](rt::Object& o) { EXPECT_EQ(o.getComponent<rt::Animator>()->speed(), 1); }},
    };
    for (const ObjectCase& c : cases) {
        for (const std::string& value : c.refused) {
            SCOPED_TRACE(std::string(c.what) + " " + value);
            rt::LogCapture log;
            const std::string xml =
                "<template>\n<object name=\"Probe\" " + withValue(c.object, value) + "\n</object>\n</template>";
            std::unique_ptr<rt::Object> root = rt::scenefiles::loadTemplate(xml, "Prefabs/hostile.xml");
            ASSERT_NE(root, nullptr);
            const int line = c.object.find('\n') == std::string::npos ? 2 : 3;
            // These fragments stop before the quoted value, so they need no withValue.
            EXPECT_TRUE(refusedAt(log, "Prefabs/hostile.xml", line, c.logged));
            EXPECT_EQ(log.lines().size(), 1u);
            c.hasDefault(*root);
        }
    }
}

// ---------------------------------------------------------------- mixer

TEST_F(ContentNumbers, MixerFilesRefuseThemOnTheirLineAndUseFullVolume)
{
    // Declared before the mixer that is built on it, so it is destroyed after it.
    rt::FrameClock clock;
    rt::AudioMixer mixer(clock);
    for (const std::string& value : kNeverNumbers) {
        SCOPED_TRACE(value);
        rt::LogCapture log;
        EXPECT_TRUE(mixer.loadXml("<mixer>\n<group name=\"Music\" volume=\"" + value +
                                      "\"/>\n<snapshot name=\"Quiet\">\n<group name=\"Music\" volume=\"" + value +
                                      "\"/>\n</snapshot>\n</mixer>",
                                  "Audio/Mixer"));
        EXPECT_TRUE(
            log.contains(rt::LogLevel::Error, "Mixer \"Audio/Mixer\": line 2: group \"Music\" has the volume \"" +
                                                  value + "\", which is no number; 1 is used"));
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Mixer \"Audio/Mixer\": line 4: group \"Music\" of snapshot"));
        EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 1);
        // A transition of 0 seconds has to apply without the clock being advanced, so the volume
        // read next is the one the snapshot gives.
        mixer.transitionTo("Quiet", 0);
        EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 1);
    }
}

}  // namespace
