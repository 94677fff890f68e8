// The world's reveal masks, on a 1920 x 1080 screen seen by a camera of
// orthographic size 5 (108 pixels a unit, the origin at the screen's centre):
// the mask that grows with taps (IncrementalMaskTouch), the two-part mask
// opened by a swipe (earthLayerOpenMask) and the slideshow (ExperimentsAnimImages).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "runtime/animation/animation_library.h"
#include "runtime/animation/animator.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/objects/layers.h"
#include "runtime/objects/object.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/ui_image.h"
#include "worlds/common/earth_layer_open_mask.h"
#include "worlds/common/experiments_anim_images.h"
#include "worlds/common/incremental_mask_touch.h"

namespace {

// The ids of the two layers are named in SetUp before an object is put on them. The tap mask and
// its rock share the first, the swiped mask and its moon the second.
constexpr int kWorldLayer = 8;
constexpr int kWorldMaskLayer = 9;
const rt::Vec2 kCentre{960, 540};

// Input reaches the components through the frame loop: the helpers below queue one event and step
// one frame, so events never share a frame and each call also moves the clock on by a frame. Tests
// that count frames have to count these calls too.
class RevealMasks : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        rt::layers::define(kWorldLayer, "World");
        rt::layers::define(kWorldMaskLayer, "WorldMask");
        rt::Object& eye = runtime().createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setLocalPosition({0, 0, -10});
        eye.addComponent<rt::Camera>().orthographicSize = 5;
    }

    // A touchable object of 2 x 2 units at `at` (world units) on `layer`.
    rt::Object& touchable(const std::string& name, rt::Vec3 at, int layer)
    {
        rt::Object& o = runtime().createObject(name);
        o.setLayer(layer);
        o.setLocalPosition(at);
        // Two units are 216 pixels a side, so touches on the centre points used below land well
        // inside the box.
        o.addComponent<rt::BoxCollider2D>().size = {2, 2};
        return o;
    }

    // These are frames with no new event, which is how the tests let time pass.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime().step();
    }
    void down(rt::Vec2 at, int finger = 0)
    {
        runtime().input().queue(rt::InputEvent::touchDown(finger, at));
        runtime().step();
    }
    void move(rt::Vec2 to)
    {
        runtime().input().queue(rt::InputEvent::touchMove(0, to));
        runtime().step();
    }
    void up(rt::Vec2 at, int finger = 0)
    {
        runtime().input().queue(rt::InputEvent::touchUp(finger, at));
        runtime().step();
    }
    // A tap costs two frames, one for the touch and one for the lift. Taps made in a row therefore
    // leave no untouched frame between them.
    void tap(rt::Vec2 at)
    {
        down(at);
        up(at);
    }
};

class GrowingMask : public RevealMasks {
protected:
    void SetUp() override
    {
        RevealMasks::SetUp();
        item = &touchable("Volcano", {0, 0, 0}, kWorldLayer);
        // The object stays inactive while it is put together, so that the mask is first enabled at
        // the end, with its fields already filled in. Switching it on earlier would enable it
        // without a mask object or scales.
        item->setActive(false);
        fill = &item->createChild("Lava");
        // Width and height differ from each other and from the initial scale of 0.2, so a test can
        // see that the height was overwritten and the width was not.
        fill->setLocalScale({0.7f, 0.5f, 1});
        child = &fill->createChild("Smoke");
        const auto grown = rt::animation::library().stateMachine("Animations/Earth/RainCloud");
        ownAnimator = &item->addComponent<rt::Animator>();
        // The three state machines stand for the three cases at completion: this one is disabled
        // on an active object, the one on Smoke is enabled, and the one on Sleeping sits on an
        // inactive object. They share one controller, so a difference in state comes from that
        // alone.
        ownAnimator->setEnabled(false);
        childAnimator = &child->addComponent<rt::Animator>();
        rt::Object& off = item->createChild("Sleeping");
        sleepingAnimator = &off.addComponent<rt::Animator>();
        for (rt::Animator* a : {ownAnimator, childAnimator, sleepingAnimator}) a->setController(grown);
        off.setActive(false);
        mask = &item->addComponent<IncrementalMaskTouch>();
        mask->incrementalMask = fill;
        mask->initialScale = 0.2f;
        mask->finalScale = 2.2f;
        item->setActive(true);
        // The rock gives touches something else to hit on the same layer. Its box spans 4 to 6
        // units and the item's -1 to 1, so they do not overlap; `rock` below is its centre in
        // pixels and has to move with it.
        touchable("Rock", {5, 0, 0}, kWorldLayer);
        runtime().step();
    }
    // Only the height follows the progress: 0.2 + (2.2 - 0.2) * progress, so a quarter shows as
    // 0.7.
    float shownScale() const { return fill->localScale().y; }

