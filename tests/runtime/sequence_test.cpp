/*
 * Checks on which frame a component's coroutines and delayed calls run, by stepping a runtime with
 * a fixed frame length. The coroutines and ping() call mark(), which adds the clock's frame number
 * to resumedOn, and the tests compare that list with exact frames. Other cases stop sequences by
 * name, end them with their owner, give waits that are not finite, and reach methods by name.
 * Calls by name depend on the registration in SetUp, which runs after the runtime and its
 * component have been built.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/time/scheduler.h"
#include "runtime/time/sequence.h"

namespace {

// Kept outside the component so that it can still be read once the owner is destroyed. It is not
// reset between tests, so compare differences and not totals.
int gResumes = 0;

struct Sequencer : rt::Component {
    std::vector<std::uint64_t> resumedOn;
    int calls = 0;
    bool flag = false;

    void mark()
    {
        ++gResumes;
        resumedOn.push_back(rt::runtime().clock().frame);
    }
    // Counts apart from mark(), so a test can tell delayed calls from sequence resumes although
    // both add to resumedOn.
    void ping()
    {
        ++calls;
        mark();
    }

    rt::Sequence waitTwoSeconds()
    {
        mark();
        co_await rt::seconds(2);
        mark();
    }
    // Marks before it waits, so a count of 3 gives three marks on successive frames. The resume
    // after the last wait ends the loop without a mark.
    rt::Sequence everyFrame(int count)
    {
        for (int i = 0; i < count; ++i) {
            mark();
            co_await rt::nextFrame();
        }
    }
    rt::Sequence wait(double seconds)
    {
        mark();
        co_await rt::seconds(seconds);
        mark();
    }
    rt::Sequence untilFlag()
    {
        // The condition reads the component through this, so the wait must not outlive it.
        co_await rt::until([this] { return flag; });
        mark();
    }
};

class Sequences : public ::testing::Test {
protected:
    void SetUp() override { rt::TypeBuilder<Sequencer>("Sequencer").method("ping", &Sequencer::ping); }
    rt::Runtime runtime;  // 1/60 s frames
    // Has to stay below runtime, as members are initialised in the order they are declared.
    Sequencer& s = runtime.createObject("o").addComponent<Sequencer>();
};

TEST_F(Sequences, TwoSecondWaitResumesOnFrameNPlus120)
{
    runtime.step();  // frame 1
    s.startSequence("wait", s.waitTwoSeconds());
    ASSERT_EQ(s.resumedOn, (std::vector<std::uint64_t>{1})) << "the first step runs at once";
    // Started on frame 1, the wait covers 2 s * 60 = 120 frames and is due on frame 121. These 119
    // steps stop one short, on frame 120.
    for (int i = 0; i < 119; ++i) runtime.step();
    EXPECT_EQ(s.resumedOn.size(), 1u) << "not yet on frame 120";
    runtime.step();
    EXPECT_EQ(s.resumedOn, (std::vector<std::uint64_t>{1, 121}));
}

TEST_F(Sequences, NextFrameAndConditionResumeOnLaterFrames)
{
    runtime.step();
    s.startSequence("frames", s.everyFrame(3));
    s.startSequence("flag", s.untilFlag());
    s.flag = true;  // already true, still first checked on the next frame
    runtime.step();
    runtime.step();
    runtime.step();
    // "frames" marks on 1, 2 and 3, and "flag" on 2. The fourth frame only lets the loop run out.
    EXPECT_EQ(s.resumedOn, (std::vector<std::uint64_t>{1, 2, 2, 3}));
}

TEST_F(Sequences, StoppingANameStopsEveryInstance)
{
    s.startSequence("a", s.everyFrame(100));
    s.startSequence("a", s.everyFrame(100));
    s.startSequence("b", s.everyFrame(100));
    EXPECT_EQ(runtime.scheduler().runningCount(s), 3);
    s.stopSequence("a");
    runtime.step();
    EXPECT_EQ(runtime.scheduler().runningCount(s), 1);
}

TEST_F(Sequences, EndWithTheComponentAndWithDeactivation)
{
    s.startSequence("a", s.everyFrame(100));
    runtime.step();
    s.object().setActive(false);
    // Checked without a step in between: deactivation has to end the sequence at once.
    EXPECT_EQ(runtime.scheduler().runningCount(s), 0);

    s.object().setActive(true);
    s.startSequence("a", s.everyFrame(100));
    runtime.destroy(s.object());
    runtime.step();  // still resumed in the frame it is destroyed in
    // The baseline is taken after the frame of the destruction. From here on s refers to a
    // destroyed component, so only the global counter is read.
    int resumes = gResumes;
    runtime.step();
    runtime.step();
    EXPECT_EQ(gResumes, resumes) << "a destroyed owner's sequence is never resumed";
}

TEST_F(Sequences, DelayedCallsByNameRunOnceWhenDue)
{
    runtime.step();
    s.invoke("ping", 0.5f);
    s.invoke("ping", 0.0f);
    EXPECT_TRUE(s.isInvoking("ping"));
    runtime.step();  // frame 2: the zero delay call
    EXPECT_EQ(s.calls, 1);
    // The half second call was asked for on frame 1, so it is due 30 frames later, on frame 31.
    // This run starts on frame 2 and passes it.
    runtime.run(0.5);
    EXPECT_EQ(s.calls, 2);
    EXPECT_EQ(s.resumedOn.back(), 31u);
    EXPECT_FALSE(s.isInvoking("ping"));
    s.invoke("ping", 0.1f);
    s.cancelInvoke("ping");
    runtime.run(1);
    EXPECT_EQ(s.calls, 2);
}

TEST_F(Sequences, DelayedCallToAMissingMethodLogsAndGoesOn)
{
    rt::LogCapture log;
    s.invoke("nope", 0);
    runtime.step();
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "no method \"nope\""));
}

TEST_F(Sequences, WaitsAndDelaysThatAreNotNumbersAreLoggedAndTakeNoTime)
{
    const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        SCOPED_TRACE(value);
        rt::LogCapture log;
        s.resumedOn.clear();
        s.calls = 0;
        runtime.step();
        const std::uint64_t now = runtime.clock().frame;
        s.startSequence("wait", s.wait(value));
        s.invoke("ping", float(value));
        // Both errors are expected before the next step: the sequence runs up to its wait as it
        // starts, and the delay is examined when it is asked for.
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "The timed sequence \"wait\" of Sequencer on \"o\" is given"));
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, "The delayed call \"ping\" of Sequencer on \"o\" is given"));
        runtime.step();
        EXPECT_EQ(s.calls, 1) << "the call is made on the next frame";
        EXPECT_EQ(s.resumedOn, (std::vector<std::uint64_t>{now, now + 1, now + 1}))
            << "the sequence's start, then on the next frame the call and the sequence's end";
        EXPECT_FALSE(s.isInvoking("ping"));
    }
}

TEST_F(Sequences, SendMessageCallsEveryComponentWithTheMethod)
{
    auto& second = s.object().addComponent<Sequencer>();
    EXPECT_TRUE(s.object().sendMessage("ping"));
    EXPECT_FALSE(s.object().sendMessage("missing"));
    EXPECT_EQ(s.calls + second.calls, 2);
}

}  // namespace
