/*
 * Checks which object, if any, pressedObject finds for one frame of mouse and touch events. The
 * fixture sets three boxed objects before an offset camera, and a table lists the events of an
 * earlier frame and of the current one. Each case plays both frames through an Input of its own
 * and then asks once. Screen points are worked out from the objects through the camera, so the
 * table needs no pixel numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/physics2d/pressed_object.h"
#include "runtime/runtime.h"

namespace {

using rt::InputEvent;
using rt::InterfaceCover;
using rt::Vec2;

constexpr int kWorld = 8;
constexpr int kMenu = 9;
// Bit 8 alone: an object on layer 9 (bit 512) is outside the mask however well it is hit.
constexpr rt::LayerMask kWorldMask = 1u << kWorld;

// A camera away from the origin, so that a screen point taken as a world point
// misses everything; a world object under an interface strip on the left of
// the screen, one in the clear, one on another layer.
class PressedObject : public ::testing::Test {
protected:
    PressedObject()
    {
        rt::Object& eye = runtime.createObject("camera");
        // The camera looks at x = 10, so rock is in the middle of the view, with tree four units
        // to its left and cloud three to its right.
        eye.setPosition({10, 0, -10});
        camera = &eye.addComponent<rt::Camera>();
        rock = &box("rock", {10, 0});
        tree = &box("tree", {6, 0});
        cloud = &box("cloud", {13, 0}, kMenu);
        runtime.step();
    }

    rt::Object& box(std::string name, Vec2 at, int layer = kWorld)
    {
        rt::Object& o = runtime.createObject(std::move(name));
        o.setPosition({at.x, at.y, 0});
        o.setLayer(layer);
        o.addComponent<rt::BoxCollider2D>();
        return o;
    }

    Vec2 screenOf(const rt::Object& o) const
    {
        const rt::Vec3 s = camera->worldToScreen(o.position());
        return {s.x, s.y};
    }
    // The three objects stand in a row at y = 0, so a point 300 pixels up from rock is meant to
    // miss them all.
    Vec2 empty() const { return screenOf(*rock) + Vec2{0, 300}; }

    rt::Runtime runtime;
    rt::Camera* camera = nullptr;
    rt::Object* rock = nullptr;
    rt::Object* tree = nullptr;
    rt::Object* cloud = nullptr;
};

TEST_F(PressedObject, OnlyANewPressInTheClearFindsAnObjectOfTheMask)
{
    // Half way between tree and rock: points left of it count as interface, which covers tree and
    // leaves rock and cloud clear.
    const float interfaceEdge = (screenOf(*tree).x + screenOf(*rock).x) / 2;
    struct Case {
        const char* what;
        std::vector<InputEvent> before;  // the frame before
        std::vector<InputEvent> now;
        rt::Object* expected;
        // Last, with a default, so that a row names it just when the interface lets presses
        // through.
        InterfaceCover cover = InterfaceCover::Blocks;
    };
    const Case cases[] = {
        {"a click on an object", {}, {InputEvent::mouseDown(screenOf(*rock))}, rock},
        {"a touch that began on an object", {}, {InputEvent::touchDown(0, screenOf(*rock))}, rock},
        {"a click on empty ground", {}, {InputEvent::mouseDown(empty())}, nullptr},
        {"no press", {}, {}, nullptr},
        {"the mouse still held", {InputEvent::mouseDown(screenOf(*rock))}, {}, nullptr},
        {"a touch resting on an object", {InputEvent::touchDown(0, screenOf(*rock))}, {}, nullptr},
        {"a touch that moved onto an object",
         {InputEvent::touchDown(0, empty())},
         {InputEvent::touchMove(0, screenOf(*rock))},
         nullptr},
        {"a touch that ended on an object",
         {InputEvent::touchDown(0, screenOf(*rock))},
         {InputEvent::touchUp(0, screenOf(*rock))},
         nullptr},
        {"two fingers that began on an object",
         {},
         {InputEvent::touchDown(0, screenOf(*rock)), InputEvent::touchDown(1, screenOf(*rock))},
         nullptr},
        {"a click while two fingers are down",
         {InputEvent::touchDown(0, empty()), InputEvent::touchDown(1, empty())},
         {InputEvent::mouseDown(screenOf(*rock))},
         rock},
        {"a click and a touch together: the click counts",
         {},
         {InputEvent::touchDown(0, empty()), InputEvent::mouseDown(screenOf(*rock))},
         rock},
        {"a click on an object under the interface", {}, {InputEvent::mouseDown(screenOf(*tree))}, nullptr},
        {"a touch on an object under the interface", {}, {InputEvent::touchDown(0, screenOf(*tree))}, nullptr},
        {"a touch under the interface while the mouse rests in the clear",
         {InputEvent::mouseMove(screenOf(*rock))},
         {InputEvent::touchDown(0, screenOf(*tree))},
         nullptr},
        {"a touch in the clear while the mouse rests on the interface",
         {InputEvent::mouseMove(screenOf(*tree))},
         {InputEvent::touchDown(0, screenOf(*rock))},
         rock},
        {"a click under an interface that lets presses through",
         {},
         {InputEvent::mouseDown(screenOf(*tree))},
         tree,
         InterfaceCover::LetsThrough},
        {"a click on an object outside the mask", {}, {InputEvent::mouseDown(screenOf(*cloud))}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new clock and Input for each case, so that a button or finger left down in one case is
        // not still held in the next.
        rt::FrameClock clock;
        rt::Input input(clock);
        input.setPointerOverUiQuery([&](Vec2 p) { return p.x < interfaceEdge; });
        for (const auto* frame : {&c.before, &c.now}) {
            for (const InputEvent& e : *frame) input.queue(e);
            // Takes in the events queued so far as one frame. It runs for an empty list too, so
            // `now` is the second frame in every case, and a press in `before` is already old when
            // pressedObject asks.
            input.beginFrame();
        }
        EXPECT_EQ(rt::pressedObject(input, *camera, kWorldMask, c.cover), c.expected);
    }
}

}  // namespace