    rt::Object* item = nullptr;
    rt::Object* fill = nullptr;
    rt::Object* child = nullptr;
    rt::Animator* ownAnimator = nullptr;
    rt::Animator* childAnimator = nullptr;
    rt::Animator* sleepingAnimator = nullptr;
    IncrementalMaskTouch* mask = nullptr;
    const rt::Vec2 rock{960 + 5 * 108, 540};
};

TEST_F(GrowingMask, EnablingStartsEmptyAtTheInitialHeightKeepingTheWidth)
{
    EXPECT_FLOAT_EQ(shownScale(), 0.2f);
    EXPECT_FLOAT_EQ(fill->localScale().x, 0.7f);
    EXPECT_EQ(mask->progress, 0);
    EXPECT_FALSE(mask->completed);
}

// Quick taps: the first jumps to 0.25 and each next adds 0.1; the ninth, made
// at 0.95, fills the mask and plays "click" on every active state machine.
TEST_F(GrowingMask, QuickTapsFillItOnTheNinthAndPlayItsAnimations)
{
    const float expected[] = {0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f};
    for (int i = 0; i < 8; ++i) {
        tap(kCentre);
        EXPECT_NEAR(mask->progress, expected[i], 1e-5) << "tap " << i + 1;
        EXPECT_NEAR(shownScale(), 0.2f + 2.0f * expected[i], 1e-5) << "tap " << i + 1;
        EXPECT_FALSE(mask->completed) << "tap " << i + 1;
    }
    // The trigger must still be unset after eight taps; otherwise the states checked below could
    // come from an earlier tap.
    EXPECT_FALSE(childAnimator->isTriggerSet("click"));
    tap(kCentre);
    EXPECT_TRUE(mask->completed);
    EXPECT_TRUE(ownAnimator->enabled()) << "its own state machine is switched on";
    EXPECT_EQ(ownAnimator->currentState().name, "Raining");
    EXPECT_EQ(childAnimator->currentState().name, "Raining");
    EXPECT_NE(sleepingAnimator->currentState().name, "Raining") << "an inactive part is left alone";
    EXPECT_TRUE(log.contains("YOU are touching me!!"));
    EXPECT_TRUE(log.contains("touching Ending"));

    // Completed, it rests: no more taps, no decay, until enabled again.
    const float full = mask->progress;
    tap(kCentre);
    // Sixty untouched frames would take seven steps off a mask that still decayed, so an equal
    // value shows that it rests.
    frames(60);
    EXPECT_EQ(mask->progress, full);
    mask->setEnabled(false);
    mask->setEnabled(true);
    EXPECT_FALSE(mask->completed);
    EXPECT_EQ(mask->progress, 0);
    EXPECT_FLOAT_EQ(shownScale(), 0.2f);
    tap(kCentre);
    EXPECT_NEAR(mask->progress, 0.25f, 1e-6) << "enabled again, it takes taps again";
}

// The limit of 0.9 is itself included. From 0.89 a tap adds the usual 0.1 and stops at 0.99, which
// does not count as full.
TEST_F(GrowingMask, ATapFromNineTenthsFillsIt)
{
    for (const float before : {0.9f, 0.89f}) {
        // Enabling again resets progress and completion. Without it the second round would start
        // from a completed mask, which takes no taps.
        mask->setEnabled(false);
        mask->setEnabled(true);
        mask->progress = before;
        tap(kCentre);
        EXPECT_EQ(mask->completed, before >= 0.9f) << "from " << before;
    }
}

