/*
 * Seeds the shared random generator with 2000 values in turn, lets the parental gate draw a sum
 * each time and checks the text shown against the digits it expects.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "app_fixture.h"
#include "panels/parental_modal_panel_manager.h"
#include "runtime/services/random.h"
#include "runtime/ui/text_label.h"

namespace {

class ParentalGate : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::Object& panel = runtime().createObject("ParentalCanvas");
        gate = &panel.addComponent<ParentalModalPanelManager>();
        gate->code = &panel.createChild("Code").addComponent<rt::TextLabel>();
        gate->input = &panel.createChild("Input").addComponent<rt::TextLabel>();
    }
    ParentalModalPanelManager* gate = nullptr;
};

// Whatever the seed: a round 10-80 and a round 100-180, in either order, whose
// three-digit result ending in 0 is what the keypad expects. Across the seeds
// every addend and both orders come up.
TEST_F(ParentalGate, EverySeedGivesASumInRange)
{
    std::set<int> smalls, larges;
    int largerFirst = 0;
    constexpr int kSeeds = 2000;
    for (int seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        rt::Random::shared().seed(std::uint64_t(seed));
        gate->generateRandomSum();
        int first = -1, second = -1;
        const std::string shown = gate->code->text();
        // Reading the two numbers and then rebuilding the text from them catches anything sscanf
        // would let pass, such as leading zeros or a tail.
        ASSERT_EQ(std::sscanf(shown.c_str(), "%d + %d", &first, &second), 2) << shown;
        ASSERT_EQ(shown, std::to_string(first) + " + " + std::to_string(second)) << "no leading zeros or extra text";
        // The two ranges do not overlap, so min and max tell the addends apart whatever their
        // order.
        const int small = std::min(first, second), large = std::max(first, second);
        ASSERT_TRUE(small >= 10 && small <= 80 && small % 10 == 0) << shown;
        ASSERT_TRUE(large >= 100 && large <= 180 && large % 10 == 0) << shown;
        smalls.insert(small);
        larges.insert(large);
        largerFirst += first == large;
        const int result = small + large;
        ASSERT_TRUE(result >= 110 && result <= 260);
        // The digits are stored units first: 70 + 180 = 250 gives {0, 5, 2}.
        EXPECT_EQ(gate->numbers, (std::array<int, 3>{result % 10, result / 10 % 10, result / 100})) << shown;
        EXPECT_EQ(gate->input->text(), "");
    }
    EXPECT_EQ(smalls, (std::set<int>{10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(larges, (std::set<int>{100, 110, 120, 130, 140, 150, 160, 170, 180}));
    // An even draw gives about 1000; the bounds of 666 and 1333 only catch an order that leans
    // heavily one way.
    EXPECT_GT(largerFirst, kSeeds / 3);
    EXPECT_LT(largerFirst, kSeeds * 2 / 3);
}

}  // namespace
