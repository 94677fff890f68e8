/*
 * Checks the timing and end states of the fade, slide and scale components by stepping the runtime
 * a counted number of frames. Most tests build an inactive object, set the component's fields,
 * activate it, and then read opacity, position or scale at moments worked out from the delay and
 * duration. Leaving is tested the same way, including whether the object is still active
 * afterwards. The fixture's seconds() assumes 60 frames a second, so a test that changes the frame
 * time has to count with steps().
 */
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "bootstrap/register_app_types.h"
#include "runtime/register_types.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/services/random.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"
#include "transitions/fade_in_fade_out.h"
#include "transitions/fade_in_text_mesh.h"
#include "transitions/fade_sprite.h"
#include "transitions/move_in_move_out.h"
#include "transitions/scale_in_fade_out.h"
#include "transitions/scale_in_move_out.h"
#include "transitions/scale_when_enabled.h"

namespace {

class Transitions : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i) runtime().step();
    }
    // Adding 0.5 rounds to the nearest frame. Without it a product such as 73.9999 would be cut to
    // 73 and the exact halfway checks would be a frame off.
    void seconds(double s) { steps(int(s * 60 + 0.5)); }

    // An object that is not yet active, so fields can be set before its
    // components are created and enabled.
    rt::Object& hidden(const std::string& name, rt::Object* parent = nullptr)
    {
        rt::Object& o = parent ? parent->createChild(name) : runtime().createObject(name);
        o.setActive(false);
        return o;
    }

    // The object must have a SpriteRenderer, since the result of getComponent is used without a
    // check.
    static float opacity(const rt::Object& o) { return o.getComponent<rt::SpriteRenderer>()->opacity(); }
};

// ---------------------------------------------------------------- FadeInFadeOut

TEST_F(Transitions, FadeInReachesChildrenAndGrandchildrenOnly)
{
    rt::Object& panel = hidden("Panel");
    panel.addComponent<rt::SpriteRenderer>();
    rt::Object& child = panel.createChild("Child");
    child.addComponent<rt::SpriteRenderer>();
    rt::Object& grandchild = child.createChild("Grandchild");
    // Starts at a quarter and must still end at 1: the fade runs to full opacity, not back to the
    // value set here.
    grandchild.addComponent<rt::SpriteRenderer>().setOpacity(0.25f);
    rt::Object& great = grandchild.createChild("Great");
    great.addComponent<rt::SpriteRenderer>().setOpacity(0.25f);
    rt::Object& asleep = panel.createChild("Asleep");
    asleep.addComponent<rt::SpriteRenderer>();
    // The sleeping child is left out of the check during the delay, but has to be opaque at the
    // end like the others.
    asleep.setActive(false);
    auto& fade = panel.addComponent<FadeInFadeOut>();
    fade.delay = 0.5f;

    panel.setActive(true);
    steps(1);
    for (const rt::Object* o : {&panel, &child, &grandchild})
        EXPECT_FLOAT_EQ(opacity(*o), 0) << o->name() << " is hidden during the delay";
    // One frame has already run, so this makes 75 in all: 30 for the delay and 45 of the fade's
    // 90.
    seconds(0.5 - 1.0 / 60 + 0.75);
    EXPECT_NEAR(opacity(panel), 0.5f, 1e-4f) << "linear: halfway through 1.5 s";
    seconds(0.75);
    for (const rt::Object* o : {&panel, &child, &grandchild, &asleep}) EXPECT_FLOAT_EQ(opacity(*o), 1) << o->name();
    EXPECT_FLOAT_EQ(opacity(great), 0.25f) << "three levels down is left alone";
}