// Where the touch begins decides, not where it ends.
TEST_F(GrowingMask, ATapCountsWhenItBeginsOnTheItem)
{
    struct Case {
        const char* what;
        rt::Vec2 from, to;
        bool counts;
    };
    const Case cases[] = {
        {"on the item", kCentre, kCentre, true},
        {"begun on it, ended on the rock", kCentre, rock, true},
        {"begun on the rock, ended on it", rock, kCentre, false},
        {"on the rock", rock, rock, false},
    };
    for (const Case& c : cases) {
        // Each case starts again from 0, so any progress above 0 can only come from its own touch.
        mask->setEnabled(false);
        mask->setEnabled(true);
        down(c.from);
        move(c.to);
        up(c.to);
        EXPECT_EQ(mask->progress > 0, c.counts) << c.what;
    }
}

// The first finger goes down and up on the item, which alone would be a tap worth 0.25. Neither
// lift counts, though the second comes when just one finger is left.
TEST_F(GrowingMask, ASecondFingerEndsTheTap)
{
    down(kCentre);
    down(rock, 1);
    up(kCentre);
    up(rock, 1);
    EXPECT_EQ(mask->progress, 0);
}

// Without touches the progress falls 0.05 a step, a step every 8 frames at
// 60 a second (the 7 frames before it add up past 0.1 s), to 0 and not below.
TEST_F(GrowingMask, UntouchedItShrinksBackInStepsToNothing)
{
    tap(kCentre);
    ASSERT_NEAR(mask->progress, 0.25f, 1e-6);
    // Six frames make just 0.1 s and the seventh about 0.117 s; the eighth then takes the step.
    // The count starts after the tap's own two frames.
    frames(7);
    EXPECT_NEAR(mask->progress, 0.25f, 1e-6);
    frames(1);
    EXPECT_NEAR(mask->progress, 0.20f, 1e-6);
    EXPECT_NEAR(shownScale(), 0.2f + 2.0f * 0.2f, 1e-5);
    frames(7);
    EXPECT_NEAR(mask->progress, 0.20f, 1e-6) << "the frame of a step adds no time";
    frames(1);
    EXPECT_NEAR(mask->progress, 0.15f, 1e-6);
    frames(3 * 8);
    EXPECT_NEAR(mask->progress, 0, 1e-6) << "five steps from a quarter";
    // Repeated subtraction may leave a tiny rest above 0, so the check before this one allows a
    // margin. The extra second gives time for one more step to remove that rest, after which the
    // value is exactly 0.
    frames(60);
    EXPECT_EQ(mask->progress, 0) << "and not below";
    EXPECT_FLOAT_EQ(shownScale(), 0.2f);
    const int steps = log.count("Decrementing");
    EXPECT_TRUE(steps == 5 || steps == 6) << steps << " steps: five, and one more for what rounding left";
    tap(kCentre);
    EXPECT_NEAR(mask->progress, 0.25f, 1e-6) << "from nothing, a tap is a first step again";
}

TEST_F(GrowingMask, AnAnimationCanDriveTheProgressAndTouchesCanBeSwitchedOff)
{
    // Progress is written from outside, and the next frame turns it into a height: 0.2 + 2 * 0.5 =
    // 1.2. The field is thus the source and the scale follows it.
    mask->progress = 0.5f;
    runtime().step();
    EXPECT_NEAR(shownScale(), 1.2f, 1e-5);
    mask->DisableView();
    EXPECT_TRUE(log.contains("Diabling view touches Volcano"));
    tap(kCentre);
    // Half a second would be three steps down, to 0.35, if the decay still ran.
    frames(30);
    EXPECT_EQ(mask->progress, 0.5f) << "off, it neither takes taps nor shrinks";
    mask->EnableView();
    EXPECT_TRUE(log.contains("Enabling view touches Volcano"));
    // Unlike enabling the component again, EnableView keeps the progress: the tap adds 0.1 to the
    // 0.5 instead of starting over at 0.25.
    tap(kCentre);
    EXPECT_NEAR(mask->progress, 0.6f, 1e-5);
}

TEST_F(GrowingMask, WithoutItsMaskObjectItSaysSoAndStillCounts)
{
    // The missing object is reported on enabling, so the field is emptied while the component is
    // off.
    mask->setEnabled(false);
    mask->incrementalMask = nullptr;
    mask->setEnabled(true);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "IncrementalMaskTouch on Volcano has no incrementalMask"));
    tap(kCentre);
    EXPECT_NEAR(mask->progress, 0.25f, 1e-6);
}

