// Systems run at their phase of every step until removed; one removed during a
// step does not run again, not even later in the phase under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

TEST(Systems, RunUntilRemovedEvenMidPhase)
{
    rt::Runtime runtime;
    std::vector<std::string> ran;
    rt::Runtime::SystemId second = 0;
    const rt::Runtime::SystemId first = runtime.addSystem(rt::Phase::Render, [&](float) {
        ran.push_back("first");
        if (ran.size() > 2) runtime.removeSystem(second);  // from the second step on
    });
    second = runtime.addSystem(rt::Phase::Render, [&](float) { ran.push_back("second"); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    runtime.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    runtime.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "first"})) << "removed earlier in the same phase";
    runtime.removeSystem(first);
    runtime.removeSystem(first);  // twice is harmless
    runtime.step();
    EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
