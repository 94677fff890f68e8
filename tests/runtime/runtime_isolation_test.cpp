#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "runtime/runtime.h"

namespace {

// One piece of state a runtime owns. `leave` changes it in the first runtime
// and returns a probe that says what of the change it sees ("" for nothing),
// asked in the first runtime and again in a second one made after it ended.
struct Piece {
    const char* what;
    std::function<std::function<std::string()>(rt::Runtime& first)> leave;
};

void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.what; }

class TwoRuntimesInARow : public ::testing::TestWithParam<Piece> {};

TEST_P(TwoRuntimesInARow, DoNotShareIt)
{
    std::function<std::string()> probe;
    {
        rt::Runtime first;
        probe = GetParam().leave(first);
        ASSERT_NE(probe(), "") << "the probe does not see the change even in its own runtime";
    }
    rt::Runtime second;
    EXPECT_EQ(probe(), "") << "the second runtime sees what the first one left";
}

std::function<std::string()> keptHandle(rt::Runtime& first)
{
    rt::Ref<rt::Object> kept = &first.createObject("kept");
    return [kept] {
        // In the second runtime: made objects take slots until the old index is
        // reused, whose handle must not resolve to the newcomer.
        if (rt::Runtime::exists() && !kept)
            for (int i = 0; i < 1000; ++i)
                if (rt::runtime().createObject("newcomer").handleId().index == kept.id().index) break;
        return kept ? kept->name() : std::string();
    };
}

INSTANTIATE_TEST_SUITE_P(Pieces, TwoRuntimesInARow, ::testing::Values(Piece{"Handle", keptHandle}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