// The mask keeps its default scales here: the left part goes from 9 to 0 and the right from 0 to
// 3. The numbers expected in the tests below rest on these defaults.
class LayersMask : public RevealMasks {
protected:
    void SetUp() override
    {
        RevealMasks::SetUp();
        rt::Object& earth = runtime().createObject("EarthLayers");
        earth.setActive(false);
        earth.setLayer(kWorldMaskLayer);
        earth.addComponent<rt::BoxCollider2D>().size = {6, 6};
        // Looping over the addresses of the members lets one body create and store all five parts.
        // The height of 0.5 is there to show later that opening changes the width alone.
        for (rt::Object** part : {&leftSprite, &leftMask, &rightSprite, &rightMask, &arrow}) {
            *part = &earth.createChild("part");
            (*part)->setLocalScale({1, 0.5f, 1});
        }
        // The mask's box ends 3 units from the centre and this one begins at 6, so a swipe can
        // start on the right layer and still miss the mask.
        touchable("Moon", {7, 0, 0}, kWorldMaskLayer);
        touchable("Sun", {0, 0, 0}, kWorldLayer).setLocalPosition({-6.5f, 0, 0});  // on another layer
        mask = &earth.addComponent<earthLayerOpenMask>();
        mask->leftSprite = leftSprite;
        mask->leftMask = leftMask;
        mask->rightSprite = rightSprite;
        mask->rightMask = rightMask;
        mask->arrow = arrow;
        earth.setActive(true);
        runtime().step();
    }
    // One finger from the screen point `from`, moved by `dx` pixels in `moves` steps.
    void swipe(rt::Vec2 from, float dx, int moves = 4)
    {
        // The movement is split into equal parts: 192 pixels in 4 moves passes 48, 96, 144 and
        // 192. The lift is at the last point and adds no distance.
        down(from);
        for (int i = 1; i <= moves; ++i) move({from.x + dx * float(i) / float(moves), from.y});
        up({from.x + dx, from.y});
    }

    rt::Object *leftSprite = nullptr, *leftMask = nullptr, *rightSprite = nullptr, *rightMask = nullptr;
    rt::Object* arrow = nullptr;
    earthLayerOpenMask* mask = nullptr;
};

TEST_F(LayersMask, TheLeftPartOpensFirstThenTheRightInProportionToTheirSpans)
{
    // Each share is a part's span over the sum of both: 9 / (9 + 3) = 0.75 and 3 / 12 = 0.25.
    EXPECT_FLOAT_EQ(mask->percentLeft(), 0.75f);
    EXPECT_FLOAT_EQ(mask->percentRight(), 0.25f);
    struct Case {
        float progress, left, right;
    };
    // At 0.375 the left part is half through its 0.75, so 9 has become 4.5. At 0.875 the right
    // part is half through its 0.25, so it shows 1.5. At exactly 0.75 both are 0, and 1.5 shows
    // the same as 1.
    for (const Case c : {Case{0, 9, 0}, Case{0.375f, 4.5f, 0}, Case{0.75f, 0, 0}, Case{0.875f, 0, 1.5f}, Case{1, 0, 3},
                         Case{1.5f, 0, 3}}) {
        mask->showProgress(c.progress);
        EXPECT_NEAR(leftMask->localScale().x, c.left, 1e-5) << "at " << c.progress;
        EXPECT_NEAR(rightMask->localScale().x, c.right, 1e-5) << "at " << c.progress;
        EXPECT_FLOAT_EQ(leftMask->localScale().y, 0.5f) << "the height stays";
    }
}

TEST_F(LayersMask, ItStaysHiddenUntilTheFirstSwipeMovesIt)
{
    for (rt::Object* part : {leftSprite, leftMask, rightSprite, rightMask}) EXPECT_FALSE(part->activeSelf());
    EXPECT_TRUE(arrow->activeSelf());
    down(kCentre);
    EXPECT_FALSE(leftSprite->activeSelf()) << "a touch alone shows nothing";
    move(kCentre + rt::Vec2{96, 0});
    for (rt::Object* part : {leftSprite, leftMask, rightSprite, rightMask}) EXPECT_TRUE(part->activeSelf());
    EXPECT_FALSE(arrow->activeSelf()) << "the hint goes at the first swipe";
    up(kCentre + rt::Vec2{96, 0});
}

