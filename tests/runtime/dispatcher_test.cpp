/*
 * Checks the order and the moment in which messages reach their listeners, and what happens when
 * listeners, senders or owners go away in between. Components and listeners append short texts to
 * one global list, and each test compares that list with the expected sequence. A message without
 * a delay is delivered inside send, while a delayed one needs the runtime to be stepped or run
 * before it arrives. The tests on changes during delivery fix one rule: a removal works at once,
 * an addition only from the next message on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/runtime.h"

namespace {

// Shared by the components and listeners below, and emptied in SetUp so that no test sees the
// entries of an earlier one.
std::vector<std::string> gEvents;

// Sends "Ping" carrying 7 on its first update and notes the statement after the send.
struct Pinger : rt::Component {
    void onUpdate() override
    {
        // onUpdate runs again on later frames, so the flag keeps the test to a single message.
        if (sent) return;
        sent = true;
        rt::runtime().messages().send({.name = "Ping", .sender = this, .data = 7});
        gEvents.push_back("after send");
    }
    bool sent = false;
};

// Notes each late update as "late@<frame>".
struct LateNoter : rt::Component {
    void onLateUpdate() override { gEvents.push_back("late@" + std::to_string(rt::runtime().clock().frame)); }
};

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override { gEvents.clear(); }
    rt::Listener note(const std::string& label)
    {
        // The label is captured by value because the listener is called long after the reference
        // passed to note has ended.
        return [label](const rt::Message&) { gEvents.push_back(label); };
    }
    rt::Runtime runtime;
    // Bound to the runtime above, so it must stay declared after it: members are initialized in
    // declaration order.
    rt::Dispatcher& messages = runtime.messages();
};

TEST_F(Dispatch, ImmediateMessageReachesListenersInOrderBeforeTheSendersNextStatement)
{
    Pinger& pinger = runtime.createObject("pinger").addComponent<Pinger>();
    messages.addListener("Ping", [&](const rt::Message& m) {
        ASSERT_NE(m.dataAs<int>(), nullptr);
        EXPECT_EQ(*m.dataAs<int>(), 7);
        // Asking for a type other than the one sent gives null instead of a converted value.
        EXPECT_EQ(m.dataAs<std::string>(), nullptr);
        EXPECT_EQ(m.senderAs<Pinger>(), &pinger);
        gEvents.push_back("first");
    });
    messages.addListener("Ping", note("second"));
    messages.addListener("Pong", note("other name"));
    runtime.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"first", "second", "after send"}));
}

struct DelayCase {
    const char* what;
    float frameTime;
    float delay;
    std::uint64_t expectedFrame;
};

class DelayedDelivery : public Dispatch, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDelivery, ArrivesInTheTimersPhaseOfTheFirstFrameItIsDue)
{
    const DelayCase c = GetParam();
    runtime.setFrameTime(c.frameTime);
    runtime.createObject("late").addComponent<LateNoter>();
    messages.addListener(
        "Later", [&](const rt::Message&) { gEvents.push_back("message@" + std::to_string(runtime.clock().frame)); });
    messages.send({.name = "Later", .delay = c.delay});
    // Runs two frames past the delay, so a second delivery of the same message would show up in
    // the count below.
    runtime.run(c.delay + 2 * c.frameTime);

    const std::string late = "late@" + std::to_string(c.expectedFrame);
    const std::string arrival = "message@" + std::to_string(c.expectedFrame);
    auto lateAt = std::find(gEvents.begin(), gEvents.end(), late);
    // Both checks guard the dereference that follows: the late entry must exist and something must
    // come after it.
    ASSERT_TRUE(lateAt != gEvents.end() && std::next(lateAt) != gEvents.end()) << late;
    EXPECT_EQ(*std::next(lateAt), arrival) << "right after the late phase of its frame";
    const auto arrivals =
        std::count_if(gEvents.begin(), gEvents.end(), [](const std::string& e) { return e.starts_with("message"); });
    EXPECT_EQ(arrivals, 1);
}

// The expected frame is the delay divided by the frame time, rounded up: 0.6 / 0.25 is 2.4, so
// frame 3, and 0.01 still needs frame 1. In the last case thirty steps of 1/60 need not add up to
// exactly 0.5, and the clock's tolerance keeps the arrival on frame 30 instead of 31.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedDelivery,
                         ::testing::Values(DelayCase{"DueExactlyOnAFrame", 0.25f, 0.5f, 2},
                                           DelayCase{"DueBetweenFramesSoTheNextOne", 0.25f, 0.6f, 3},
                                           DelayCase{"ShorterThanAFrame", 0.25f, 0.01f, 1},
                                           DelayCase{"DueWithinTheClocksTolerance", 1.0f / 60, 0.5f, 30}),
                         [](const auto& info) { return std::string(info.param.what); });

// Sends "Soon" with a delay below the clock's tolerance on its first update.
struct SoonSender : rt::Component {
    void onUpdate() override
    {
        // exchange returns the old value, so the first call sees false and goes on, and later ones
        // return here.
        if (std::exchange(sent, true)) return;
        rt::runtime().messages().send({.name = "Soon", .delay = 1e-6f});
    }
    bool sent = false;
};

TEST_F(Dispatch, APositiveDelayNeverArrivesOnTheFrameItWasSentOn)
{
    runtime.createObject("sender").addComponent<SoonSender>();
    const auto noteFrame = [&](const std::string& label) {
        gEvents.push_back(label + "@" + std::to_string(runtime.clock().frame));
    };
    messages.addListener("Soon", [&](const rt::Message&) {
        noteFrame("Soon");
        // Sent from within a delayed delivery, this one must wait as well. The first message
        // leaves on frame 1 and arrives on 2, so the second arrives on 3, not in the same round of
        // deliveries.
        messages.send({.name = "Sooner", .delay = 1e-6f});
    });
    messages.addListener("Sooner", [&](const rt::Message&) { noteFrame("Sooner"); });
    runtime.run(0.1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Soon@2", "Sooner@3"}));
}

TEST_F(Dispatch, DelayedMessagesDueTogetherArriveEarliestDueFirstThenInSendOrder)
{
    runtime.setFrameTime(0.25f);
    messages.addListener("M", [](const rt::Message& m) { gEvents.push_back(*m.dataAs<std::string>()); });
    messages.send({.name = "M", .data = std::string("0.2 first"), .delay = 0.2f});
    messages.send({.name = "M", .data = std::string("0.1"), .delay = 0.1f});
    messages.send({.name = "M", .data = std::string("0.2 second"), .delay = 0.2f});
    // One step of 0.25 makes all three due in the same frame, so only their due times and the
    // order of sending can decide the sequence.
    runtime.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"0.1", "0.2 first", "0.2 second"}));
}

TEST_F(Dispatch, DelayedMessageOutlivingItsSenderArrivesWithoutOne)
{
    rt::Object& sender = runtime.createObject("sender");
    bool arrived = false;
    messages.addListener("Later", [&](const rt::Message& m) {
        arrived = true;
        EXPECT_FALSE(m.sender);
    });
    messages.send({.name = "Later", .sender = &sender, .delay = 0.5f});
    // Destroyed while the message is still waiting. The delivery goes ahead, and the listener
    // finds an empty sender instead of a reference to a dead object.
    runtime.destroy(sender);
    runtime.run(1.0);
    EXPECT_TRUE(arrived);
}

TEST_F(Dispatch, ListenersAddedOrRemovedDuringDeliveryTakeEffectForTheNextMessage)
{
    // The ids are known only after the listeners that use them have been added, so the first
    // listener reads them through this struct when it runs.
    struct Script {
        rt::Dispatcher* messages;
        rt::ListenerId second, third;
        std::vector<rt::ListenerId> added;
    } script{&messages, {}, {}, {}};
    // NOTE: the closure is a single pointer, small enough to live inside the
    // listener's own storage; it reads that storage again after the additions,
    // which a sanitizer build flags if the additions moved it.
    messages.addListener("X", [s = &script](const rt::Message&) {
        // True only for the first message, so the removal and the forty additions happen once.
        if (s->added.empty()) {
            EXPECT_TRUE(s->messages->removeListener(s->second));
            for (int i = 0; i < 40; ++i)
                s->added.push_back(
                    s->messages->addListener("X", [](const rt::Message&) { gEvents.push_back("added"); }));
        }
        gEvents.push_back("first");
    });
    script.second = messages.addListener("X", note("second"));
    script.third = messages.addListener("X", [&](const rt::Message&) {
        gEvents.push_back("third");
        messages.removeListener(script.third);  // itself, while it runs
    });

    messages.send({.name = "X"});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"first", "third"}));
    gEvents.clear();
    messages.send({.name = "X"});
    // The first listener and the forty added ones make 41. The second was removed by the first,
    // and the third removed itself during the earlier message.
    EXPECT_EQ(gEvents.size(), 41u);
    EXPECT_EQ(gEvents.front(), "first");
    EXPECT_EQ(messages.listenerCount("X"), 41);
    EXPECT_FALSE(messages.removeListener(script.second)) << "already removed";
}

TEST_F(Dispatch, RemovalFromANestedSendStopsALaterListenerOfTheOuterMessage)
{
    // Captured by reference below and assigned before anything is sent, so the inner listener sees
    // the real id.
    rt::ListenerId victim;
    messages.addListener("Outer", [&](const rt::Message&) {
        gEvents.push_back("outer 1");
        messages.send({.name = "Inner"});
    });
    victim = messages.addListener("Outer", note("outer 2"));
    messages.addListener("Inner", [&](const rt::Message&) {
        gEvents.push_back("inner");
        messages.removeListener(victim);
        messages.addListener("Outer", note("outer 3"));
    });
    messages.send({.name = "Outer"});
    // The inner message is delivered while the outer one is still in progress. Its removal already
    // holds for the outer delivery, so "outer 2" is skipped, and "outer 3", added meanwhile, has
    // to wait for another message.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"outer 1", "inner"}));
}

TEST_F(Dispatch, MessageWithoutListenersIsDroppedSilently)
{
    rt::LogCapture log;
    runtime.setFrameTime(0.25f);
    messages.send({.name = "Nobody"});
    // Added after the send, then given a second of running time, to show that the message was not
    // kept back for it.
    messages.addListener("Nobody", note("late listener"));
    runtime.run(1.0);
    messages.send({.name = "Nobody else", .delay = 0.25f});
    runtime.run(1.0);
    EXPECT_TRUE(gEvents.empty()) << "an immediate message is not kept for later listeners";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Dispatch, ListenerOfADestroyedOwnerIsSkippedAndDropped)
{
    rt::Object& owner = runtime.createObject("owner");
    rt::Component& component = owner.addComponent<LateNoter>();
    // Passing a component ties the listener to it, so destroying the object that holds the
    // component ends the listener too.
    rt::ListenerId id = messages.addListener("X", component, note("owned"));
    messages.addListener("X", note("free"));
    messages.send({.name = "X"});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"owned", "free"}));

    runtime.destroy(owner);
    // The count below is taken after a full step, once the destruction has been carried out.
    runtime.step();
    gEvents.clear();
    EXPECT_EQ(messages.listenerCount("X"), 1);
    messages.send({.name = "X"});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"free"}));
    EXPECT_FALSE(messages.removeListener(id)) << "dropped with its owner";
}

TEST_F(Dispatch, RemoveListenersOfAnOwnerLeavesTheOthers)
{
    auto& a = runtime.createObject("a").addComponent<LateNoter>();
    auto& b = runtime.createObject("b").addComponent<LateNoter>();
    messages.addListener("X", a, note("a"));
    messages.addListener("Y", a, note("a"));
    messages.addListener("X", b, note("b"));
    // Takes away the owner's listeners under both names, X and Y, while the listener of b on X
    // stays.
    messages.removeListeners(a);
    messages.send({.name = "X"});
    messages.send({.name = "Y"});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"b"}));
}

}  // namespace
