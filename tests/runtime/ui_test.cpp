/*
 * Tests a user interface built from objects and components, mostly by running it: a test builds a
 * canvas with elements below it, queues input, steps the runtime a frame, then checks rectangles,
 * pointer hits, callbacks or the draw list. The fixture Ui owns the runtime and the pointer
 * helpers; DragAndDrop and Scrolling put a ready scene on top of it. UiDrawing makes its own small
 * screen with a headless renderer and reads pixels back. The fill tests need no runtime and work
 * on images alone. Expected positions are mostly screen pixels with y up, so they depend on the
 * canvas scale.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/png_file.h"
#include "runtime/rendering/renderer.h"
#include "runtime/runtime.h"
#include "runtime/scenefiles/scene_file.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/detail/fill_mask.h"
#include "runtime/ui/pointer_handlers.h"
#include "runtime/ui/pointer_hits.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/register_ui_types.h"
#include "runtime/ui/scroll_view.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_draw_list.h"
#include "runtime/ui/ui_drawing.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/vertical_layout_group.h"

namespace rt {
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads have to stand in the
// namespace of the types they print. Without them a failed comparison shows raw bytes.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "[" << r.min.x << ", " << r.min.y << " .. " << r.max.x << ", " << r.max.y << "]";
}
void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace rt

namespace {

using rt::InputEvent;
using rt::Rect;
using rt::Vec2;

// Placement of one test element, written with designated initializers. A test names what differs
// from the defaults, and the names have to follow the order of declaration here.
struct Layout {
    Vec2 anchorMin{0, 0};  // by default placed by its pivot from the parent's bottom-left corner
    Vec2 anchorMax{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    // Given to setSizeDelta, so it is a plain size where the two anchors coincide, and a
    // difference from the anchored span where they are apart. A width of -40 between anchors 0 and
    // 1 of a 1920-unit parent gives 1880.
    Vec2 size{100, 100};
};

// Creates a child with a RectTransform and returns the transform. Callers reach the new object
// through object(), to add components or to hang further elements below it.
rt::RectTransform& element(rt::Object& parent, std::string name, const Layout& l)
{
    rt::Object& o = parent.createChild(std::move(name));
    auto& r = o.addComponent<rt::RectTransform>();
    r.setAnchors(l.anchorMin, l.anchorMax);
    r.setPivot(l.pivot);
    r.setSizeDelta(l.size);
    r.setAnchoredPosition(l.position);
    return r;
}

// An element with a raycast-target image.
rt::Object& imageAt(rt::Object& parent, std::string name, Vec2 center, Vec2 size = {100, 100})
{
    // With both anchors at the parent's bottom-left corner and the pivot in the middle, center is
    // counted from that corner. Below a nested parent it is therefore not a screen position: (100,
    // 100) in a panel whose corner is at (300, 300) lies at (400, 400).
    rt::Object& o = element(parent, std::move(name), {.position = center, .size = size}).object();
    o.addComponent<rt::UiImage>();
    return o;
}

// GoogleTest makes a new fixture object for each test, so a test starts with its own runtime and
// no objects left by another.
class Ui : public ::testing::Test {
protected:
    void SetUp() override { rt::registerUiTypes(); }

    // At 1920 x 1080 a default canvas has scale 1: world positions are screen pixels.
    rt::Canvas& makeCanvas(std::string name = "Canvas", int sortingOrder = 0)
    {
        // The canvas gets its RectTransform first, then the Canvas component. Callers usually take
        // object() of the result as the root for their elements. A canvas with a higher
        // sortingOrder lies in front of one with a lower.
        rt::Object& o = runtime.createObject(std::move(name));
        o.addComponent<rt::RectTransform>();
        auto& canvas = o.addComponent<rt::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // Queues the event and runs one frame. A queued event has no effect in these tests until a
    // step takes it in, so each of the helpers press, moveTo and release stands for one whole
    // frame.
    void press(Vec2 at)
    {
        runtime.input().queue(InputEvent::mouseDown(at));
        runtime.step();
    }
    void moveTo(Vec2 at)
    {
        runtime.input().queue(InputEvent::mouseMove(at));
        runtime.step();
    }
    void release(Vec2 at)
    {
        runtime.input().queue(InputEvent::mouseUp(at));
        runtime.step();
    }
    // Takes two frames, the press in the first and the release in the second. Tests that count
    // updates or recorded presses rely on this.
    void click(Vec2 at)
    {
        press(at);
        release(at);
    }

    rt::Runtime runtime;
};

// ---------------------------------------------------------------- layout

TEST_F(Ui, ElementsFollowTheirAnchorsAtEachScreenSize)
{
    rt::Canvas& canvas = makeCanvas();  // 1920 x 1080 reference, matching the height
    rt::Object& root = canvas.object();
    // Hangs from the top-right corner by its own top-right corner. On 1920 x 1080 its maximum is
    // (1920 - 20, 1080 - 10) = (1900, 1070), and its size of 200 x 100 puts the minimum at (1700,
    // 970).
    rt::RectTransform& corner = element(
        root, "corner",
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, -10}, .size = {200, 100}});
    // Stretched along the bottom edge: the width is 1920 - 40 = 1880 around the middle, so it runs
    // from 20 to 1900. The pivot at its lower edge puts that edge at y 20.
    rt::RectTransform& bar =
        element(root, "bar",
                {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 20}, .size = {-40, 60}});
    // Anchored to the four sides of corner, not of the canvas, so its rectangle follows corner's.
    // The size of -20 takes 10 units off each side.
    rt::RectTransform& inset =
        element(corner.object(), "inset", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}});

    struct Case {
        int width, height;
        float scale;
        Rect corner, bar, inset;
    };
    // Rectangles are in screen pixels while the layout above is in canvas units. At scale 0.5 the
    // corner's maximum of (1900, 1070) units becomes (950, 535) pixels.
    const Case cases[] = {
        {1920, 1080, 1, {{1700, 970}, {1900, 1070}}, {{20, 20}, {1900, 80}}, {{1710, 980}, {1890, 1060}}},
        // Wider: the canvas grows to 2340 units, the height decides the scale.
        {2340, 1080, 1, {{2120, 970}, {2320, 1070}}, {{20, 20}, {2320, 80}}, {{2130, 980}, {2310, 1060}}},
        // Half the size: the same canvas of 1920 x 1080 units at half a pixel each.
        {960, 540, 0.5f, {{850, 485}, {950, 535}}, {{10, 10}, {950, 40}}, {{855, 490}, {945, 530}}},
    };
    // The same elements are carried from one screen size to the next, so each case also shows that
    // nothing is left over from the size before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        runtime.setScreenSize(c.width, c.height);
        runtime.step();
        EXPECT_EQ(canvas.scale(), c.scale);
        EXPECT_EQ(corner.screenRect(), c.corner);
        EXPECT_EQ(bar.screenRect(), c.bar);
        EXPECT_EQ(inset.screenRect(), c.inset);
        EXPECT_EQ(corner.anchoredPosition(), (Vec2{-20, -10})) << "a new screen keeps the anchored position";
    }
}

// In ScaleWithScreenSize mode matchWidthOrHeight blends two ratios, screen width over reference
// width at 0 and screen height over reference height at 1. In ConstantPixelSize mode the scale is
// the canvas's scaleFactor.
TEST_F(Ui, CanvasScaleFollowsTheChosenSide)
{
    struct Case {
        rt::CanvasScaleMode mode;
        float match;
        int width, height;
        float scale;
    };
    // The reference is 1920 x 1080. On 960 x 1080 the width gives 0.5 and the height 1. On 3840 x
    // 1080 the ratios are 2 and 1, and halfway between them is the square root of 2 * 1, not their
    // mean of 1.5.
    const Case cases[] = {
        {rt::CanvasScaleMode::ScaleWithScreenSize, 0, 960, 1080, 0.5f},
        {rt::CanvasScaleMode::ScaleWithScreenSize, 1, 960, 1080, 1},
        {rt::CanvasScaleMode::ScaleWithScreenSize, 0.5f, 3840, 1080, 1.41421356f},  // between 2 and 1, geometrically
        {rt::CanvasScaleMode::ScaleWithScreenSize, 1, 2560, 1440, 4.0f / 3.0f},
        {rt::CanvasScaleMode::ConstantPixelSize, 1, 960, 1080, 2},
    };
    rt::Canvas& canvas = makeCanvas();
    // Set for the whole run, though just the last case expects it. In the cases before, a scale of
    // 2 would show that the factor leaked into the screen-size mode.
    canvas.scaleFactor = 2;
    for (const Case& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        runtime.setScreenSize(c.width, c.height);
        runtime.step();
        EXPECT_FLOAT_EQ(canvas.scale(), c.scale) << c.width << " x " << c.height << " matching " << c.match;
        const Rect screen = canvas.object().getComponent<rt::RectTransform>()->screenRect();
        // Compared with a tolerance because the size in units is the screen divided by the scale
        // and is multiplied back, which rounds for scales such as 1.414 or 4/3.
        EXPECT_NEAR(screen.width(), float(c.width), 1e-3f) << "the canvas covers the screen";
        EXPECT_NEAR(screen.height(), float(c.height), 1e-3f);
    }
}

// Moves made through the transform (tweens, setPosition, re-parenting) become
// the anchored position, so a later change of the screen does not undo them.
TEST_F(Ui, MovedElementsKeepTheirPlaceAcrossScreenChanges)
{
    rt::Object& root = makeCanvas().object();
    rt::RectTransform& corner = element(
        root, "corner",
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, -10}, .size = {200, 100}});
    rt::RectTransform& panel = element(root, "panel", {.position = {400, 300}, .size = {400, 400}});

    // At scale 1 a world unit is a canvas unit, so the move by -30 takes the anchored x from -20
    // to -50. No frame is run in between: the anchored position has to be right at once.
    corner.object().setPosition(corner.object().position() + rt::Vec3{-30, 0, 0});
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-50, -10}));

    // Keeping the world position under a new parent; keeping the local placement under another.
    rt::RectTransform& kept = element(root, "kept", {.position = {500, 350}, .size = {20, 20}});
    // Keeping the world position means the anchored position is worked out again for the new
    // parent. The panel reaches from (200, 100) to (600, 500), so (500, 350) on screen becomes
    // (300, 250) in it.
    kept.object().setParent(&panel.object(), rt::KeepWorld::Yes);
    rt::RectTransform& local = element(root, "local", {.position = {30, 40}, .size = {20, 20}});
    // Here the anchored numbers stay and the element moves on screen instead: (30, 40) from the
    // panel's corner at (200, 100) is (230, 140).
    local.object().setParent(&panel.object(), rt::KeepWorld::No);

    runtime.setScreenSize(2340, 1080);
    runtime.step();
    // The canvas is now 2340 units wide, and the moved corner keeps its 50 units from the right
    // edge: 2340 - 50 = 2290. Had the move not reached the anchored position, this would be 2320.
    EXPECT_EQ(corner.screenRect(), (Rect{{2090, 970}, {2290, 1070}}));
    EXPECT_EQ(kept.screenRect().center(), (Vec2{500, 350})) << "panel's anchors are at the left; nothing moves";
    EXPECT_EQ(kept.anchoredPosition(), (Vec2{300, 250})) << "from the panel's bottom-left corner at (200, 100)";
    EXPECT_EQ(local.anchoredPosition(), (Vec2{30, 40}));
    EXPECT_EQ(local.screenRect().center(), (Vec2{230, 140}));
}

TEST_F(Ui, VerticalLayoutGroupStacksRowsAndFitsItsHeight)
{
    rt::Object& root = makeCanvas().object();
    // The height starts at 0 and is left to the group. The top-left pivot fixes the upper edge at
    // 1080 - 100 = 980, so the list grows downwards from there.
    rt::RectTransform& list =
        element(root, "list",
                {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {100, -100}, .size = {300, 0}});
    auto& group = list.object().addComponent<rt::VerticalLayoutGroup>();
    group.spacing = 10;
    group.paddingTop = 5;
    group.paddingBottom = 15;
    group.fitHeight = true;
    // The y of 999 is there to be overridden: the group sets the vertical place of a row and
    // leaves its x alone.
    rt::RectTransform& first = element(list.object(), "first", {.position = {150, 999}, .size = {100, 50}});
    rt::RectTransform& hidden = element(list.object(), "hidden", {.size = {300, 500}});
    // An inactive row takes neither height nor spacing. If it counted, the list would be 500 + 10
    // units taller and the second row as much lower.
    hidden.object().setActive(false);
    // Its anchors and pivot differ from the first row's on purpose: the group has to place a row
    // by its upper edge whatever its pivot is. The horizontal stretch gives it the full 300 units
    // of the list.
    rt::RectTransform& second = element(
        list.object(), "second", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 0}, .size = {0, 80}});

    runtime.step();
    EXPECT_EQ(list.size(), (Vec2{300, 5 + 50 + 10 + 80 + 15}));
    // From the list's top at 980 the padding of 5 leads to 975, and the height of 50 to 925. After
    // the spacing of 10 the second row starts at 915 and ends at 835.
    EXPECT_EQ(first.screenRect(), (Rect{{200, 925}, {300, 975}})) << "keeps its horizontal placement";
    EXPECT_EQ(second.screenRect(), (Rect{{100, 835}, {400, 915}}));
}

// ---------------------------------------------------------------- pointer hits

// Stands for a world controller: it takes a press for the world unless the
// pointer is over the interface.
struct WorldTouches : rt::Component {
    // One entry for each press seen, true where the pointer was over the interface. The test
    // clears it between cases, while worldHits goes on counting over the whole test.
    std::vector<bool> overUi;
    int worldHits = 0;
    // Looks at presses that begin in this frame, so moves and releases leave no entry. The pointer
    // asked about has to be the one that went down: the mouse has an id of its own and a touch
    // goes by its finger id.
    void onUpdate() override
    {
        rt::Input& input = rt::runtime().input();
        const bool mouse = input.mouseButtonDown();
        // The count is checked before touch(0) is read, so an empty list of touches is not
        // indexed. It also means that a finger still down from an earlier touch would keep a new
        // one from being seen.
        const bool touch = input.touchCount() == 1 && input.touch(0).phase == rt::TouchPhase::Began;
        if (!mouse && !touch) return;
        const bool over = input.isPointerOverUi(mouse ? rt::Input::kMouse : input.touch(0).fingerId);
        overUi.push_back(over);
        if (!over) ++worldHits;
    }
};

TEST_F(Ui, PointerOverAnImageKeepsThePressFromTheWorld)
{
    rt::Object& root = makeCanvas().object();
    imageAt(root, "target", {300, 300});
    // Drawn like the others but passed over by pointer hits.
    imageAt(root, "decoration", {600, 300}).getComponent<rt::UiImage>()->raycastTarget = false;
    rt::Object& caption = element(root, "caption", {.position = {900, 300}}).object();
    caption.addComponent<rt::TextLabel>().setText("Hello");
    rt::Object& ghost = imageAt(root, "ghost", {1200, 300});
    // The image itself is still a raycast target here. It is the group on the same object that
    // lets pointers through.
    ghost.addComponent<rt::CanvasGroup>().blocksRaycasts = false;
    auto& world = runtime.createObject("world").addComponent<WorldTouches>();
    runtime.step();

    struct Case {
        const char* what;
        Vec2 at;
        bool overUi;
    };
    // The image around (300, 300) covers 250 to 350. The lower bound belongs to it and the upper
    // does not: x 250 is a hit and x 350 is not, so two images side by side do not share an edge.
    const Case cases[] = {
        {"a raycast image", {300, 300}, true},
        {"the edge of its rectangle", {250, 349}, true},
        {"just outside it", {350, 300}, false},
        {"an image pointer hits do not see", {600, 300}, false},
        {"a text label", {900, 300}, false},
        {"an image below a group that lets pointers through", {1200, 300}, false},
        {"empty screen", {1700, 900}, false},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checks the hit test directly first, then the same point through real input, as a
        // component would meet it.
        EXPECT_EQ(rt::ui::raycast(c.at) != nullptr, c.overUi);
        world.overUi.clear();
        click(c.at);
        // Each touch gets a new finger id. The lift further down uses the same id and must come
        // before the next case, because WorldTouches takes a touch only while it is alone.
        runtime.input().queue(InputEvent::touchDown(++finger, c.at));
        runtime.step();
        runtime.input().queue(InputEvent::touchUp(finger, c.at));
        runtime.step();
        EXPECT_EQ(world.overUi, (std::vector<bool>{c.overUi, c.overUi})) << "mouse, then touch";
    }
    // Five of the seven cases are not over the interface, and each is pressed once by mouse and
    // once by touch.
    EXPECT_EQ(world.worldHits, 2 * 5);
}

TEST_F(Ui, FrontMostElementIsHit)
{
    rt::Object& back = makeCanvas("back", 0).object();
    rt::Object& front = makeCanvas("front", 1).object();
    // Covers 300 to 700 on both axes. The sibling starts at x 600, so the two overlap at (650,
    // 500), and inner ends at 450, so (400, 500) still belongs to the panel alone.
    rt::Object& panel = imageAt(back, "panel", {500, 500}, {400, 400});
    rt::Object& inner = imageAt(panel, "inner", {100, 100});  // from the panel's corner: (400, 400) on screen
    rt::Object& sibling = imageAt(back, "sibling", {700, 500}, {200, 200});
    rt::Object& cover = imageAt(front, "cover", {1500, 500}, {200, 200});
    // Lies at the same place as cover but on the canvas behind, so the order of the canvases has
    // to decide and not the order of creation.
    imageAt(back, "under cover", {1500, 500}, {200, 200});
    rt::Object& turned = imageAt(back, "turned", {1000, 800});
    turned.setLocalEulerAngles({0, 0, 45});
    runtime.step();

    EXPECT_EQ(rt::ui::raycast({400, 500}), &panel);
    EXPECT_EQ(rt::ui::raycast({400, 400}), &inner) << "a child is in front of its parent";
    EXPECT_EQ(rt::ui::raycast({650, 500}), &sibling) << "a later sibling is in front";
    EXPECT_EQ(rt::ui::raycast({1500, 500}), &cover) << "a higher sorting order is in front";
    // Half the diagonal of a 100-unit square is 50 * 1.414 = 70.7. A point 60 to the side is
    // inside. One that is 45 off on both axes is not, since inside the turned square the two
    // distances add up to at most 70.7.
    EXPECT_EQ(rt::ui::raycast({1060, 800}), &turned) << "the turned square reaches 70.7 pixels along its diagonals";
    EXPECT_EQ(rt::ui::raycast({1045, 845}), nullptr) << "and not to the corners of its upright box";
    // No step is run from here on. The hit test has to go by the objects as they are now, not by
    // an order or a list kept from the last frame.
    front.getComponent<rt::Canvas>()->sortingOrder = -1;
    EXPECT_NE(rt::ui::raycast({1500, 500}), &cover);
    sibling.setActive(false);
    EXPECT_EQ(rt::ui::raycast({650, 500}), &panel);
    // Switches off the image component and leaves the object active, unlike the sibling above.
    // Both ways must take an element out of the hits.
    inner.getComponent<rt::UiImage>()->setEnabled(false);
    EXPECT_EQ(rt::ui::raycast({400, 400}), &panel);
    // A scale of zero has no inverse, so a screen point cannot be mapped back into the element.
    // The hit test has to treat this as a miss.
    panel.setLocalScale({0, 0, 1});
    EXPECT_EQ(rt::ui::raycast({500, 500}), nullptr) << "an element scaled to nothing covers nothing";
}

// ---------------------------------------------------------------- buttons

TEST_F(Ui, ButtonClicksOnlyWhenItCanBeUsed)
{
    // Each case starts from the same scene, a button in a group with a full-screen cover on a
    // canvas in front, and setUp changes one thing in it. A plain function pointer is enough, as
    // the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*setUp)(rt::Button& button, rt::CanvasGroup& group, rt::Object& cover);
        Vec2 releaseAt;
        int clicks;
    };
    const Vec2 on{500, 500};
    // The button covers 450 to 550 on both axes. (540, 460) is 40 pixels off on each axis and
    // still inside, so it counts as a click: the distance from the press does not matter on an
    // element with no drag handler. (700, 500) is outside.
    const Case cases[] = {
        {"plain", [](rt::Button&, rt::CanvasGroup&, rt::Object&) {}, on, 1},
        {"released a little off, still on it", [](rt::Button&, rt::CanvasGroup&, rt::Object&) {}, {540, 460}, 1},
        {"released outside", [](rt::Button&, rt::CanvasGroup&, rt::Object&) {}, {700, 500}, 0},
        {"not interactable", [](rt::Button& b, rt::CanvasGroup&, rt::Object&) { b.interactable = false; }, on, 0},
        {"group not interactable", [](rt::Button&, rt::CanvasGroup& g, rt::Object&) { g.interactable = false; }, on, 0},
        {"group lets pointers through", [](rt::Button&, rt::CanvasGroup& g, rt::Object&) { g.blocksRaycasts = false; },
         on, 0},
        {"covered by a canvas in front", [](rt::Button&, rt::CanvasGroup&, rt::Object& c) { c.setActive(true); }, on,
         0},
        {"switched off", [](rt::Button& b, rt::CanvasGroup&, rt::Object&) { b.setEnabled(false); }, on, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Object& root = makeCanvas().object();
        // Stretched over the whole canvas with its pivot at the bottom-left, so positions inside
        // the panel are screen positions and the button lies where the pointer presses.
        rt::Object& panel = element(root, "panel", {.anchorMax = {1, 1}, .pivot = {0, 0}, .size = {0, 0}}).object();
        auto& group = panel.addComponent<rt::CanvasGroup>();
        rt::Object& buttonObject = imageAt(panel, "button", on);
        auto& button = buttonObject.addComponent<rt::Button>();
        int clicks = 0;
        // The listener refers to this turn's counter. The button therefore has to go before the
        // turn ends, which the destroy calls below see to.
        button.onClick.addListener([&] { ++clicks; });
        rt::Object& overlay = makeCanvas("overlay", 5).object();
        rt::Object& cover = imageAt(overlay, "cover", {960, 540}, {1920, 1080});
        // Hidden by default, as it would otherwise take the press away from the button in every
        // case.
        cover.setActive(false);
        c.setUp(button, group, cover);

        press(on);
        // The release carries its own position and no move comes before it, so the button has to
        // judge by where the pointer is let go, not by where it was last seen.
        runtime.input().queue(InputEvent::mouseUp(c.releaseAt));
        runtime.step();
        EXPECT_EQ(clicks, c.clicks) << "on the release frame";
        // A further frame without input, to show that the click is not raised again.
        runtime.step();
        EXPECT_EQ(clicks, c.clicks) << "and once only";

        runtime.destroy(root);
        runtime.destroy(overlay);
        // Runs a frame without the two canvases before the next case builds the same objects under
        // the same names.
        runtime.step();
    }
}

// Pointer events come before the frame's update, so components see a click in the frame it happens.
TEST_F(Ui, ClickArrivesBeforeTheFrameUpdate)
{
    struct Watcher : rt::Component {
        // Has to be set before the first step, because onUpdate reads through it without a check.
        const int* clicks = nullptr;
        std::vector<int> seen;
        void onUpdate() override { seen.push_back(*clicks); }
    };
    rt::Object& root = makeCanvas().object();
    auto& button = imageAt(root, "button", {500, 500}).addComponent<rt::Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    auto& watcher = runtime.createObject("watcher").addComponent<Watcher>();
    watcher.clicks = &clicks;
    runtime.step();
    click({500, 500});
    // One entry for each of three updates: the first step, the press and the release. The last is
    // already 1, so the click was raised before the update of the release frame. Raised after it,
    // the entry would be 0.
    EXPECT_EQ(watcher.seen, (std::vector<int>{0, 0, 1}));
}

TEST_F(Ui, ButtonTintsItsImageWhileHeldAndWhenUnusable)
{
    rt::Object& root = makeCanvas().object();
    rt::Object& o = imageAt(root, "button", {500, 500});
    auto& button = o.addComponent<rt::Button>();
    auto& image = *o.getComponent<rt::UiImage>();
    // A red of 1 lets the tint come through unchanged when the two are multiplied, and the alpha
    // of 0.5 shows that the image's own opacity survives the tint.
    image.color = {1, 0, 0, 0.5f};
    runtime.step();
    EXPECT_EQ(image.tint(), button.normalColor);
    press({500, 500});
    EXPECT_EQ(image.tint(), button.pressedColor);
    EXPECT_EQ(image.color, (rt::Color{1, 0, 0, 0.5f})) << "the colour itself stays for fades";
    // The button is the one thing drawn, so the last item is its own. The item is what is really
    // painted, the image's colour times its tint, while image.color stays as it was set.
    const rt::ui::DrawItem drawn = rt::ui::drawList().back();
    EXPECT_FLOAT_EQ(drawn.color.r, button.pressedColor.r);
    EXPECT_FLOAT_EQ(drawn.color.a, 0.5f);
    release({500, 500});
    EXPECT_EQ(image.tint(), button.normalColor);
    button.interactable = false;
    // The disabled tint is checked after a frame has run, without any pointer event in between.
    runtime.step();
    EXPECT_EQ(image.tint(), button.disabledColor);
}

// ---------------------------------------------------------------- drag and drop

std::vector<std::string> gDragLog;

// Drags a copy of itself, as sorting games do: the copy follows the pointer,
// pointer hits pass through it, the original hides meanwhile.
struct DragItem : rt::Component, rt::BeginDragHandler, rt::DragHandler, rt::EndDragHandler {
    // Kept after the drag so that a test can see where the copy ended up.
    rt::Ref<rt::Object> copy;
    rt::Vec3 startWorld;
    Vec2 startPointer;
    // Takes the pointer's position at the moment the drag begins, which is where the threshold was
    // crossed and not where the press was. onDrag measures from there, so the copy starts exactly
    // on the original without a jump.
    void onBeginDrag(const rt::PointerEvent& e) override
    {
        gDragLog.push_back("begin " + object().name());
        rt::Object& c = *rt::runtime().instantiate(object(), object().parent());
        c.setName("DraggingElement");
        // The copy carries a DragItem of its own. It is switched off so that the copy is not a
        // second thing to drag.
        c.getComponent<DragItem>()->setEnabled(false);
        // The copy lies under the pointer. If it took hits, it could receive the drop in place of
        // the target behind it.
        c.getComponent<rt::UiImage>()->raycastTarget = false;
        // Hides the image and leaves the object active: the original still receives the drag
        // events and moves the copy from its own handlers.
        object().getComponent<rt::UiImage>()->setEnabled(false);
        copy = &c;
        startWorld = object().position();
        startPointer = e.position;
    }
    void onDrag(const rt::PointerEvent& e) override
    {
        gDragLog.push_back("drag " + std::to_string(int(e.position.x)));
        // Worked out from the start each time and not added up move by move, so a skipped or
        // merged move leaves no error behind.
        copy->setPosition(startWorld + rt::Vec3(e.position - startPointer));
    }
    void onEndDrag(const rt::PointerEvent& e) override
    {
        // Notes whether the event names this object as the dragged one, so the log shows it is the
        // original and not its copy.
        gDragLog.push_back("end " + object().name() + (e.dragged == &object() ? " (dragged)" : ""));
    }
};

struct DropTarget : rt::Component, rt::DropHandler {
    void onDrop(const rt::PointerEvent& e) override
    {
        // Logs what the event says was dragged, with a word of its own for a null pointer, so that
        // a drop without a source is a failed comparison and not a crash.
        gDragLog.push_back("drop on " + object().name() + " of " + (e.dragged ? e.dragged->name() : "nothing"));
    }
};

// Sits on the item next to DragItem, so the log shows whether a press ended as a click, as a drag
// or wrongly as both.
struct ClickCounter : rt::Component, rt::PointerClickHandler {
    void onPointerClick(const rt::PointerEvent&) override { gDragLog.push_back("click " + object().name()); }
};

class DragAndDrop : public Ui {
protected:
    void SetUp() override
    {
        // This override hides the one in Ui, so the types have to be registered by calling it
        // here, before the canvas is made.
        Ui::SetUp();
        // The log is global and outlives a test, so what the test before wrote has to go first.
        gDragLog.clear();
        rt::Object& root = makeCanvas().object();
        // Covers x 850 to 1150 and y 150 to 450. The item covers 250 to 350 on both axes, well
        // apart from it.
        basket = &imageAt(root, "Basket", {1000, 300}, {300, 300});
        basket->addComponent<DropTarget>();
        item = &imageAt(root, "Item", {300, 300});
        item->addComponent<DragItem>();
        item->addComponent<ClickCounter>();
        runtime.step();
    }
    rt::Object* basket = nullptr;
    rt::Object* item = nullptr;
};

TEST_F(DragAndDrop, DraggedCopyFollowsThePointerAndDropsOnTheElementUnderIt)
{
    press({300, 300});
    moveTo({305, 300});
    EXPECT_TRUE(gDragLog.empty()) << "5 pixels is not a drag yet";
    // 20 pixels from the press is past the threshold. The beginning and the first drag come in the
    // same frame, which is why the log has both for this one move.
    moveTo({320, 300});
    moveTo({1000, 320});
    release({1000, 320});
    // The drop comes before the end of the drag, so a handler that cleans up in onEndDrag can
    // already know whether the item was taken.
    EXPECT_EQ(gDragLog, (std::vector<std::string>{"begin Item", "drag 320", "drag 1000", "drop on Basket of Item",
                                                  "end Item (dragged)"}));
    rt::Object* copy = item->getComponent<DragItem>()->copy.get();
    ASSERT_NE(copy, nullptr);
    // The drag began at (320, 300) with the item at (300, 300). With the pointer at (1000, 320)
    // that gives 300 + 680 = 980 and 300 + 20 = 320.
    EXPECT_EQ(copy->position(), (rt::Vec3{980, 320, 0}));
    EXPECT_EQ(copy->getComponent<rt::RectTransform>()->anchoredPosition(), (Vec2{980, 320}));
}

TEST_F(DragAndDrop, DragReleasedOverNothingEndsWithoutDropOrClick)
{
    press({300, 300});
    // Straight up to a place with no element. The log writes x alone, so the drag shows as 300.
    moveTo({300, 600});
    release({300, 600});
    EXPECT_EQ(gDragLog, (std::vector<std::string>{"begin Item", "drag 300", "end Item (dragged)"}));
}

TEST_F(DragAndDrop, ReleaseWithinTheThresholdIsAClickNotADrag)
{
    press({300, 300});
    // 8 pixels are still within the threshold, so no drag begins, and the release is on the item,
    // which reaches to 350.
    moveTo({308, 300});
    release({308, 300});
    EXPECT_EQ(gDragLog, (std::vector<std::string>{"click Item"}));
}

TEST_F(DragAndDrop, CancelledTouchEndsTheDragWithoutDrop)
{
    runtime.input().queue(InputEvent::touchDown(4, {300, 300}));
    runtime.step();
    runtime.input().queue(InputEvent::touchMove(4, {1000, 300}));
    runtime.step();
    // A cancel names the finger and no position. The finger was last over the basket, and still
    // there must be no drop, just the end, so that the item can clean up.
    runtime.input().queue(InputEvent::touchCancel(4));
    runtime.step();
    EXPECT_EQ(gDragLog, (std::vector<std::string>{"begin Item", "drag 1000", "end Item (dragged)"}));
}

// A fast finger: its first move jumps from the item straight onto the basket.
// The drag begins and follows it in that frame, and the drop lands there.
TEST_F(DragAndDrop, AFingerThatJumpsOntoTheTargetInOneFrameBeginsDragsAndDrops)
{
    runtime.input().queue(InputEvent::touchDown(2, {300, 300}));
    runtime.step();
    runtime.input().queue(InputEvent::touchMove(2, {1000, 300}));
    runtime.step();
    runtime.input().queue(InputEvent::touchUp(2, {1000, 300}));
    runtime.step();
    EXPECT_EQ(gDragLog,
              (std::vector<std::string>{"begin Item", "drag 1000", "drop on Basket of Item", "end Item (dragged)"}));
}

// Released in the gap between two targets, the drag reaches neither of them.
TEST_F(DragAndDrop, AReleaseBetweenTwoTargetsDropsOnNeither)
{
    // Added next to the basket under the same canvas. Its 300 units around 1400 reach from 1250 to
    // 1550.
    rt::Object& second = imageAt(*basket->parent(), "Box", {1400, 300}, {300, 300});
    second.addComponent<DropTarget>();
    runtime.step();
    press({300, 300});
    moveTo({1200, 300});  // Basket ends at 1150, Box begins at 1250
    release({1200, 300});
    EXPECT_EQ(gDragLog, (std::vector<std::string>{"begin Item", "drag 1200", "end Item (dragged)"}));
}

// ---------------------------------------------------------------- drawing order and opacity

TEST_F(Ui, CanvasGroupOpacityMultipliesIntoEverythingBelowIt)
{
    // The opacities along the way to the root multiply: 0.5 from the panel and 0.5 from inner make
    // 0.25, and the picture's own 0.8 makes 0.2. The label is below the panel alone and keeps 0.5.
    rt::Object& root = makeCanvas().object();
    rt::Object& panel = element(root, "panel", {.position = {500, 500}, .size = {600, 600}}).object();
    auto& outer = panel.addComponent<rt::CanvasGroup>();
    outer.alpha = 0.5f;
    rt::Object& inner = element(panel, "inner", {.position = {300, 300}, .size = {200, 200}}).object();
    inner.addComponent<rt::CanvasGroup>().alpha = 0.5f;
    auto& picture = inner.addComponent<rt::UiImage>();
    picture.color = {1, 1, 1, 0.8f};
    rt::Object& caption = element(panel, "caption", {.position = {300, 100}}).object();
    auto& label = caption.addComponent<rt::TextLabel>();
    label.setColor({0, 0, 0, 1});
    runtime.step();

    std::vector<rt::ui::DrawItem> items = rt::ui::drawList();
    // Just the picture and the label are listed. The panel has a group but nothing to draw.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].image, &picture);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
    // The groups' part alone, without the 0.8 of the picture.
    EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.25f);
    EXPECT_EQ(items[1].label, &label);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_EQ(rt::CanvasGroup::alphaAt(inner), 0.25f);

    // A fade step on the panel drives its group.
    runtime.tweens().chain(panel).fade({.from = 1, .to = 0, .duration = 1});
    // Two steps of 0.25 bring the fade to its middle, where alpha is 0.5 and the picture is back
    // at 0.5 * 0.5 * 0.8 = 0.2. The last step completes the second and leaves 0, with the label
    // still in the list.
    runtime.step(0.25f);
    runtime.step(0.25f);
    EXPECT_FLOAT_EQ(outer.alpha, 0.5f);
    EXPECT_FLOAT_EQ(rt::ui::drawList()[0].color.a, 0.2f);
    runtime.step(0.5f);
    EXPECT_FLOAT_EQ(rt::ui::drawList()[1].color.a, 0.0f);
}

TEST_F(Ui, DrawListRunsBackToFrontWithElementGeometry)
{
    // The canvas in front is made first, so the list comes out right only if it is ordered by
    // sortingOrder. Within a canvas a parent comes before its children and a sibling before the
    // later ones.
    rt::Object& front = makeCanvas("front", 2).object();
    rt::Object& back = makeCanvas("back", 1).object();
    rt::Object& a = imageAt(back, "a", {200, 200});
    imageAt(a, "a child", {10, 10}, {20, 20});
    imageAt(back, "b", {400, 200}).setLocalEulerAngles({0, 0, 90});
    imageAt(front, "c", {600, 200}).setLocalScale({-2, 1, 1});
    rt::Object& clipped = element(back, "viewport", {.position = {800, 200}, .size = {100, 100}}).object();
    clipped.addComponent<rt::RectMask>();
    imageAt(clipped, "row", {50, 0}, {100, 300});
    runtime.step();

    std::vector<std::string> names;
    // Reads image without a check, which holds here because nothing in this scene is a label. The
    // viewport has a mask and no image, so it has no item.
    for (const rt::ui::DrawItem& item : rt::ui::drawList()) names.push_back(item.image->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a child", "b", "row", "c"}));
    const std::vector<rt::ui::DrawItem> items = rt::ui::drawList();
    // The parent covers 150 to 250, so a child of 20 around (10, 10) from its corner covers 150 to
    // 170.
    EXPECT_EQ(items[1].rect, (Rect{{150, 150}, {170, 170}}));
    EXPECT_NEAR(items[2].rotation, 90, 1e-3f);
    // A negative scale must not give a rectangle turned inside out. The width of 100 doubles
    // around x 600 to 500 .. 700, and the mirroring is told apart by flipX.
    EXPECT_EQ(items[4].rect, (Rect{{500, 150}, {700, 250}}));
    EXPECT_TRUE(items[4].flipX);
    EXPECT_TRUE(items[3].clipped);
    EXPECT_EQ(items[3].clip, (Rect{{750, 150}, {850, 250}}));
    // The row is 300 high around y 150, so it reaches from 0 to 300 and (800, 100) is on it. The
    // viewport ends at 150, and the mask has to hold for pointer hits as well as for drawing.
    EXPECT_EQ(rt::ui::raycast({800, 100}), nullptr) << "the row is masked below the viewport";
    EXPECT_EQ(rt::ui::raycast({800, 200}), clipped.child(0));
}

// ---------------------------------------------------------------- scrolling

std::string hitName(Vec2 at)
{
    rt::Object* hit = rt::ui::raycast(at);
    // A miss gets a name too, so comparisons with a row's name need no null check.
    return hit ? hit->name() : "nothing";
}

// Ten rows of 100 units in a viewport of 400, at half a pixel to the unit. On screen the view
// covers x 380 to 580 and y 170 to 370, a row is 50 pixels high, and row0 starts at y 370 going
// down.
class Scrolling : public Ui {
protected:
    // Half-size screen: canvas scale 0.5. A 400-unit viewport over ten rows of 100.
    void SetUp() override
    {
        Ui::SetUp();
        runtime.setScreenSize(960, 540);
        rt::Object& root = makeCanvas().object();
        rt::RectTransform& view =
            element(root, "view", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .size = {400, 400}});
        view.object().addComponent<rt::UiImage>();
        view.object().addComponent<rt::RectMask>();
        scroll = &view.object().addComponent<rt::ScrollView>();
        // Hangs from the top edge of the view and takes its width. The height is 0 until the
        // layout group fits it to the rows in the first step.
        content = &element(view.object(), "content",
                           {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
        content->object().addComponent<rt::VerticalLayoutGroup>().fitHeight = true;
        for (int i = 0; i < 10; ++i) {
            // The x of 200 centres the row in the 400 units of the content. The y of 0 is replaced
            // by the layout.
            rt::Object& row = imageAt(content->object(), "row" + std::to_string(i), {200, 0}, {400, 100});
            // The rows share one counter: a test asks whether any of them was clicked.
            row.addComponent<rt::Button>().onClick.addListener([this] { ++clicks; });
        }
        scroll->content = content;
        // The layout has to run before a test looks at the scroll range, because the range comes
        // from the fitted height of the content.
        runtime.step();
    }
    rt::ScrollView* scroll = nullptr;
    rt::RectTransform* content = nullptr;
    int clicks = 0;
};

TEST_F(Scrolling, DragMovesTheContentWithThePointerWithinItsRange)
{
    EXPECT_EQ(scroll->normalizedPosition(), 1);
    // Ten rows make 1000 units and the viewport shows 400, which leaves 600 to scroll. A position
    // of 1 is the top and 0 the bottom.
    EXPECT_EQ(scroll->scrollRange(), 600);
    EXPECT_EQ(hitName({480, 360}), "row0");

    press({480, 300});
    moveTo({480, 375});  // 75 pixels up: 150 units at scale 0.5
    EXPECT_TRUE(scroll->isDragging());
    // 150 of the 600 units are scrolled: 1 - 150 / 600 = 0.75. Row0 has moved up to start at 395,
    // so y 360 is now on row1.
    EXPECT_EQ(scroll->normalizedPosition(), 0.75f);
    EXPECT_EQ(hitName({480, 360}), "row1");
    moveTo({480, 900});
    EXPECT_EQ(scroll->normalizedPosition(), 0) << "clamped at the bottom of the content";
    // Counted from the press at y 300 and not from the clamped place: 25 pixels up are 50 units.
    // If the moves were added up one by one, the way back from 900 would have run to the top
    // instead.
    moveTo({480, 300 + 25});
    EXPECT_EQ(scroll->normalizedPosition(), 1 - 50.0f / 600);
    moveTo({480, 0});
    EXPECT_EQ(scroll->normalizedPosition(), 1) << "clamped at the top";
    release({480, 0});
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(Scrolling, DragStartedOnARowButtonDoesNotClickIt)
{
    press({480, 250});
    EXPECT_EQ(hitName({480, 250}), "row2");
    moveTo({480, 325});
    EXPECT_EQ(hitName({480, 325}), "row2") << "the row followed the finger";
    // The pointer is let go over the same button it went down on, which alone would make a click.
    // The drag taken by the scroll view has to cancel it.
    release({480, 325});
    EXPECT_EQ(clicks, 0);
    // The same point without a move clicks, so the button is not left blocked after the drag.
    click({480, 325});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, SetNormalizedPositionPlacesTheContent)
{
    scroll->setNormalizedPosition(0.25f);
    EXPECT_EQ(scroll->normalizedPosition(), 0.25f);
    // The content moves up by (1 - 0.25) * 600 = 450 units. The upper edge of the view then falls
    // in the middle of row4, which spans 400 to 500.
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 450}));
    EXPECT_EQ(hitName({480, 360}), "row4") << "the viewport's top now shows rows 4 and 5";
    // Values outside 0 to 1 are clamped, so -1 ends at the bottom with the full 600 units.
    scroll->setNormalizedPosition(-1);
    EXPECT_EQ(scroll->normalizedPosition(), 0);
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 600}));
    runtime.step();
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 600})) << "layout keeps it";
}

TEST_F(Scrolling, ShortContentStaysAtTheTop)
{
    // Four rows of 100 are left, exactly the height of the viewport. The range is then 0, and the
    // position has to be a plain 1 and not the result of a division by zero.
    for (int i = 4; i < 10; ++i) content->object().child(i)->setActive(false);
    runtime.step();
    EXPECT_EQ(scroll->scrollRange(), 0);
    EXPECT_EQ(scroll->normalizedPosition(), 1);
    press({480, 300});
    moveTo({480, 400});
    release({480, 400});
    EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));
}

// ---------------------------------------------------------------- fills

// Pixels of a 4 x 4 picture left after a fill, top row first, '#' kept.
std::vector<std::string> filled(const rt::ui::detail::FillShape& shape)
{
    // Opaque everywhere, so a pixel that comes out with no alpha was cut away by the fill. The
    // output starts as an empty image, and cutFill gives it its size.
    rt::Image source(4, 4, {255, 255, 255, 255});
    rt::Image out;
    rt::ui::detail::cutFill(source, shape, out);
    std::vector<std::string> rows;
    for (int y = 0; y < 4; ++y) {
        std::string row;
        for (int x = 0; x < 4; ++x) row += out.at(x, y).a ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(UiFill, FillKeepsTheFilledPartOfThePicture)
{
    using rt::FillMethod;
    using rt::FillOrigin;
    struct Case {
        rt::ui::detail::FillShape shape;
        std::vector<std::string> rows;
    };
    // A shape is method, origin, clockwise and amount. Half of four columns is two, and a quarter
    // of a turn is one quadrant: clockwise from the top it is the upper right, anticlockwise the
    // upper left. Three quarters clockwise from the bottom leave out the lower right. None ignores
    // its amount, and an amount of 0 leaves nothing.
    const Case cases[] = {
        {{FillMethod::None, FillOrigin::Left, true, 0.1f}, {"####", "####", "####", "####"}},
        {{FillMethod::Horizontal, FillOrigin::Left, true, 0.5f}, {"##..", "##..", "##..", "##.."}},
        {{FillMethod::Horizontal, FillOrigin::Right, true, 0.25f}, {"...#", "...#", "...#", "...#"}},
        {{FillMethod::Vertical, FillOrigin::Top, true, 0.25f}, {"####", "....", "....", "...."}},
        {{FillMethod::Vertical, FillOrigin::Bottom, true, 0.75f}, {"....", "####", "####", "####"}},
        {{FillMethod::Radial, FillOrigin::Top, true, 0.25f}, {"..##", "..##", "....", "...."}},
        {{FillMethod::Radial, FillOrigin::Top, false, 0.25f}, {"##..", "##..", "....", "...."}},
        {{FillMethod::Radial, FillOrigin::Left, true, 0.5f}, {"####", "####", "....", "...."}},
        {{FillMethod::Radial, FillOrigin::Bottom, true, 0.75f}, {"####", "####", "##..", "##.."}},
        {{FillMethod::Radial, FillOrigin::Left, true, 0}, {"....", "....", "....", "...."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filled(c.shape), c.rows)
            << "method " << int(c.shape.method) << " origin " << int(c.shape.origin) << " amount " << c.shape.amount;
    // An eighth of a turn clockwise from the top ends on the top-right diagonal.
    EXPECT_TRUE(rt::ui::detail::insideFill({FillMethod::Radial, FillOrigin::Top, true, 0.125f}, 0.55f, 0.99f));
    // The point is given as fractions of the picture with y up. Seen from the middle, (0.99, 0.55)
    // lies about 84 degrees clockwise from the top, past the 45 of an eighth. (0.55, 0.99) lies at
    // about 6.
    EXPECT_FALSE(rt::ui::detail::insideFill({FillMethod::Radial, FillOrigin::Top, true, 0.125f}, 0.99f, 0.55f));
}

// A fill cut again from the one before, step by step, leaves every pixel as a
// cut made afresh does: what changed between two shapes is always rewritten.
TEST(UiFill, CuttingAgainFromTheShapeBeforeMatchesACutAfresh)
{
    using rt::FillMethod;
    using rt::FillOrigin;
    using Shape = rt::ui::detail::FillShape;
    // Odd sizes and every pixel different, half of them translucent.
    rt::Image source(37, 23);
    // 7 * 36 = 252 and 11 * 22 = 242 both fit a byte, so no two pixels are the same and one taken
    // from the wrong place shows. Even columns get an alpha of 128 and odd ones 255.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.set(
                x, y,
                {std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(x + y), std::uint8_t(128 + 127 * (x & 1))});
    // A run of amounts from 0 to 1 in steps, then back, for one kind of fill.
    auto sweep = [](FillMethod method, FillOrigin origin, bool clockwise, float step) {
        std::vector<Shape> shapes;
        // The small excess over 1 lets the sum of many steps reach the end in spite of rounding.
        // Steps that do not divide 1, such as 0.09, stop short of it, and the full fill is added
        // below.
        for (float a = 0; a <= 1.0001f; a += step) shapes.push_back({method, origin, clockwise, a});
        // Jumps after the small steps: far back, up to full, then from full to empty. These change
        // large areas at once, both adding and removing pixels.
        shapes.push_back({method, origin, clockwise, 0.3f});
        shapes.push_back({method, origin, clockwise, 1});
        shapes.push_back({method, origin, clockwise, 0});
        return shapes;
    };
    struct Case {
        const char* what;
        std::vector<Shape> shapes;
    };
    // The last case changes the sense, the origin and the method at the same amount of 0.4. A
    // recut that compared amounts alone would find nothing to do there.
    std::vector<Case> cases = {
        {"radial from the left anticlockwise, as the orbit fills",
         sweep(FillMethod::Radial, FillOrigin::Left, false, 0.004f)},
        {"radial from the top clockwise, in large steps", sweep(FillMethod::Radial, FillOrigin::Top, true, 0.09f)},
        {"radial from the right", sweep(FillMethod::Radial, FillOrigin::Right, true, 0.031f)},
        {"radial from the bottom anticlockwise", sweep(FillMethod::Radial, FillOrigin::Bottom, false, 0.047f)},
        {"horizontal from the right", sweep(FillMethod::Horizontal, FillOrigin::Right, true, 0.07f)},
        {"vertical from the bottom", sweep(FillMethod::Vertical, FillOrigin::Bottom, true, 0.07f)},
        {"vertical from the top", sweep(FillMethod::Vertical, FillOrigin::Top, true, 0.11f)},
        {"another origin, sense or method",
         {{FillMethod::Radial, FillOrigin::Left, true, 0.4f},
          {FillMethod::Radial, FillOrigin::Left, false, 0.4f},
          {FillMethod::Radial, FillOrigin::Top, false, 0.4f},
          {FillMethod::Horizontal, FillOrigin::Left, true, 0.4f},
          {FillMethod::Vertical, FillOrigin::Left, true, 0.4f},
          {FillMethod::None, FillOrigin::Left, true, 0.4f},
          {FillMethod::Radial, FillOrigin::Bottom, true, 0.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Image again, afresh;
        // Cut whole once and then carried through the run, so a pixel missed in one step stays
        // wrong and is caught in this step or a later one.
        rt::ui::detail::cutFill(source, c.shapes.front(), again);
        for (std::size_t i = 1; i < c.shapes.size(); ++i) {
            const std::uint64_t revision = again.revision();
            // A copy of the picture before the recut, needed to tell which pixels it changed.
            const rt::Image before = again;
            rt::ui::detail::recutFill(source, c.shapes[i - 1], c.shapes[i], again);
            rt::ui::detail::cutFill(source, c.shapes[i], afresh);
            EXPECT_GT(again.revision(), revision) << "a device copy must learn of the change";
            // A half-open range of rows: first is included and end is not.
            const auto [first, end] = again.rowsChangedLast();
            std::size_t differing = 0, unannounced = 0;
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x) {
                    // Mismatches are counted and checked once per step, so a failure gives one
                    // line with the two amounts and not one for each pixel.
                    differing += again.at(x, y) != afresh.at(x, y);
                    // Counts pixels that changed outside the rows reported. If only those rows
                    // were copied on to a device, such pixels would stay stale there.
                    unannounced += (y < first || y >= end) && again.at(x, y) != before.at(x, y);
                }
            EXPECT_EQ(differing, 0u) << "amount " << c.shapes[i - 1].amount << " to " << c.shapes[i].amount;
            EXPECT_EQ(unannounced, 0u) << "rows changed outside those a device copy updates";
        }
    }
}

// ---------------------------------------------------------------- content

TEST_F(Ui, ContentSetsTheFieldsByName)
{
    // References such as #content name the id of an object, also one that comes later in the text,
    // as here. Enumerations are given as numbers: the checks below take fillMethod 3 as Radial and
    // fillOrigin 3 as Top.
    const char* xml = R"(<scene>
      <object name="Canvas" id="canvas">
        <component type="RectTransform"/>
        <component type="Canvas" scaleMode="1" referenceResolution="1280 720" matchWidthOrHeight="0" sortingOrder="3"/>
        <object name="List" id="list">
          <component type="RectTransform" anchorMin="0 1" anchorMax="1 1" pivot="0.5 1"
                     anchoredPosition="0 -10" sizeDelta="-20 300"/>
          <component type="CanvasGroup" alpha="0.5" interactable="false" blocksRaycasts="false"/>
          <component type="ScrollView" content="#content" normalizedPosition="0"/>
          <component type="RectMask"/>
          <object name="Content" id="content">
            <component type="RectTransform" anchorMin="0 1" anchorMax="1 1" pivot="0.5 1"/>
            <component type="VerticalLayoutGroup" spacing="4" paddingTop="2" paddingBottom="3" fitHeight="true"/>
          </object>
        </object>
        <object name="Play" id="play">
          <component type="RectTransform" sizeDelta="80 40"/>
          <component type="Image" picture="Images/play" color="#FF000080" fillMethod="3" fillOrigin="3"
                     fillClockwise="false" fillAmount="0.5" preserveAspect="true" raycastTarget="false"/>
          <component type="Button" interactable="false" targetGraphic="#play">
            <field name="onClick"><call target="#list" method="Close"/></field>
          </component>
        </object>
      </object>
    </scene>)";
    // Made before the scene is loaded, so that it catches what the loading logs. Any line at all
    // fails the test, which reports the fields or types the loader complains about.
    rt::LogCapture log;
    // The lambda keeps just the pointer to the text. That is enough, as a string literal lives as
    // long as the program.
    runtime.registerScene("menu", [xml](rt::Scene& s) { return rt::scenefiles::loadScene(xml, "menu.xml", s); });
    runtime.loadScene("menu");
    runtime.step();
    for (const auto& line : log.lines()) ADD_FAILURE() << line.text;

    rt::Object* canvasObject = runtime.findObject("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->getComponent<rt::Canvas>();
    EXPECT_EQ(canvas->referenceResolution, (Vec2{1280, 720}));
    EXPECT_EQ(canvas->sortingOrder, 3);
    // The width decides, since matchWidthOrHeight is 0: 1920 / 1280 = 1.5.
    EXPECT_EQ(canvas->scale(), 1.5f);
    rt::Object& list = *runtime.findObject("Canvas/List");
    auto* rect = list.getComponent<rt::RectTransform>();
    EXPECT_EQ(rect->anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(rect->pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{0, -10}));
    // The canvas is 1920 / 1.5 = 1280 units wide, and the stretched list is 20 narrower.
    EXPECT_EQ(rect->size(), (Vec2{1260, 300}));
    auto* group = list.getComponent<rt::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    rt::Object& content = *runtime.findObject("Canvas/List/Content");
    // The text names an object while the field holds a RectTransform, so loading has to find the
    // component on the object.
    EXPECT_EQ(list.getComponent<rt::ScrollView>()->content.get(), content.getComponent<rt::RectTransform>());
    auto* layout = content.getComponent<rt::VerticalLayoutGroup>();
    EXPECT_EQ(layout->spacing, 4);
    EXPECT_TRUE(layout->fitHeight);
    rt::Object& play = *runtime.findObject("Canvas/Play");
    auto* image = play.getComponent<rt::UiImage>();
    EXPECT_EQ(image->picturePath(), "Images/play");
    // The last two digits of the colour are its alpha, hexadecimal 80 or 128 of 255.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(image->fillMethod, rt::FillMethod::Radial);
    EXPECT_EQ(image->fillOrigin, rt::FillOrigin::Top);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_EQ(image->fillAmount, 0.5f);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_FALSE(image->raycastTarget);
    auto* button = play.getComponent<rt::Button>();
    EXPECT_FALSE(button->interactable);
    // Checks that the call written inside the field element was stored. The button is not clicked
    // here, so the call is not made.
    EXPECT_EQ(button->onClick.calls().size(), 1u);
}

}  // namespace

// ---------------------------------------------------------------- drawing

// A 400 x 200 frame cleared to black, the canvases drawn over it at scale 1.
class UiDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        root = std::filesystem::temp_directory_path() / ("orbilo-ui-drawing-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        // Written before anything loads it. The test names it without the extension, as Images/red
        // below resourcesRoot.
        ASSERT_TRUE(rt::savePng(rt::Image(100, 100, {255, 0, 0, 255}), root / "Images/red.png"));
        rt::RuntimeSettings settings;
        settings.screenWidth = 400;
        settings.screenHeight = 200;
        settings.resourcesRoot = root.string();
        runtime = std::make_unique<rt::Runtime>(settings);
        rt::registerUiTypes();
        renderer = rt::Renderer::createHeadless(*runtime);
        // A fatal failure in SetUp keeps the test body from running, so the body can use the
        // renderer without a check.
        ASSERT_TRUE(renderer);
        // Hooks the drawing of canvases into the renderer. It is done before the first frame is
        // read.
        rt::ui::addCanvasOverlay(*renderer);
        rt::Object& c = runtime->createObject("Canvas");
        c.addComponent<rt::RectTransform>();
        auto& canvas = c.addComponent<rt::Canvas>();
        // The default mode would shrink everything to 200 / 1080 on this small screen. With a
        // fixed scale one unit is one pixel, and the positions in the test can be read as pixels.
        canvas.scaleMode = rt::CanvasScaleMode::ConstantPixelSize;
        canvasObject = &c;
    }
    void TearDown() override
    {
        // The renderer was made from the runtime, so it goes first, and the files go last.
        // TearDown also runs after a SetUp that failed, and resetting an empty pointer does
        // nothing.
        renderer.reset();
        runtime.reset();
        std::filesystem::remove_all(root);
    }

    rt::UiImage& plain(rt::Object& parent, Vec2 center, Vec2 size, rt::Color color)
    {
        // No picture is set, so the image is a rectangle of its colour.
        auto& image = *imageAt(parent, "image", center, size).getComponent<rt::UiImage>();
        image.color = color;
        return image;
    }

    // The pixel at (x, y), y up, after a frame.
    rt::Rgba8 pixel(int x, int y)
    {
        const rt::Image frame = renderer->readFrame();
        // Image rows count from the top while the tests count y from the bottom, so y 0 is read
        // from the last row, 199 here.
        return frame.at(x, frame.height() - 1 - y);
    }

    std::filesystem::path root;
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::Renderer> renderer;
    // Belongs to the runtime and is valid as long as that lives.
    rt::Object* canvasObject = nullptr;
};

TEST_F(UiDrawing, CanvasesDrawTheirImagesFilledFadedAndClipped)
{
    constexpr rt::Rgba8 kBlack{0, 0, 0, 255};
    plain(*canvasObject, {70, 70}, {100, 100}, {1, 0, 0, 1});
    rt::UiImage& bar = plain(*canvasObject, {250, 70}, {100, 100}, {0, 1, 0, 1});
    bar.fillMethod = rt::FillMethod::Horizontal;
    // The image covers x 200 to 300, so half of it ends at 250, between the two pixels checked at
    // 225 and 275.
    bar.fillAmount = 0.5f;
    rt::Object& faded = element(*canvasObject, "faded", {.position = {350, 50}, .size = {40, 40}}).object();
    // White at an opacity of 0.5 over black gives about 128. The check leaves a little room for
    // how the blending rounds.
    faded.addComponent<rt::CanvasGroup>().alpha = 0.5f;
    plain(faded, {20, 20}, {40, 40}, {1, 1, 1, 1});
    rt::Object& viewport = element(*canvasObject, "viewport", {.position = {170, 170}, .size = {40, 40}}).object();
    viewport.addComponent<rt::RectMask>();
    // Reaches from y 50 to 250 while its viewport covers 150 to 190, so (170, 140) is on the row
    // and outside the mask.
    plain(viewport, {20, 0}, {40, 200}, {0, 0, 1, 1});
    rt::UiImage& pie = *imageAt(*canvasObject, "pie", {350, 150}, {80, 80}).getComponent<rt::UiImage>();
    // The pie has a picture and the dial further down a plain colour, so radial fills are tested
    // for both. The pie's middle is (350, 150), and the pixels checked lie 20 off it in three of
    // its quarters.
    pie.setPicture("Images/red");
    pie.fillMethod = rt::FillMethod::Radial;
    pie.fillOrigin = rt::FillOrigin::Top;
    pie.fillAmount = 0.25f;
    rt::UiImage& dial = plain(*canvasObject, {50, 170}, {40, 40}, {1, 1, 0, 1});
    dial.fillMethod = rt::FillMethod::Radial;
    dial.fillOrigin = rt::FillOrigin::Left;
    // Anticlockwise from the left leads down, so the first quarter is the lower left: (40, 160) is
    // filled, while (40, 180) above it and (60, 160) beside it are not.
    dial.fillClockwise = false;
    dial.fillAmount = 0.25f;  // the bottom-left quarter
    runtime->step();

    EXPECT_EQ(pixel(70, 70), (rt::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixel(130, 70), kBlack);
    EXPECT_EQ(pixel(225, 70), (rt::Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(pixel(275, 70), kBlack) << "the right half is not filled";
    const rt::Rgba8 half = pixel(350, 50);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(pixel(170, 170), (rt::Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(pixel(170, 140), kBlack) << "the row is clipped to its viewport";
    EXPECT_EQ(pixel(370, 170), (rt::Rgba8{255, 0, 0, 255})) << "a quarter clockwise from the top";
    EXPECT_EQ(pixel(330, 170), kBlack);
    EXPECT_EQ(pixel(370, 130), kBlack);
    EXPECT_EQ(pixel(40, 160), (rt::Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(pixel(40, 180), kBlack);
    EXPECT_EQ(pixel(60, 160), kBlack);

    // The picture's fill follows its amount from frame to frame, either way.
    pie.fillAmount = 0.5f;
    runtime->step();
    EXPECT_EQ(pixel(370, 130), (rt::Rgba8{255, 0, 0, 255})) << "half a turn clockwise from the top";
    EXPECT_EQ(pixel(330, 130), kBlack);
    pie.fillAmount = 0.25f;
    runtime->step();
    EXPECT_EQ(pixel(370, 170), (rt::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixel(370, 130), kBlack) << "back to a quarter";
}