// Progress is the swiped share of the screen's width: right opens, left
// closes, from 0 to 1 and no further; only a swipe begun on the mask counts.
TEST_F(LayersMask, ASwipeOpensAndClosesByTheShareOfTheScreenSwiped)
{
    swipe(kCentre, 192);
    EXPECT_NEAR(mask->progress, 0.1f, 1e-5);
    // A tenth of the whole is 0.1 / 0.75 of the left part's share, so its scale drops by 1.2 to
    // 7.8.
    EXPECT_NEAR(leftMask->localScale().x, 9 - 9 * (0.1f / 0.75f), 1e-4);
    // Progress carries over from one swipe to the next: 96 pixels back take 0.05 from the 0.1
    // already there.
    swipe(kCentre, -96);
    EXPECT_NEAR(mask->progress, 0.05f, 1e-5) << "swiping left closes";
    swipe(kCentre, -960);
    EXPECT_EQ(mask->progress, 0) << "and stops closed";
    // The start lies 200 pixels left of the centre, still on the mask, which reaches 324 pixels to
    // each side. The finger then travels two screen widths, far more than full opening needs, so
    // the limit at 1 is what stops it.
    swipe({960 - 200, 540}, 2 * 1920.0f, 20);
    EXPECT_EQ(mask->progress, 1) << "and stops open";
    EXPECT_NEAR(rightMask->localScale().x, 3, 1e-5);

    const float open = mask->progress;
    // If this swipe or the next counted, half a screen to the left would bring the progress down
    // to 0.5.
    swipe({960 + 7 * 108, 540}, -960);
    EXPECT_EQ(mask->progress, open) << "a swipe begun on another object of the layer";
    swipe({960 - 6.5f * 108, 540}, -960);
    EXPECT_EQ(mask->progress, open) << "a swipe begun on another layer";
    EXPECT_TRUE(log.contains("I'm in drag to containers Touch BEgan"));
}

TEST_F(LayersMask, ASecondFingerStopsTheSwipe)
{
    down(kCentre);
    move(kCentre + rt::Vec2{96, 0});
    down({100, 100}, 1);
    runtime().input().queue(rt::InputEvent::touchMove(0, kCentre + rt::Vec2{960, 0}));
    runtime().step();
    up({100, 100}, 1);
    // The first finger is alone again and never left the screen, yet its movement no longer
    // counts: lifting the second finger does not resume the swipe.
    move(kCentre + rt::Vec2{1200, 0});
    EXPECT_NEAR(mask->progress, 0.05f, 1e-5) << "only the movement before the second finger counts";
}

TEST_F(LayersMask, EnablingAgainHidesAndClosesItAndTouchesCanBeSwitchedOff)
{
    swipe(kCentre, 480);
    // Without some progress here, the zero checked after enabling would prove nothing.
    ASSERT_GT(mask->progress, 0);
    mask->setEnabled(false);
    mask->setEnabled(true);
    EXPECT_EQ(mask->progress, 0);
    EXPECT_FALSE(leftMask->activeSelf());
    mask->DisableView();
    EXPECT_TRUE(log.contains("Diabling view touches EarthLayers"));
    swipe(kCentre, 480);
    EXPECT_EQ(mask->progress, 0);
    mask->EnableView();
    EXPECT_TRUE(log.contains("Enabling view touches EarthLayers"));
    swipe(kCentre, 480);
    EXPECT_NEAR(mask->progress, 0.25f, 1e-5);
}

TEST_F(LayersMask, TwoSpansOfNothingAreSaidAndGiveNoNumberThatIsNot)
{
    // Equal start and end scales make both spans 0, so a share worked out as span over sum would
    // be 0 / 0, which is not a number and would spread into the scales.
    mask->initialLeftScale = mask->finalLeftScale = 2;
    mask->initialRightScale = mask->finalRightScale = 1;
    mask->setEnabled(false);
    mask->setEnabled(true);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "both masks have a span of 0"));
    swipe(kCentre, 480);
    EXPECT_TRUE(std::isfinite(leftMask->localScale().x));
    EXPECT_TRUE(std::isfinite(rightMask->localScale().x));
}

