/*
 * Checks events that hold two kinds of receivers: persistent calls, which name a target object, a
 * component type and a method, and listeners, which are plain functions. Each probe method appends
 * a text to one global list, and the tests compare that list with the expected sequence.
 * Persistent calls find their method through the names registered with TypeBuilder, so the fixture
 * registers the probe types before any test body runs. Further tests cover changes to the
 * listeners during an invoke, copying through instantiate, parsing of calls from content, and
 * methods that take two arguments from one text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/objects/event.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace {

// Written by the probes and the listeners; the fixture's constructor empties it for each test, and
// loops over cases clear it again.
std::vector<std::string> gCalls;

// Records each by-name call it receives as "<name>.<method> <argument>".
struct EventProbe : rt::Component {
    std::string name;
    void ping() { gCalls.push_back(name + ".ping"); }
    void say(const std::string& text) { gCalls.push_back(name + ".say " + text); }
    // std::to_string prints a float with six decimals, so 2.5 is expected as "2.500000".
    void grow(float f) { gCalls.push_back(name + ".grow " + std::to_string(f)); }
    void count(int i) { gCalls.push_back(name + ".count " + std::to_string(i)); }
    void toggle(bool b) { gCalls.push_back(name + ".toggle " + (b ? "true" : "false")); }
    void fade(bool hide, float seconds)
    {
        gCalls.push_back(name + ".fade " + (hide ? "true " : "false ") + std::to_string(seconds));
    }
    void label(const std::string& text, int times)
    {
        gCalls.push_back(name + ".label " + text + " " + std::to_string(times));
    }
};

// Registers a method under the same name as EventProbe does, which lets a test tell apart calls
// that name a component type and calls that do not.
struct OtherProbe : rt::Component {
    void ping() { gCalls.push_back("other.ping"); }
};

struct EventButton : rt::Component {
    rt::Event onClick;
};

class Events : public ::testing::Test {
protected:
    // The runtime member is already constructed when this body runs. The texts given to
    // TypeBuilder are what calls use to find a type or method, so "Ping" is looked up and not the
    // C++ name ping.
    Events()
    {
        gCalls.clear();
        rt::TypeBuilder<EventProbe>("EventProbe")
            .method("Ping", &EventProbe::ping)
            .method("Say", &EventProbe::say)
            .method("Grow", &EventProbe::grow)
            .method("Count", &EventProbe::count)
            .method("Toggle", &EventProbe::toggle)
            .method("Fade", &EventProbe::fade)
            .method("Label", &EventProbe::label);
        rt::TypeBuilder<OtherProbe>("OtherProbe").method("Ping", &OtherProbe::ping);
        rt::TypeBuilder<EventButton>("EventButton").field("onClick", &EventButton::onClick);
    }

    EventProbe& probe(rt::Object& o, std::string name)
    {
        auto& p = o.addComponent<EventProbe>();
        p.name = std::move(name);
        return p;
    }

    rt::Runtime runtime;
};

// Listeners are added before and after the calls on purpose: the expected order has all the calls
// first, so the kind of receiver counts before the time it was added.
TEST_F(Events, PersistentCallsWithTheirArgumentsThenListenersInOrder)
{
    rt::Object& target = runtime.createObject("target");
    probe(target, "a");
    rt::Event event;
    event.addListener([] { gCalls.push_back("listener 1"); });
    event.addCall({&target, "EventProbe", "Say", std::string("intro"), {}});
    event.addCall({&target, "EventProbe", "Grow", 2.5f, {}});
    event.addCall({&target, "EventProbe", "Count", 7, {}});
    event.addCall({&target, "EventProbe", "Toggle", true, {}});
    event.addCall({&target, "", "Ping", {}, {}});
    event.addListener([] { gCalls.push_back("listener 2"); });
    event.invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.say intro", "a.grow 2.500000", "a.count 7", "a.toggle true",
                                                "a.ping", "listener 1", "listener 2"}));
}

TEST_F(Events, WithoutATypeNamedEveryComponentThatHasTheMethodIsCalled)
{
    rt::Object& target = runtime.createObject("target");
    probe(target, "a");
    target.addComponent<OtherProbe>();
    probe(target, "b");
    struct Case {
        const char* component;
        std::vector<std::string> expected;
    };
    // The target holds the components a, other and b in that order. An empty type reaches all
    // three, but naming EventProbe reaches only a, the first of its type, and not b.
    const Case cases[] = {
        {"", {"a.ping", "other.ping", "b.ping"}},
        {"EventProbe", {"a.ping"}},
        {"OtherProbe", {"other.ping"}},
    };
    for (const Case& c : cases) {
        gCalls.clear();
        rt::Event event;
        event.addCall({&target, c.component, "Ping", {}, {}});
        event.invoke();
        EXPECT_EQ(gCalls, c.expected) << "component \"" << c.component << "\"";
    }
}

TEST_F(Events, MissingTargetOrMethodIsLoggedAndTheOtherCallsStillRun)
{
    rt::Object& gone = runtime.createObject("gone");
    probe(gone, "gone");
    rt::Object& target = runtime.createObject("target");
    target.addComponent<OtherProbe>();
    rt::Event event;
    event.addCall({&gone, "", "Ping", {}, {}});
    event.addCall({&target, "", "Jump", {}, {}});
    event.addCall({&target, "EventProbe", "Ping", {}, {}});
    event.addCall({&target, "", "Ping", {}, {}});
    // The target goes away after the call was added, so the event is left with a call whose object
    // is gone. Its name still appears in the expected error.
    runtime.destroy(gone);
    runtime.step();

    // Starts after the set-up, so the three lines counted below come from the invoke alone: one
    // for the lost target, one for the unknown method and one for the missing component.
    rt::LogCapture log;
    event.invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"other.ping"}));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Event call Ping: the target object \"gone\" no longer exists"));
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "Event call Jump: no component of object \"target\" has a method Jump"));
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "Event call EventProbe.Ping: object \"target\" has no component EventProbe"));
}

TEST_F(Events, ListenersMayChangeTheListWhileItRuns)
{
    rt::Event event;
    // Captured by reference and assigned further down, before the invoke, as a listener's id
    // exists only once it has been added.
    rt::Event::ListenerId second, third;
    bool added = false;
    event.addListener([&] {
        gCalls.push_back("first");
        event.removeListener(second);
        // The flag limits the addition to the first invoke; without it each invoke would add one
        // more listener.
        if (!std::exchange(added, true)) event.addListener([] { gCalls.push_back("added"); });
    });
    second = event.addListener([] { gCalls.push_back("second"); });
    third = event.addListener([&] {
        gCalls.push_back("third");
        event.removeListener(third);
    });

    event.invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "third"})) << "an added listener waits for the next invoke";
    // What remains is the first listener and the added one: the second was removed before its turn
    // and the third took itself out.
    EXPECT_EQ(event.listenerCount(), 2);
    gCalls.clear();
    // The first listener removes the second again here, although it is already gone, and the
    // invoke carries on.
    event.invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Events, AListenerMayDestroyTheEvent)
{
    auto event = std::make_unique<rt::Event>();
    event->addListener([&] {
        gCalls.push_back("first");
        // Deletes the event while its invoke is still on the stack. The invoke must then stop
        // without touching its own members, so the second listener does not run.
        event.reset();
    });
    event->addListener([] { gCalls.push_back("second"); });
    rt::Event* raw = event.get();
    raw->invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first"}));
}

TEST_F(Events, InstancesTakeTheCallsPointedAtTheCopyButNotTheListeners)
{
    // The template is built directly and not through the runtime; instantiate makes the copy that
    // the test looks at.
    rt::Object tmpl("button");
    rt::Object& inner = tmpl.createChild("inner");
    probe(inner, "inner");
    rt::Object& outside = runtime.createObject("outside");
    probe(outside, "outside");
    auto& button = tmpl.addComponent<EventButton>();
    button.onClick.addCall({&inner, "", "Ping", {}, {}});
    button.onClick.addCall({&outside, "", "Ping", {}, {}});
    button.onClick.addListener([] { gCalls.push_back("template listener"); });

    rt::Object& copy = *runtime.instantiate(tmpl);
    auto* copied = copy.getComponent<EventButton>();
    ASSERT_NE(copied, nullptr);
    // A target inside the template is redirected to the matching object of the copy, while a
    // target outside it stays the same object. Without the redirection, a click on the copy would
    // ping the template's inner object.
    EXPECT_EQ(copied->onClick.calls()[0].target.get(), copy.findChild("inner"));
    EXPECT_EQ(copied->onClick.calls()[1].target.get(), &outside);
    EXPECT_EQ(copied->onClick.listenerCount(), 0);
    // The copy's probe gets another name so that "copy.ping" proves the call did not go to the
    // template, which would give "inner.ping".
    copy.findChild("inner")->getComponent<EventProbe>()->name = "copy";
    copied->onClick.invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"copy.ping", "outside.ping"}));
}

// The only object a content call can name here is "#t".
struct OneObject : rt::FieldContext {
    rt::Object* object = nullptr;
    // Any other reference gives null, which is how the cases below produce a target that cannot be
    // found.
    rt::Object* resolveObject(std::string_view reference) override { return reference == "#t" ? object : nullptr; }
};

// Builds the shape the parser expects: a list whose single item is a call described by its
// attributes.
rt::FieldValue callList(std::vector<std::pair<std::string, std::string>> attributes)
{
    rt::FieldValue call;
    call.attributes = std::move(attributes);
    rt::FieldValue list;
    list.items.push_back(std::move(call));
    return list;
}

TEST_F(Events, ContentCallsParseTheirArgumentOrSayWhatIsWrong)
{
    rt::Object target("t");
    OneObject context;
    context.object = &target;

    rt::Event event;
    ASSERT_TRUE(rt::FieldTraits<rt::Event>::parse(
        callList(
            {{"target", "#t"}, {"component", "EventProbe"}, {"method", "Count"}, {"arg", "7"}, {"argType", "int"}}),
        event, context));
    ASSERT_EQ(event.calls().size(), 1u);
    EXPECT_EQ(event.calls()[0].arg, rt::MethodArg(7));
    EXPECT_EQ(event.calls()[0].targetName, "t");
    // Parses into the same event again. The new list replaces the old one, so index 0 is now the
    // Say call and the size stays 1.
    ASSERT_TRUE(rt::FieldTraits<rt::Event>::parse(callList({{"target", "#t"}, {"method", "Say"}, {"arg", "hello"}}),
                                                  event, context));
    EXPECT_EQ(event.calls()[0].arg, rt::MethodArg(std::string("hello"))) << "an arg without argType is text";

    struct Case {
        std::vector<std::pair<std::string, std::string>> attributes;
        const char* error;
    };
    // Each row has one mistake: a missing method or target, a reference that resolves to nothing,
    // an unknown type or method, an argument that does not fit its argType, or an argType that is
    // not known.
    const Case cases[] = {
        {{{"target", "#t"}}, "a call needs a method"},
        {{{"method", "Ping"}}, "the call of Ping needs a target"},
        {{{"target", "#elsewhere"}, {"method", "Ping"}}, "targets \"#elsewhere\", which is no object in this file"},
        {{{"target", "#t"}, {"component", "NoSuchType"}, {"method", "Ping"}}, "unknown component type \"NoSuchType\""},
        {{{"target", "#t"}, {"component", "EventProbe"}, {"method", "Fly"}},
         "component type EventProbe has no method Fly"},
        {{{"target", "#t"}, {"method", "Grow"}, {"arg", "tall"}, {"argType", "float"}},
         "expects a float arg, found \"tall\""},
        {{{"target", "#t"}, {"method", "Toggle"}, {"arg", "yes"}, {"argType", "bool"}},
         "expects a bool arg, found \"yes\""},
        {{{"target", "#t"}, {"method", "Ping"}, {"argType", "vector"}}, "Ping: argType \"vector\""},
    };
    for (const Case& c : cases) {
        rt::Result<void> parsed = rt::FieldTraits<rt::Event>::parse(callList(c.attributes), event, context);
        ASSERT_FALSE(parsed) << c.error;
        // The case holds only a part of the message, so a search is used and the wording around it
        // may change.
        EXPECT_NE(parsed.problem().message.find(c.error), std::string::npos) << parsed.problem().message;
        EXPECT_EQ(event.calls().size(), 1u) << "a failed list leaves the calls as they were";
    }
}

}  // namespace

namespace {

// One by-name call and the text it should leave in gCalls.
struct TwoArgCase {
    const char* method;
    rt::MethodArg arg;
    const char* expectedCall;  // empty: the call is skipped with an error naming the method and the object
};

TEST_F(Events, TwoArgumentMethodsTakeBothFromOneTextOrSkipTheCall)
{
    // Several spaces between the arguments are accepted, and 1 counts as true. The call is skipped
    // when the second argument is missing, when either part does not fit its type, as 3.5 does not
    // fit an int, or when the argument is not a text at all, such as a float or an empty one.
    const TwoArgCase cases[] = {
        {"Fade", std::string("false 0.5"), "p.fade false 0.500000"},
        {"Fade", std::string("true   2"), "p.fade true 2.000000"},
        {"Fade", std::string("1 0.25"), "p.fade true 0.250000"},
        {"Label", std::string("sun 3"), "p.label sun 3"},
        {"Fade", std::string("false"), ""},
        {"Fade", std::string("false "), ""},
        {"Fade", std::string("maybe 0.5"), ""},
        {"Fade", std::string("false soon"), ""},
        {"Label", std::string("sun 3.5"), ""},
        {"Fade", 0.5f, ""},
        {"Fade", rt::MethodArg{}, ""},
    };
    for (const TwoArgCase& c : cases) {
        gCalls.clear();
        // A new capture for each case, so an error from an earlier row cannot satisfy or spoil a
        // later one.
        rt::LogCapture log;
        rt::Object& o = runtime.createObject("Box");
        probe(o, "p");
        // The result is true for the skipped calls as well: it does not tell whether the arguments
        // could be read, only the log does.
        EXPECT_TRUE(o.sendMessage(c.method, c.arg));
        // The argument may hold something other than a text, and std::get would throw on that, so
        // the failure output shows "?" instead.
        const std::string shown = std::holds_alternative<std::string>(c.arg) ? std::get<std::string>(c.arg) : "?";
        // Looks at the first character, which is the terminating zero when the expected text is
        // empty.
        if (*c.expectedCall) {
            EXPECT_EQ(gCalls, std::vector<std::string>{c.expectedCall}) << shown;
            EXPECT_FALSE(log.contains(rt::LogLevel::Error, "By-name call")) << shown;
        } else {
            EXPECT_TRUE(gCalls.empty()) << shown;
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, std::string("By-name call ") + c.method + " on \"Box\""))
                << shown;
        }
        // Each case makes its own object named "Box", so the old one is destroyed before the next
        // is created.
        runtime.destroy(o);
    }
}

}  // namespace
