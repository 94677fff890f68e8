/*
 * Plays the CommonAnimations helpers on one bare object in simulated time and reads its scale, z
 * angle or opacity around the moments where a step should end. Each test starts an animation and
 * then advances the runtime by exact amounts, so the running sum of the run() arguments is the
 * timeline being checked. Samples are taken just short of a step's end, because the next step or a
 * jump may change the value right after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app_fixture.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/ui_image.h"
#include "transitions/common_animations.h"

namespace {

class CommonAnimationsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        runtime().setFrameTime(0.001f);  // fine frames, so samples fall close to the steps' ends
        item = &runtime().createObject("item");
    }
    // The z angle in (-180, 180].
    float angle() const
    {
        float z = item->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    rt::Object* item = nullptr;
};

TEST_F(CommonAnimationsTest, APulseWaitsItsDelayBeforeEveryStep)
{
    item->setLocalScale({2, 2, 1});
    CommonAnimations::pulse(*item, 0.5f, 0.5f, 0.4f);  // 0.5 + 0.24, then 0.5 + 0.16
    runtime().run(0.5 + 0.24 - 0.002);                 // just before the first step ends
    // The factor applies to the object's own scale: 2 × 0.5 = 1.0, not 0.5.
    EXPECT_NEAR(item->localScale().x, 1.0f, 0.02f);
    // 0.738 + 0.662 = 1.4 s, the end of the second step.
    runtime().run(0.662);
    EXPECT_TRUE(rt::nearlyEqual(item->localScale(), {2, 2, 1}, 1e-3f));
    EXPECT_EQ(runtime().tweens().activeCount(), 0) << "the whole pulse takes 1.4 s";
}

TEST_F(CommonAnimationsTest, PressingAButtonShrinksItAndSpringsBack)
{
    CommonAnimations::pressButton(*item);
    runtime().run(0.24 - 0.002);
    EXPECT_NEAR(item->localScale().x, 0.8f, 0.01f);
    runtime().run(0.202);
    EXPECT_TRUE(rt::nearlyEqual(item->localScale(), {1, 1, 1}, 1e-3f));
}

TEST_F(CommonAnimationsTest, AWrongAnswerWobblesAndJumpsBackToRest)
{
    CommonAnimations::wrongRotationMovement(*item, 10, 0, 0);
    std::vector<float> seen;
    double elapsed = 0;
    for (double t : {0.125, 0.25, 0.125, 0.075, 0.15, 0.075}) {
        // Just before each step ends.
        runtime().run(elapsed + t - 0.002 - elapsed);
        elapsed += t - 0.002;
        // Rounding absorbs the 2 ms still to go; an angle such as -0.1 becomes -0, which compares
        // equal to 0.
        seen.push_back(std::round(angle()));
        runtime().run(0.002);
        elapsed += 0.002;
    }
    // 0 → 10 → −20, jump to −10 → 0, then 0 → 6 → −12, jump to −6 → 0.
    EXPECT_EQ(seen, (std::vector<float>{10, -20, 0, 6, -12, 0}));
    EXPECT_EQ(runtime().tweens().activeCount(), 0) << "0.8 s in all";
}

TEST_F(CommonAnimationsTest, GamesFadeOverTwoSeconds)
{
    struct Case {
        const char* name;
        void (*fade)(rt::Object&);
        float from, to;
    };
    rt::UiImage& image = item->addComponent<rt::UiImage>();
    for (Case c :
         {Case{"in", &CommonAnimations::gamesFadeIn, 0, 1}, Case{"out", &CommonAnimations::gamesFadeOut, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // An opacity that is neither end of a fade: reading c.from 2 ms later shows that the fade
        // sets its own start value.
        image.setOpacity(0.3f);
        c.fade(*item);
        runtime().run(0.002);
        EXPECT_NEAR(image.opacity(), c.from, 0.01f);
        runtime().run(0.998);
        EXPECT_NEAR(image.opacity(), (c.from + c.to) / 2, 0.01f) << "linear: half way after 1 s";
        runtime().run(1);
        EXPECT_FLOAT_EQ(image.opacity(), c.to);
        EXPECT_EQ(runtime().tweens().activeCount(), 0);
    }
}

}  // namespace