TEST_F(LayersMask, MissingPartsAreNamedAndTheOthersStillOpen)
{
    mask->setEnabled(false);
    mask->rightSprite = nullptr;
    mask->leftMask = nullptr;
    mask->setEnabled(true);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "earthLayerOpenMask on EarthLayers has no leftMask, rightSprite;"));
    swipe(kCentre, 960);
    EXPECT_NEAR(mask->progress, 0.5f, 1e-5);
    // Half open is still within the left part's three quarters, so 0 is the right part's proper
    // scale even though the left mask is missing.
    EXPECT_FLOAT_EQ(rightMask->localScale().x, 0) << "the parts it has still move";
    EXPECT_TRUE(leftSprite->activeSelf());
}

class Slideshow : public RevealMasks {
protected:
    // Builds a show with the first slide opaque and the others clear, active only once its list is
    // filled. It may be called again after the old show is destroyed; clearing `slides` first
    // drops the pointers to the old images.
    void make(int count)
    {
        rt::Object& show = runtime().createObject("Experiment");
        show.setActive(false);
        slides.clear();
        for (int i = 0; i < count; ++i) {
            auto& image = show.createChild("slide" + std::to_string(i)).addComponent<rt::UiImage>();
            image.color.a = i == 0 ? 1 : 0;
            slides.push_back(&image);
        }
        anim = &show.addComponent<ExperimentsAnimImages>();
        for (rt::UiImage* s : slides) anim->newImages.emplace_back(s);
        show.setActive(true);
    }
    // Rounding to hundredths lets the tests compare whole lists exactly, although a finished fade
    // may be off by a rounding error.
    std::vector<float> opacities() const
    {
        std::vector<float> out;
        for (const rt::UiImage* s : slides) out.push_back(std::round(s->color.a * 100) / 100);
        return out;
    }

    std::vector<rt::UiImage*> slides;
    ExperimentsAnimImages* anim = nullptr;
};

// The first change comes on the first frame past 3 s: with three slides it
// fades slide 0 out and slide 1 in over 1 s; each later one moves on by one,
// back to the first after the last.
TEST_F(Slideshow, ThreeSlidesCrossFadeInTurn)
{
    make(3);
    // At 60 frames a second this is 2.98 s, just short of the change; the 3 frames after it reach
    // 3.03 s.
    frames(179);
    EXPECT_EQ(opacities(), (std::vector<float>{1, 0, 0}));
    frames(3);
    EXPECT_EQ(anim->shownSlide(), 1);
    frames(60);
    EXPECT_EQ(opacities(), (std::vector<float>{0, 1, 0}));
    frames(100);
    EXPECT_EQ(anim->shownSlide(), 1) << "each slide stays 3 s";
    // This brings the total to 427 frames, about 7.1 s: past the second change at about 6 s and
    // its fade of 1 s.
    frames(25 + 60);
    EXPECT_EQ(opacities(), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(anim->shownSlide(), 2);
    frames(3 * 60 + 2);
    EXPECT_EQ(anim->shownSlide(), 0) << "then back to the first";
}

TEST_F(Slideshow, TwoSlidesTakeTurnsAndOneFadesOutAndInAtOnce)
{
    make(2);
    frames(182);
    EXPECT_EQ(anim->shownSlide(), 1) << "the second slide is shown too";
    frames(3 * 60);
    EXPECT_EQ(anim->shownSlide(), 0);
    runtime().destroy(anim->object());
    // The step lets the destroyed show go before the next is made, so the tweens counted below
    // belong to the new one alone.
    runtime().step();
    make(1);
    frames(182);
    EXPECT_EQ(anim->shownSlide(), 0);
    EXPECT_EQ(runtime().tweens().activeCount(), 2) << "both fades run on slide 0";
    // Seventy frames outlast the fade of 1 s but end well before the next change, 3 s after the
    // first, so no new fades are running when they are counted.
    frames(70);
    EXPECT_EQ(runtime().tweens().activeCount(), 0);
}

TEST_F(Slideshow, NoSlidesIsSaidAndNothingMoves)
{
    make(0);
    // More than 6 s pass, long enough for two changes if the show were running.
    frames(400);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "ExperimentsAnimImages on Experiment has no slides"));
    EXPECT_EQ(runtime().tweens().activeCount(), 0);
}

}  // namespace
