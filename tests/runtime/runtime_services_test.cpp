/*
 * Checks the life of services, objects a runtime holds one of per type. They are made on first use
 * or added by hand, can be removed early, and otherwise end with their runtime. The helper types
 * write to gEvents as they end, and the tests compare that list with the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/runtime.h"

namespace {

// Lives outside the runtimes so that it can still be read after one has ended. SetUp empties it,
// as it is shared by the tests.
std::vector<std::string> gEvents;

// Services that note when they end, and whether another one still exists then.
struct Counter {
    int count = 0;
};

// The letter makes each Noted a type of its own, and so a separate service, and tells the entries
// in gEvents apart.
template <char Name>
struct Noted {
    explicit Noted(rt::Runtime& runtime) : runtime(runtime) {}
    ~Noted() { gEvents.push_back(std::string("end ") + Name); }
    rt::Runtime& runtime;
};

// Looks for the Counter when it is destroyed, as a component calling a service would.
struct CounterUser : rt::Component {
    void onDisable() override
    {
        gEvents.push_back(rt::runtime().findService<Counter>() ? "disable sees" : "disable lost");
    }
    void onDestroy() override
    {
        gEvents.push_back(rt::runtime().findService<Counter>() ? "destroy sees" : "destroy lost");
    }
};

class RuntimeServices : public ::testing::Test {
protected:
    void SetUp() override { gEvents.clear(); }
};

TEST_F(RuntimeServices, ServiceIsAddedOnceOnFirstUse)
{
    rt::Runtime runtime;
    EXPECT_EQ(runtime.findService<Counter>(), nullptr);
    runtime.service<Counter>().count = 3;
    ASSERT_NE(runtime.findService<Counter>(), nullptr);
    EXPECT_EQ(runtime.service<Counter>().count, 3) << "a second use makes a second Counter";
    EXPECT_EQ(&runtime.service<Noted<'a'>>().runtime, &runtime) << "made from its runtime";
    EXPECT_EQ(runtime.findService<Noted<'b'>>(), nullptr) << "types share a slot";
}

TEST_F(RuntimeServices, AddingTwiceKeepsTheFirstAndSaysWhich)
{
    rt::Runtime runtime;
    runtime.addService<Counter>().count = 1;
    rt::LogCapture log;
    EXPECT_EQ(runtime.addService<Counter>().count, 1);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Counter is already added")) << "no line naming the service";
}

TEST_F(RuntimeServices, RemovedServiceEndsAtOnceAndCanComeBack)
{
    rt::Runtime runtime;
    // Here the constructor argument is passed by hand, whereas service() hands over the runtime
    // itself.
    runtime.addService<Noted<'a'>>(runtime);
    runtime.service<Counter>().count = 5;
    EXPECT_TRUE(runtime.removeService<Noted<'a'>>());
    EXPECT_EQ(gEvents, std::vector<std::string>{"end a"});
    EXPECT_EQ(runtime.findService<Noted<'a'>>(), nullptr);
    EXPECT_FALSE(runtime.removeService<Noted<'a'>>()) << "removed twice";
    EXPECT_EQ(runtime.service<Counter>().count, 5) << "another service went with it";
    EXPECT_TRUE(runtime.removeService<Counter>());
    EXPECT_EQ(runtime.service<Counter>().count, 0) << "a service added again starts afresh";
}

TEST_F(RuntimeServices, EndInReverseOrderOfAddingAfterTheObjects)
{
    {
        // The first "end b" comes from removeService at once. At the end of the block the object
        // goes first and still finds the Counter, which notes nothing itself. The services left
        // were added in the order a, Counter, c, b, so they end as b, c, a: adding b again moved
        // it to the back.
        rt::Runtime runtime;
        runtime.service<Noted<'a'>>();
        runtime.service<Counter>();
        runtime.createObject("user").addComponent<CounterUser>();
        runtime.service<Noted<'b'>>();
        runtime.service<Noted<'c'>>();
        runtime.removeService<Noted<'b'>>();
        runtime.service<Noted<'b'>>();
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{"end b", "disable sees", "destroy sees", "end b", "end c", "end a"}));
}

TEST_F(RuntimeServices, AreOwnedByTheirRuntime)
{
    rt::Runtime first;
    first.service<Counter>().count = 7;
    rt::Runtime second;
    EXPECT_EQ(second.findService<Counter>(), nullptr);
    EXPECT_EQ(first.service<Counter>().count, 7);
}

}  // namespace