TEST_F(Transitions, FadeOutKeepsTheObjectUnlessAskedAndFadeInBringsItBack)
{
    rt::Object& button = hidden("CreditsButton");
    button.addComponent<rt::SpriteRenderer>();
    auto& fade = button.addComponent<FadeInFadeOut>();
    button.setActive(true);
    seconds(1.5);

    // The first argument says whether to deactivate the object at the end, the second is the
    // duration of this call. The FadeIn below takes the component's own 1.5 s again.
    fade.FadeOut(false, 0.5f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(opacity(button), 0);
    EXPECT_TRUE(button.activeSelf());
    fade.FadeIn();
    seconds(1.5);
    EXPECT_FLOAT_EQ(opacity(button), 1);

    fade.Disable();
    seconds(1.5);
    EXPECT_FALSE(button.activeSelf()) << "Disable fades over the component's duration, then hides";
}

// How content calls them: both arguments of FadeOut in one text.
TEST_F(Transitions, FadeOutAndFadeInByNameAsContentWritesThem)
{
    rt::Object& button = hidden("CreditsButton");
    button.addComponent<rt::SpriteRenderer>();
    button.addComponent<FadeInFadeOut>();
    button.setActive(true);
    seconds(1.5);

    EXPECT_TRUE(button.sendMessage("FadeOut", std::string("false 0.5")));
    seconds(0.25);
    // 15 of 30 frames gives 0.5. Had the component's 1.5 s been used, the opacity would still be
    // about 0.83, well outside the tolerance.
    EXPECT_NEAR(opacity(button), 0.5f, 0.02f) << "over the 0.5 s of the call, not the component's 1.5 s";
    seconds(0.25);
    EXPECT_FLOAT_EQ(opacity(button), 0);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(button.sendMessage("FadeIn"));
    seconds(1.5);
    EXPECT_FLOAT_EQ(opacity(button), 1);
    // With true as the first word the same fade ends by deactivating the button.
    EXPECT_TRUE(button.sendMessage("FadeOut", std::string("true 0.5")));
    seconds(0.5);
    EXPECT_FALSE(button.activeSelf());

    rt::Object& moon = runtime().createObject("Moon");
    auto& sprite = moon.addComponent<rt::SpriteRenderer>();
    moon.addComponent<FadeSprite>();
    // Lets the sprite's opening fade, which lasts 5 s, finish before the messages are sent.
    seconds(6);
    // Here the words are duration and delay, unlike FadeInFadeOut, where the first is a flag.
    EXPECT_TRUE(moon.sendMessage("FadeOut", std::string("1 0")));
    // 66 frames for a fade of 60, which leaves room for the frame that starts it.
    seconds(1.1);
    EXPECT_FLOAT_EQ(sprite.opacity(), 0);
    EXPECT_TRUE(moon.sendMessage("FadeIn", std::string("1 0.5")));
    seconds(0.5);
    EXPECT_FLOAT_EQ(sprite.opacity(), 0) << "waits its delay";
    seconds(1.1);
    EXPECT_FLOAT_EQ(sprite.opacity(), 1);
}

TEST_F(Transitions, ShowingAgainCancelsAPendingHide)
{
    rt::Object& button = hidden("Button");
    button.addComponent<rt::SpriteRenderer>();
    auto& fade = button.addComponent<FadeInFadeOut>();
    button.setActive(true);
    seconds(1.5);
    fade.Disable();
    seconds(0.5);
    // The fade out is a third done here and would have hidden the button 1 s later. The 3 s that
    // follow go past that moment, so a hide that was still pending would show.
    fade.FadeIn();
    seconds(3);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FLOAT_EQ(opacity(button), 1);
}

// ---------------------------------------------------------------- slides

TEST_F(Transitions, MoveInMoveOutSlidesByItsRectangleAndWaitsItsDelayBothWays)
{
    rt::Object& card = hidden("Card");
    card.addComponent<rt::RectTransform>().setSizeDelta({200, 80});
    auto& move = card.addComponent<MoveInMoveOut>();
    // Coming in from right to left means the off position is one card width to the right: 0 + 200.
    move.transitionType = MoveInMoveOut::TransitionType::horitzontalRightToLeft;
    move.tweenType = rt::Ease::Linear;
    move.delay = 0.5f;
    move.duration = 1;

    card.setActive(true);
    steps(1);
    EXPECT_NEAR(card.position().x, 200, 1e-3) << "off to the right during the delay";
    // 59 frames after the first make 60: 30 of delay and 30 of the 60-frame slide, so the card is
    // halfway, at 100.
    seconds(0.5 - 1.0 / 60 + 0.5);
    EXPECT_NEAR(card.position().x, 100, 1e-3);
    seconds(0.5);
    EXPECT_NEAR(card.position().x, 0, 1e-3);

    move.disable();
    seconds(0.5);
    EXPECT_NEAR(card.position().x, 0, 1e-3) << "moveOut waits the delay";
    seconds(1);
    EXPECT_NEAR(card.position().x, 200, 1e-3);
    EXPECT_FALSE(card.activeSelf());
}

TEST_F(Transitions, OffPositionsOfEveryType)
{
    // The off position is the rest position plus one card size along the axis: type 1 is 10 + 200
    // = 210, type 4 is 20 - 80 = -60. Type 5, the diagonal, goes twice the card's size both ways:
    // 10 + 400 = 410 and 20 + 160 = 180. Type 0 ends at the origin.
    struct Case {
        int type;
        rt::Vec3 off;
    };
    // Rest at (10, 20, 0); the card is 200 x 80, its parent 400 x 300.
    const Case cases[] = {
        {0, {0, 0, 0}}, {1, {210, 20, 0}}, {2, {-190, 20, 0}}, {3, {10, 100, 0}}, {4, {10, -60, 0}}, {5, {410, 180, 0}},
    };
    for (const Case& c : cases) {
        rt::Object& frame = runtime().createObject("Frame");
        frame.addComponent<rt::RectTransform>().setSizeDelta({400, 300});
        rt::Object& card = hidden("Card", &frame);
        auto& rect = card.addComponent<rt::RectTransform>();
        rect.setSizeDelta({200, 80});
        rect.setAnchoredPosition({10, 20});
        auto& slide = card.addComponent<ScaleInMoveOut>();
        slide.transitionType = ScaleInMoveOut::TransitionType(c.type);
        // Without this, activating the card would start its way in, and moveOut would not begin
        // from rest.
        slide.transitionOnActive = false;
        card.setActive(true);
        slide.moveOut(false);
        seconds(2);
        EXPECT_NEAR(card.position().x, c.off.x, 1e-3) << "type " << c.type;
        EXPECT_NEAR(card.position().y, c.off.y, 1e-3) << "type " << c.type;
        runtime().destroy(frame);
    }
}

TEST_F(Transitions, DiagonalUsesTheNearestRectangleUpTheTree)
{
    rt::Object& frame = runtime().createObject("Frame");
    frame.addComponent<rt::RectTransform>().setSizeDelta({400, 300});
    rt::Object& star = hidden("Star", &frame);
    auto& slide = star.addComponent<ScaleInMoveOut>();
    slide.transitionType = ScaleInMoveOut::TransitionType::diagonalTopRightCorner;
    slide.transitionOnActive = false;
    star.setActive(true);
    slide.moveOut(false);
    seconds(2);
    // The star has no rectangle of its own, so the frame's 400 x 300 is used, doubled as for type
    // 5 above.
    EXPECT_EQ(star.position(), (rt::Vec3{800, 600, 0}));
}

TEST_F(Transitions, ScaleInMoveOutGrowsFromTheCentreAndLeavesWithoutWaiting)
{
    rt::Object& badge = hidden("Badge");
    badge.setLocalScale({2, 2, 1});
    auto& rect = badge.addComponent<rt::RectTransform>();
    rect.setSizeDelta({100, 100});
    rect.setAnchoredPosition({30, 40});
    auto& slide = badge.addComponent<ScaleInMoveOut>();
    slide.transitionType = ScaleInMoveOut::TransitionType::verticalUpToDown;
    slide.tweenType = rt::Ease::Linear;
    slide.delay = 1;

    badge.setActive(true);
    // Read before any step: activation itself puts the badge at the centre, while its rest
    // position (30, 40) is kept for the way out.
    EXPECT_EQ(badge.localPosition(), (rt::Vec3{0, 0, 0}));
    seconds(0.5);
    EXPECT_EQ(badge.localScale(), (rt::Vec3{0, 0, 0})) << "held at nothing during the delay";
    // Two seconds in all: 1 s of delay and half of the 2 s growth, so x is half of its full 2.
    seconds(1.5);
    EXPECT_NEAR(badge.localScale().x, 1, 1e-3);
    seconds(1);
    EXPECT_EQ(badge.localScale(), (rt::Vec3{2, 2, 1}));

    // The delay of 1 s still stands in the field, but the way out takes no notice of it.
    slide.disable();
    seconds(1);
    EXPECT_NEAR(badge.position().y, 90, 1e-3) << "from the rest (30, 40) halfway to (30, 140), no delay";
    seconds(1);
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(Transitions, EnabledAgainMidwayStillGrowsToFullSize)
{
    rt::Object& badge = hidden("Badge");
    badge.setLocalScale({2, 2, 1});
    auto& scale = badge.addComponent<ScaleInFadeOut>();
    scale.tweenType = rt::Ease::Linear;
    badge.setActive(true);
    seconds(1);
    // Switched off partway through its growth. The full size must remain the (2, 2, 1) set at the
    // start; taking the scale of this moment as the target would leave the badge too small.
    badge.setActive(false);
    badge.setActive(true);
    seconds(2);
    EXPECT_EQ(badge.localScale(), (rt::Vec3{2, 2, 1}));
}

TEST_F(Transitions, ScaleInFadeOutShowsItsImageOpaqueAndFadesOut)
{
    rt::Object& badge = hidden("Badge");
    badge.addComponent<rt::RectTransform>();
    auto& image = badge.addComponent<rt::UiImage>();
    // Starts fully transparent, so the check after activation shows that alpha is raised to 1 at
    // once while red, green and blue are kept.
    image.color = {0.2f, 0.4f, 0.6f, 0};
    auto& scale = badge.addComponent<ScaleInFadeOut>();
    badge.setActive(true);
    EXPECT_EQ(image.color, (rt::Color{0.2f, 0.4f, 0.6f, 1}));
    seconds(2);
    EXPECT_EQ(badge.localScale(), (rt::Vec3{1, 1, 1}));

    scale.FadeOut(true);
    seconds(1);
    EXPECT_NEAR(image.opacity(), 0.5f, 1e-4f) << "always linear";
    seconds(1);
    EXPECT_FLOAT_EQ(image.opacity(), 0);
    EXPECT_FALSE(badge.activeSelf());
}

// ---------------------------------------------------------------- ScaleWhenEnabled

TEST_F(Transitions, ScaleWhenEnabledTakesItsTimesFixedOrRandom)
{
    // `random` serves the expectation and is not handed to the component, which has to tell the
    // cases apart by the delay itself. With z at 0 the wait is x, here 1 s; with z at 2 it is
    // drawn between y and z, 0.5 to 2 s.
    struct Case {
        rt::Vec3 delay;
        bool random;
    };
    const Case cases[] = {{{1, 0.5f, 0}, false}, {{1, 0.5f, 2}, true}};
    for (const Case& c : cases) {
        // The shared generator and the local one below start from the same seed, so the first draw
        // of each is equal. This holds as long as the component's delay is the first thing drawn
        // from the shared one.
        rt::Random::shared().seed(7);
        const float expected = c.random ? rt::Random(7).range(0.5f, 2.0f) : 1.0f;
        rt::Object& cloud = hidden("Cloud");
        auto& grow = cloud.addComponent<ScaleWhenEnabled>();
        grow.delay = c.delay;
        grow.duration = {0.5f, 0, 0};
        cloud.setActive(true);
        // Taken after activation, as the wait is measured from there. It also bounds the loop
        // below to 3 s, more than the longest wait of 2 s, so a scale that never changes fails the
        // test instead of hanging it.
        const double start = runtime().clock().time;
        runtime().step();
        EXPECT_EQ(cloud.localScale(), (rt::Vec3{0, 0, 0})) << "the initial scale during the wait";
        while (cloud.localScale().x == 0 && runtime().clock().time < start + 3) runtime().step();
        // The scale is looked at once a frame, so the measured wait may be up to a frame off.
        EXPECT_NEAR(runtime().clock().time - start, expected, 1.0 / 60 + 1e-4) << "delay " << c.delay.z;
        seconds(0.5);
        EXPECT_EQ(cloud.localScale(), (rt::Vec3{1, 1, 1})) << "ease none: the end at once, done after 0.5 s";
        runtime().destroy(cloud);
    }
}

TEST_F(Transitions, ScaleWhenEnabledOnlyTheFirstTime)
{
    rt::Object& bird = hidden("Bird");
    auto& grow = bird.addComponent<ScaleWhenEnabled>();
    grow.onlyTheFirstTime = true;
    grow.finalScale = {3, 3, 1};
    bird.setActive(true);
    seconds(2);
    // A scale that the growth would not leave behind: if it ran a second time, the badge-sized 3
    // would replace this 1.
    bird.setLocalScale({1, 1, 1});
    bird.setActive(false);
    bird.setActive(true);
    seconds(2);
    EXPECT_EQ(bird.localScale(), (rt::Vec3{1, 1, 1}));
}

// ---------------------------------------------------------------- FadeSprite, FadeInTextMesh

TEST_F(Transitions, FadeSpriteWaitsThenFollowsTheSmoothStepAndHolds)
{
    rt::Object& moon = runtime().createObject("Moon");
    auto& sprite = moon.addComponent<rt::SpriteRenderer>();
    // Three different channel values, so a fade that overwrote the colour instead of only its
    // alpha would be noticed.
    sprite.color = {1, 0.5f, 0.25f, 1};
    auto& fade = moon.addComponent<FadeSprite>();
    seconds(6);
    EXPECT_FLOAT_EQ(sprite.opacity(), 1) << "held after the first 5 s of application time";

    // Duration 2 s, then delay 1 s.
    fade.FadeOut(2, 1);
    EXPECT_TRUE(log.contains("I'm in Fade Out in FadeSprite name:Moon"));
    steps(61);  // the frame that starts the wait, then the 1 s wait
    EXPECT_FLOAT_EQ(sprite.opacity(), 1);
    steps(30);
    // 30 of 120 frames is t = 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625, and 1 - 0.15625 =
    // 0.84375. A linear fade would be at 0.75.
    EXPECT_NEAR(sprite.opacity(), 0.84375f, 1e-4f) << "a quarter of the way: 1 - (3t² - 2t³)";
    steps(30);
    EXPECT_NEAR(sprite.opacity(), 0.5f, 1e-4f);
    seconds(2);
    EXPECT_FLOAT_EQ(sprite.opacity(), 0);
    EXPECT_EQ(sprite.color.r, 1);
    EXPECT_EQ(sprite.color.g, 0.5f) << "the colour is kept";
}

TEST_F(Transitions, FadeInTextMeshWaitsItsDelayThenTakesFiveSeconds)
{
    // Quarter-second frames make the 5 s fade 20 steps long and the 1 s delay 4.
    runtime().setFrameTime(0.25f);
    rt::Object& title = hidden("Title");
    auto& label = title.addComponent<rt::TextLabel>();
    auto& fade = title.addComponent<FadeInTextMesh>();
    fade.delay = 1;
    title.setActive(true);
    steps(4);
    EXPECT_FLOAT_EQ(label.opacity(), 0);
    // 10 steps are 2.5 s, half of the fade.
    steps(10);
    EXPECT_NEAR(label.opacity(), 0.5f, 1e-5f);
    steps(10);
    EXPECT_NEAR(label.opacity(), 1, 1e-5f);
    // The flag is checked a little after full opacity is reached, not on the same frame.
    steps(2);
    EXPECT_FALSE(fade.fading);

    title.setActive(false);
    title.setActive(true);
    EXPECT_FLOAT_EQ(label.opacity(), 0) << "each enable starts over";
    // Four steps of delay and two of fading, so the label is partly visible when it is stopped.
    steps(6);
    // Clearing the flag from outside stops the fade where it is; the 2 s that follow must not
    // change the opacity.
    fade.fading = false;
    const float stopped = label.opacity();
    steps(8);
    EXPECT_FLOAT_EQ(label.opacity(), stopped);
}

}  // namespace
