#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/log/log.h"
#include "runtime/runtime.h"

namespace {

int gStarts = 0;
int gDestroys = 0;

// Each start enables the next link, which starts in the following round.
struct StartChain : rt::Component {
    int remaining = 0;
    void onStart() override
    {
        ++gStarts;
        if (remaining > 0) object().addComponent<StartChain>().remaining = remaining - 1;
    }
};

// Each destruction asks for the next object's, due in the following round.
struct DestroyChain : rt::Component {
    rt::Ref<rt::Object> next;
    void onDestroy() override
    {
        ++gDestroys;
        if (next) rt::runtime().destroy(*next);
    }
};

enum class Chain { Starts, Destructions };

struct CascadeCase {
    const char* what;
    Chain chain;
    int links;
    bool longerThanTheLimit;
};

void PrintTo(const CascadeCase& c, std::ostream* out) { *out << c.what; }

class Cascades : public ::testing::TestWithParam<CascadeCase> {
protected:
    void SetUp() override
    {
        gStarts = 0;
        gDestroys = 0;
    }
    rt::Runtime runtime;
};

// A cascade longer than the round limit is cut off with a warning that names
// the limit (the rounds the first frame managed), and the rest follows on the
// next frames; a shorter one runs whole and says nothing.
TEST_P(Cascades, StopAtTheRoundLimitWithAWarningThatNamesIt)
{
    const CascadeCase& c = GetParam();
    rt::Object* first = nullptr;
    if (c.chain == Chain::Starts) {
        runtime.createObject("chain").addComponent<StartChain>().remaining = c.links - 1;
    } else {
        rt::Object* next = nullptr;
        for (int i = 0; i < c.links; ++i) {
            rt::Object& link = runtime.createObject("link");
            link.addComponent<DestroyChain>().next = next;
            next = first = &link;
        }
    }
    rt::LogCapture log;
    if (first) runtime.destroy(*first);
    runtime.step();

    const int firstFrameRounds = c.chain == Chain::Starts ? gStarts : gDestroys;
    const bool cut = firstFrameRounds < c.links;
    ASSERT_EQ(cut, c.longerThanTheLimit) << firstFrameRounds << " rounds in the first frame";
    EXPECT_EQ(log.contains(rt::LogLevel::Warning, "stopped after " + std::to_string(firstFrameRounds) + " rounds"), cut)
        << firstFrameRounds << " of " << c.links << " links in the first frame";
    EXPECT_EQ(log.lines().size(), cut ? 1u : 0u);

    for (int frame = 0; frame < 3; ++frame) runtime.step();
    EXPECT_EQ(c.chain == Chain::Starts ? gStarts : gDestroys, c.links) << "the rest follows on the next frames";
}

INSTANTIATE_TEST_SUITE_P(Cases, Cascades,
                         ::testing::Values(CascadeCase{"ShortStarts", Chain::Starts, 10, false},
                                           CascadeCase{"LongStarts", Chain::Starts, 100, true},
                                           CascadeCase{"ShortDestructions", Chain::Destructions, 10, false},
                                           CascadeCase{"LongDestructions", Chain::Destructions, 100, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
