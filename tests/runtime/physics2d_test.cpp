/*
 * Checks which collider a point query finds and which trigger contacts a step reports. The tests
 * place objects in a real runtime whose frame is one fixed step, give them colliders and compare
 * the answers with geometry worked out by hand or by a second calculation. Queries see moves and
 * switched colliders at once, while trigger reports and the end of destroyed objects need
 * runtime.step(). Trigger callbacks write into one shared list that is emptied before a step and
 * compared as a whole, so their order counts too. Two tests go elsewhere: one uses the transform
 * cache directly, one builds colliders from text fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/objects/field_traits.h"
#include "runtime/objects/layers.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/physics2d/capsule_collider2d.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/physics2d/detail/transform_cache.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

namespace {

constexpr int kWorld = 8;
constexpr int kMenu = 9;
constexpr rt::LayerMask kWorldMask = 1u << kWorld;

// One fixed step per frame, so a frame is a trigger step.
rt::RuntimeSettings oneFixedStepPerFrame()
{
    rt::RuntimeSettings s;
    // Frame and fixed step have to stay equal. With a longer frame one step() could run two
    // trigger steps, and an enter and a stay would land in the same list.
    s.frameTime = 0.02f;
    s.fixedFrameTime = 0.02f;
    return s;
}

class Physics2DTest : public ::testing::Test {
protected:
    rt::Runtime runtime{oneFixedStepPerFrame()};
    // Refers into `runtime`, so it has to be declared after it.
    rt::Physics2D& physics = runtime.physics();

    // The new object has no parent, so the local position is also its world position. The runtime
    // owns the object; callers hold just a reference.
    rt::Object& place(std::string name, rt::Vec3 position, int layer = kWorld)
    {
        rt::Object& o = runtime.createObject(std::move(name));
        o.setLocalPosition(position);
        o.setLayer(layer);
        return o;
    }
    // Gives the frontmost object under the point among the layers of the mask, or null if there is
    // none.
    rt::Object* hitAt(rt::Vec2 p, rt::LayerMask mask = rt::layers::kAll)
    {
        return physics.overlapPoint(p, mask).object;
    }
    bool hits(rt::Vec2 p, rt::LayerMask mask = rt::layers::kAll) { return hitAt(p, mask) != nullptr; }
};

// ---------------------------------------------------------------- layers, state

TEST_F(Physics2DTest, MaskSeesOnlyItsLayersEvenBehindAFrontCollider)
{
    // The names have to be defined before mask() looks them up below.
    rt::layers::define(kWorld, "World");
    rt::layers::define(kMenu, "Menu");
    rt::Object& world = place("world", {0, 0, 0}, kWorld);
    rt::Object& menu = place("menu", {0, 0, -5}, kMenu);  // in front
    rt::Object& other = place("default", {0, 0, 5}, 0);
    // Three boxes lie over the same point and differ in z and layer: menu at -5, world at 0,
    // default at 5. Whatever the mask leaves over, the smallest z should win.
    for (rt::Object* o : {&world, &menu, &other}) o->addComponent<rt::BoxCollider2D>();

    struct Case {
        rt::LayerMask mask;
        rt::Object* expected;
    };
    // "World" with "Default" gives world, as 0 is in front of 5, although menu lies before both. A
    // layer without objects and an empty mask find nothing.
    const Case cases[] = {
        {rt::layers::kAll, &menu},
        {rt::layers::mask("World"), &world},
        {rt::layers::mask({"World", "Default"}), &world},
        {rt::layers::mask("Default"), &other},
        {rt::layers::mask("Water"), nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(hitAt({0.2f, 0.2f}, c.mask), c.expected) << "mask " << c.mask;

    const rt::PointHit hit = physics.overlapPoint({0, 0}, kWorldMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, world.getComponent<rt::BoxCollider2D>());
    EXPECT_EQ(hit.collider->layer(), kWorld);
    EXPECT_FALSE(physics.overlapPoint({3, 0}, rt::layers::kAll)) << "nothing there";
}

TEST_F(Physics2DTest, OnlyActiveAndEnabledCollidersAreHit)
{
    rt::Object& parent = place("parent", {0, 0, 0});
    rt::Object& item = parent.createChild("item");
    auto& box = item.addComponent<rt::BoxCollider2D>();
    // The count covers colliders that take part now: it drops to 0 when the box is disabled,
    // without a step.
    EXPECT_EQ(physics.colliderCount(), 1);

    box.setEnabled(false);
    EXPECT_FALSE(hits({0, 0}));
    EXPECT_EQ(physics.colliderCount(), 0);
    box.setEnabled(true);
    EXPECT_TRUE(hits({0, 0}));

    item.setActive(false);
    EXPECT_FALSE(hits({0, 0}));
    item.setActive(true);
    parent.setActive(false);
    EXPECT_FALSE(hits({0, 0})) << "an inactive ancestor deactivates the collider";
    EXPECT_TRUE(box.overlapPoint({0, 0})) << "the shape itself is still there";
    parent.setActive(true);
    EXPECT_TRUE(hits({0, 0}));

    // Destruction waits for the end of the frame, so the box still answers until step() has run.
    runtime.destroy(box);
    EXPECT_TRUE(hits({0, 0})) << "until the end of the frame";
    runtime.step();
    EXPECT_FALSE(hits({0, 0}));
    EXPECT_EQ(physics.colliderCount(), 0);
}

TEST_F(Physics2DTest, TemplatesNeverTakePartButTheirCopiesDo)
{
    // Built directly and not through the runtime, which makes it a template that queries do not
    // see.
    rt::Object tmpl("piece");
    tmpl.setLayer(kWorld);
    auto& box = tmpl.addComponent<rt::BoxCollider2D>();
    box.size = {2, 1};
    box.isTrigger = true;
    EXPECT_EQ(physics.colliderCount(), 0);

    rt::Object& copy = *runtime.instantiate(tmpl);
    copy.setLocalPosition({10, 0, 0});
    // At x = 10 a box 2 wide reaches to 11. The default width of 1 would end at 10.5, so a hit at
    // 10.9 shows that the size was copied along.
    EXPECT_EQ(hitAt({10.9f, 0.4f}), &copy);
    EXPECT_FALSE(hits({0, 0}));
    auto* copied = copy.getComponent<rt::BoxCollider2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isTrigger);
}

// ---------------------------------------------------------------- shapes

// The hit test against Object::inverseTransformPoint, over a grid of points,
// for boxes under turned, scaled, mirrored and skewing parents.
TEST_F(Physics2DTest, BoxesAreHitExactlyInTheirLocalSpace)
{
    struct Case {
        const char* what;
        rt::Vec3 parentEuler, parentScale, childEuler, childScale;
        rt::Vec2 size, offset;
    };
    // The last case turns the child inside an unevenly scaled parent, which makes the box a
    // parallelogram in the world. No single position, angle and scale describes that, so the full
    // transform has to be used.
    const Case cases[] = {
        {"turned 45", {0, 0, 0}, {1, 1, 1}, {0, 0, 45}, {1, 1, 1}, {2, 1}, {0, 0}},
        {"scaled", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 3, 1}, {1, 1}, {0.25f, 0}},
        {"mirrored", {0, 0, 0}, {1, 1, 1}, {0, 0, 30}, {-1, 1, 1}, {2, 1}, {0.5f, 0}},
        {"turned parent, scaled child", {0, 0, 60}, {1, 1, 1}, {0, 0, 0}, {3, 1, 1}, {1, 1}, {0, 0.3f}},
        {"skewing: uneven parent scale, turned child", {0, 0, 0}, {2, 1, 1}, {0, 0, 45}, {1, 1, 1}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Parent and child both sit away from the origin, so a lost translation shows as well.
        rt::Object& parent = place("parent", {1, -1, 0});
        parent.setLocalEulerAngles(c.parentEuler);
        parent.setLocalScale(c.parentScale);
        rt::Object& child = parent.createChild("child");
        child.setLocalPosition({0.5f, 0.25f, 0});
        child.setLocalEulerAngles(c.childEuler);
        child.setLocalScale(c.childScale);
        auto& box = child.addComponent<rt::BoxCollider2D>();
        box.size = c.size;
        box.offset = c.offset;

        int inside = 0;
        for (float x = -3; x <= 5; x += 0.13f)
            for (float y = -5; y <= 3; y += 0.13f) {
                // The second opinion: the world point is taken back into the child's space, where
                // the box is upright. dx and dy tell how far the point lies beyond the edges; for
                // a width of 2 and local x = 0.7, dx is 0.7 - 1 = -0.3, inside. Both must be
                // negative for a hit.
                const rt::Vec3 local = child.inverseTransformPoint({x, y, 0});
                const float dx = std::fabs(local.x - c.offset.x) - c.size.x / 2;
                const float dy = std::fabs(local.y - c.offset.y) - c.size.y / 2;
                // On an edge the two calculations may round differently, so points within 0.001 of
                // one are left out.
                if (std::fabs(dx) < 1e-3f || std::fabs(dy) < 1e-3f) continue;  // too close to call
                const bool expected = dx < 0 && dy < 0;
                inside += expected;
                ASSERT_EQ(hitAt({x, y}) == &child, expected) << c.what << " at " << x << ", " << y;
            }
        // Keeps a case from passing just because box and grid do not meet.
        EXPECT_GT(inside, 10) << c.what;
        // The box has to be gone before the next case, which uses the same place; that takes the
        // step as well.
        runtime.destroy(parent);
        runtime.step();
    }
}

TEST_F(Physics2DTest, TurnedBoxMissesTheCornersOfItsBounds)
{
    rt::Object& o = place("o", {0, 0, 0});
    o.setLocalEulerAngles({0, 0, 45});
    auto& box = o.addComponent<rt::BoxCollider2D>();
    box.size = {2, 2};
    // Half the diagonal of a 2 x 2 box, about 1.414. Turned by 45 degrees the box covers |x| + |y|
    // up to this value: 0.8 + 0.8 = 1.6 is outside, 0.7 + 0.7 = 1.4 inside.
    const float h = std::sqrt(2.0f);
    const rt::Bounds2D b = box.bounds();
    EXPECT_NEAR(b.min.x, -h, 1e-5f);
    EXPECT_NEAR(b.max.y, h, 1e-5f);

    EXPECT_TRUE(hits({h - 0.01f, 0})) << "the right-hand corner";
    EXPECT_FALSE(hits({0.8f, 0.8f})) << "inside the bounds, outside the box";
    EXPECT_TRUE(hits({0.7f, 0.7f})) << "just inside the edge";
}

TEST_F(Physics2DTest, TiltedAboutYIsSeenProjected)
{
    rt::Object& o = place("card", {0, 0, 0});
    o.addComponent<rt::BoxCollider2D>();  // 1 x 1
    // The cosine of 60 degrees is 0.5, so the half-width shrinks from 0.5 to 0.25: x = 0.2 hits
    // and 0.3 misses. The height keeps its half of 0.5.
    o.setLocalEulerAngles({0, 60, 0});    // half as wide as seen from the camera
    EXPECT_TRUE(hits({0.2f, 0.45f}));
    EXPECT_FALSE(hits({0.3f, 0}));
    // The projected width is now zero, so the transform cannot be inverted in the plane. The query
    // has to answer with a miss.
    o.setLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(hits({0.01f, 0})) << "edge-on, the box is a line";
}

TEST_F(Physics2DTest, CirclesStayRoundUnderUnevenScale)
{
    rt::Object& o = place("sun", {2, 0, 0});
    auto& circle = o.addComponent<rt::CircleCollider2D>();
    circle.radius = 0.5f;
    // The offset puts the centre at x = 3, so the circle runs from 2.5 to 3.5. The point (3.4,
    // 0.4) is about 0.57 from the centre, more than the radius of 0.5.
    circle.offset = {1, 0};
    EXPECT_TRUE(hits({3.45f, 0}));
    EXPECT_FALSE(hits({3.55f, 0}));
    EXPECT_FALSE(hits({3.4f, 0.4f})) << "outside the circle, inside its square";

    o.setLocalScale({2, 1, 1});
    // Offset (1, 0) lands at x = 4; the radius follows the larger scale, 2.
    EXPECT_TRUE(hits({4, 0.95f}));
    EXPECT_FALSE(hits({4, 1.05f}));
    // The diameter is 2 x 0.5 x 2 = 2 in both directions, although only x is scaled.
    EXPECT_NEAR(circle.bounds().size().x, 2, 1e-5f);
    EXPECT_NEAR(circle.bounds().size().y, 2, 1e-5f);
}

TEST_F(Physics2DTest, CapsulesHaveRoundEnds)
{
    // Worked out for the tall capsule: (0.45, 1.45) lies 0.45 across and 0.45 beyond the spine's
    // end, a distance of 0.64, so outside; (0.3, 1.35) is 0.46 away, so inside. A vertical capsule
    // of 2 x 1 has radius 1 and no room for a spine, which leaves a circle: (0.75, 0.75) is 1.06
    // from its centre and misses.
    struct Case {
        const char* what;
        rt::Vec2 size;
        rt::CapsuleDirection direction;
        rt::Vec2 point;
        bool inside;
    };
    // Vertical 1 x 3: a spine from y = -1 to 1 with radius 0.5.
    const Case cases[] = {
        {"side", {1, 3}, rt::CapsuleDirection::Vertical, {0.49f, 0.9f}, true},
        {"tip", {1, 3}, rt::CapsuleDirection::Vertical, {0, 1.49f}, true},
        {"past the tip", {1, 3}, rt::CapsuleDirection::Vertical, {0, 1.51f}, false},
        {"corner of the bounds", {1, 3}, rt::CapsuleDirection::Vertical, {0.45f, 1.45f}, false},
        {"on the cap", {1, 3}, rt::CapsuleDirection::Vertical, {0.3f, 1.35f}, true},
        {"horizontal tip", {3, 1}, rt::CapsuleDirection::Horizontal, {1.49f, 0}, true},
        {"horizontal corner", {3, 1}, rt::CapsuleDirection::Horizontal, {1.45f, 0.45f}, false},
        {"too short for its direction: a circle", {2, 1}, rt::CapsuleDirection::Vertical, {0, 0.99f}, true},
        {"too short, corner", {2, 1}, rt::CapsuleDirection::Vertical, {0.75f, 0.75f}, false},
    };
    rt::Object& o = place("kids", {0, 0, 0});
    auto& capsule = o.addComponent<rt::CapsuleCollider2D>();
    // One capsule serves all cases, so this also shows that a new size or direction counts from
    // the next query on.
    for (const Case& c : cases) {
        capsule.size = c.size;
        capsule.direction = c.direction;
        EXPECT_EQ(hits(c.point), c.inside) << c.what;
    }

    capsule.size = {1, 3};
    capsule.direction = rt::CapsuleDirection::Vertical;
    o.setLocalEulerAngles({0, 0, 90});
    o.setLocalScale({2, 1, 1});  // local x (across) doubles: radius 1, spine half-length 0.5
    EXPECT_TRUE(hits({-1.45f, 0})) << "the tip, turned onto the x axis";
    EXPECT_FALSE(hits({-1.55f, 0}));
    EXPECT_TRUE(hits({0, 0.95f}));
    const rt::Bounds2D b = capsule.bounds();
    // Along x the tip lies at 0.5 + 1 = 1.5, and across it the radius of 1 is the limit.
    EXPECT_NEAR(b.max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1, 1e-5f);
}

// ---------------------------------------------------------------- stacking

TEST_F(Physics2DTest, FrontmostIsSmallestWorldZThenLatestEnabled)
{
    rt::Object& back = place("back", {0, 0, 1});
    rt::Object& front = place("front", {0, 0, -1});
    rt::Object& middle = place("middle", {0, 0, 0});
    // Middle is enabled last, so front winning the first query shows that z is compared before the
    // order of enabling.
    for (rt::Object* o : {&back, &front, &middle}) o->addComponent<rt::CircleCollider2D>();
    EXPECT_EQ(hitAt({0, 0}), &front);

    front.setLocalPosition({0, 0, 2});
    EXPECT_EQ(hitAt({0, 0}), &middle) << "z is read at the moment of the query";

    rt::Object& holder = place("holder", {0, 0, -3});
    rt::Object& child = holder.createChild("child");
    child.addComponent<rt::CircleCollider2D>();
    EXPECT_EQ(hitAt({0, 0}), &child) << "world z, through the parent";
    // Takes the child out of the queries, as its z of -3 would hide the comparison of equal
    // depths.
    holder.setActive(false);

    // Equal z: the collider enabled last is in front.
    front.setLocalPosition({0, 0, 0});
    back.setLocalPosition({0, 0, 0});
    EXPECT_EQ(hitAt({0, 0}), &middle);
    // Switching off and on again moves the collider to the end of the order, and so to the front.
    back.getComponent<rt::CircleCollider2D>()->setEnabled(false);
    back.getComponent<rt::CircleCollider2D>()->setEnabled(true);
    EXPECT_EQ(hitAt({0, 0}), &back);

    std::vector<rt::Object*> order;
    // The list runs from front to back, which at equal z is the reverse of the order of enabling.
    for (const rt::PointHit& h : physics.overlapPointAll({0, 0}, rt::layers::kAll)) order.push_back(h.object);
    EXPECT_EQ(order, (std::vector<rt::Object*>{&back, &middle, &front}));
    EXPECT_TRUE(physics.overlapPointAll({0, 0}, 0).empty());
}

TEST_F(Physics2DTest, LaterObjectsOfALoadedSceneAreInFront)
{
    runtime.registerScene("pieces", [](rt::Scene& s) {
        for (const char* name : {"first", "second", "third"}) s.createObject(name).addComponent<rt::BoxCollider2D>();
        return true;
    });
    // The step is needed before the scene's objects can be queried.
    runtime.loadScene("pieces");
    runtime.step();
    rt::Object* hit = hitAt({0, 0});
    ASSERT_NE(hit, nullptr);
    // All three boxes lie at the origin, so only the order in which they were created and enabled
    // can decide.
    EXPECT_EQ(hit->name(), "third");
}

// ---------------------------------------------------------------- following the transform

TEST_F(Physics2DTest, HitsFollowMovesOfTheObjectAndItsAncestorsAtOnce)
{
    rt::Object& group = place("group", {0, 0, 0});
    rt::Object& a = group.createChild("a");
    rt::Object& b = group.createChild("b");
    // The two siblings are on different layers, so a query can look at one and skip the other.
    a.setLayer(kWorld);
    b.setLayer(kMenu);
    b.setLocalPosition({5, 0, 0});
    a.addComponent<rt::BoxCollider2D>();
    b.addComponent<rt::BoxCollider2D>();
    EXPECT_EQ(hitAt({0, 0}), &a);

    group.setLocalPosition({0, 10, 0});
    EXPECT_EQ(hitAt({0, 10}), &a);
    EXPECT_EQ(hitAt({5, 10}), &b) << "the sibling checked second in the query";
    EXPECT_FALSE(hits({0, 0}));

    // A query that skips `a` by its mask sees the group move through `b`; the
    // next query that does look at `a` must still notice.
    group.setLocalPosition({0, 20, 0});
    EXPECT_EQ(hitAt({5, 20}, 1u << kMenu), &b);
    EXPECT_EQ(hitAt({0, 20}, kWorldMask), &a);
    EXPECT_FALSE(hits({0, 10}));

    rt::Object& other = place("other", {-10, 0, 0});
    // With KeepWorld::No the local position of (0, 0) stays and the world position changes to that
    // of the new parent, x = -10.
    a.setParent(&other, rt::KeepWorld::No);
    EXPECT_EQ(hitAt({-10, 0}), &a);
    EXPECT_FALSE(hits({0, 20}, kWorldMask));
    // Done before the parents are destroyed, as the child would go with them otherwise.
    a.setParent(nullptr, rt::KeepWorld::No);
    runtime.destroy(other);
    runtime.destroy(group);
    runtime.step();
    EXPECT_EQ(hitAt({0, 0}), &a);
    // The box is now 4 wide, with its edges at 2, so 1.9 is a hit.
    a.setLocalScale({4, 4, 1});
    EXPECT_EQ(hitAt({1.9f, 1.9f}), &a);
}

TEST_F(Physics2DTest, DeepHierarchiesAndSharedObjects)
{
    // Twelve levels, each moved by 1 and turned by 10 degrees, so the last is turned by 120
    // degrees in all. A link missed or applied in the wrong order would shift the result clearly.
    rt::Object* o = &place("root", {0, 0, 0});
    for (int depth = 0; depth < 12; ++depth) {
        o = &o->createChild("level");
        o->setLocalPosition({1, 0, 0});
        o->setLocalEulerAngles({0, 0, 10});
    }
    auto& box = o->addComponent<rt::BoxCollider2D>();
    auto& circle = o->addComponent<rt::CircleCollider2D>();
    // Moves the circle 3 units away from the box on the same object, so a point tells which of the
    // two was hit.
    circle.offset = {0, 3};
    const rt::Vec3 tip = o->position();
    EXPECT_EQ(physics.overlapPoint(tip.xy(), rt::layers::kAll).collider, &box);
    const rt::Vec3 circleCentre = o->transformPoint({0, 3, 0});
    EXPECT_EQ(physics.overlapPoint(circleCentre.xy(), rt::layers::kAll).collider, &circle);
    // The two colliders share one object; switching one off must leave the other in place and
    // still following the transform.
    box.setEnabled(false);
    EXPECT_EQ(physics.overlapPoint(circleCentre.xy(), rt::layers::kAll).collider, &circle);
    EXPECT_FALSE(physics.overlapPoint(tip.xy(), rt::layers::kAll));
}

// Nodes are shared by objects with a common ancestor and go when the last
// holder lets go, also after re-parenting.
TEST_F(Physics2DTest, TransformNodesAreSharedAndFreed)
{
    // A cache of its own, apart from the one behind `physics`, so the counts hold only what is
    // acquired here.
    rt::detail::TransformCache cache;
    rt::Object& group = place("group", {1, 0, 0});
    rt::Object& a = group.createChild("a");
    rt::Object& b = group.createChild("b");
    rt::Object& elsewhere = place("elsewhere", {0, 5, 0});
    const auto na = cache.acquire(a);
    const auto nb = cache.acquire(b);
    // Both children and the group they share: acquiring `a` brings in the group, and `b` adds only
    // itself.
    EXPECT_EQ(cache.nodeCount(), 3);

    // `b` now hangs below an object the cache has not seen. The get() below notices this and adds
    // it: a, group, b and elsewhere make 4.
    b.setParent(&elsewhere, rt::KeepWorld::No);
    // Starts a new round of reading, so that get() looks at the transforms again.
    cache.beginPass();
    EXPECT_EQ(cache.get(nb, b).origin, (rt::Vec2{0, 5}));
    EXPECT_EQ(cache.nodeCount(), 4);
    // `a` was the last one below the group, so both go, and b with elsewhere remain.
    cache.release(na);
    EXPECT_EQ(cache.nodeCount(), 2) << "the group went with its last child";
    cache.release(nb);
    EXPECT_EQ(cache.nodeCount(), 0);
}

// ---------------------------------------------------------------- triggers

std::vector<std::string> gReports;

// Records "<own object>:<enter|stay>:<other collider's object>".
struct TriggerLog : rt::Component {
    void onTriggerEnter(rt::Collider2D& other) override { record("enter", other); }
    void onTriggerStay(rt::Collider2D& other) override { record("stay", other); }
    void record(const char* what, rt::Collider2D& other)
    {
        // Both sides of a contact write into the same list, so its order is the order of the
        // callbacks.
        gReports.push_back(object().name() + ":" + what + ":" + other.object().name());
    }
};

class TriggerTest : public Physics2DTest {
protected:
    // The list is global and outlives a test, so it has to be emptied before the next one.
    void SetUp() override { gReports.clear(); }

    // Places an object with a TriggerLog and one collider. isTrigger is set after the collider has
    // joined, which is early enough because contacts are looked for in the step.
    template <class C>
    C& collider(std::string name, rt::Vec3 position, bool trigger)
    {
        rt::Object& o = place(std::move(name), position);
        o.addComponent<TriggerLog>();
        auto& c = o.addComponent<C>();
        c.isTrigger = trigger;
        return c;
    }
    // Returns the reports of exactly one step, as a copy that later steps do not touch.
    std::vector<std::string> stepReports()
    {
        gReports.clear();
        runtime.step();
        return gReports;
    }
};

using Reports = std::vector<std::string>;

TEST_F(TriggerTest, EnterOnceThenStayOnBothSidesUntilApart)
{
    auto& bubble = collider<rt::CircleCollider2D>("bubble", {0, 0, 0}, true);
    // The near edge of the rock is at 0.9 - 0.5 = 0.4, within the bubble around the origin.
    auto& rock = collider<rt::BoxCollider2D>("rock", {0.9f, 0, 0}, false);
    collider<rt::BoxCollider2D>("far", {10, 0, 0}, false);

    EXPECT_EQ(stepReports(), (Reports{"bubble:enter:rock", "rock:enter:bubble"}));
    EXPECT_EQ(stepReports(), (Reports{"bubble:stay:rock", "rock:stay:bubble"}));
    // Switches off the listener and not the collider, so the contact goes on: when the rock
    // listens again it hears "stay" and not a second "enter".
    rock.object().getComponent<TriggerLog>()->setEnabled(false);
    EXPECT_EQ(stepReports(), (Reports{"bubble:stay:rock"})) << "disabled components hear nothing";
    rock.object().getComponent<TriggerLog>()->setEnabled(true);
    EXPECT_EQ(stepReports(), (Reports{"bubble:stay:rock", "rock:stay:bubble"}));

    // Halfway between the rock and the far box, touching neither.
    bubble.object().setLocalPosition({5, 0, 0});
    EXPECT_EQ(stepReports(), Reports{});
    bubble.object().setLocalPosition({0, 0, 0});
    EXPECT_EQ(stepReports(), (Reports{"bubble:enter:rock", "rock:enter:bubble"})) << "a new contact";

    bubble.setEnabled(false);
    bubble.setEnabled(true);
    EXPECT_EQ(stepReports(), (Reports{"rock:enter:bubble", "bubble:enter:rock"}))
        << "disabling ends the contact even between two steps; the rock, enabled first now, hears first";
}

TEST_F(TriggerTest, OnlyPairsWithATriggerAndNeverOnOneObject)
{
    // `a` and `b` overlap without a trigger, so nothing is reported between them. The circle on
    // `both` touches them as well, but neither side of those pairs is a trigger, and it does not
    // pair with the box on its own object.
    collider<rt::BoxCollider2D>("a", {0, 0, 0}, false);
    collider<rt::BoxCollider2D>("b", {0.5f, 0, 0}, false);
    rt::Object& both = place("both", {0.2f, 0, 0});
    both.addComponent<TriggerLog>();
    both.addComponent<rt::BoxCollider2D>().isTrigger = true;
    both.addComponent<rt::CircleCollider2D>();
    EXPECT_EQ(stepReports(), (Reports{"a:enter:both", "both:enter:a", "b:enter:both", "both:enter:b"}));
    both.getComponent<rt::BoxCollider2D>()->isTrigger = false;
    EXPECT_EQ(stepReports(), Reports{});

    // Placed at x = 10, away from the group above, so that only these two can meet.
    collider<rt::CircleCollider2D>("left", {10, 0, 0}, true);
    collider<rt::CircleCollider2D>("right", {10.5f, 0, 0}, true);
    EXPECT_EQ(stepReports(), (Reports{"left:enter:right", "right:enter:left"})) << "two triggers, one contact";
}

// A shape as plain data, turned into an object by `build` below, so the cases can be written as a
// table.
struct ShapeSpec {
    enum Kind { Box, Circle, Capsule } kind;
    rt::Vec2 size;  // a circle's radius in x; a capsule runs along its longer side
    float turn;     // degrees about z
    rt::Vec3 at;
};

TEST_F(TriggerTest, ContactsAreExactForEveryPairOfShapes)
{
    struct Case {
        const char* what;
        ShapeSpec trigger, other;
        bool touching;
    };
    using S = ShapeSpec;
    auto box = [](rt::Vec2 size, float turn, rt::Vec3 at) { return S{S::Box, size, turn, at}; };
    auto circle = [](float radius, rt::Vec3 at) { return S{S::Circle, {radius, 0}, 0, at}; };
    auto capsule = [](rt::Vec2 size, float turn, rt::Vec3 at) { return S{S::Capsule, size, turn, at}; };
    // A diamond is a box turned 45 degrees; a 1 x 1 one has its corners 0.707
    // from its centre. Tall capsules: 1 x 3, a spine from y = -1 to 1, radius 0.5.
    const S diamond = box({1, 1}, 45, {}), bigDiamond = box({2, 2}, 45, {});
    const S tall = capsule({1, 3}, 0, {}), wide = capsule({3, 1}, 0, {});
    // The big diamond's edge is 1 from its centre: a circle at (1.1, 1.1) is 1.56 away and leaves
    // a gap of 0.56, more than its radius of 0.3; at (0.8, 0.8) the gap is 0.13. Against the tall
    // capsule a circle touches up to 0.5 + 0.25 = 0.75 from the spine, so 0.7 touches and 0.8 does
    // not. The shapes lying deep inside another have no crossing edges, so a test of edges alone
    // would miss them.
    const Case cases[] = {
        {"diamond, circle: bounds overlap, shapes apart", bigDiamond, circle(0.3f, {1.1f, 1.1f}), false},
        {"diamond, circle touching", bigDiamond, circle(0.3f, {0.8f, 0.8f}), true},
        {"diamond, box: bounds overlap, shapes apart", diamond, box({1, 1}, 0, {0.9f, 0.9f}), false},
        {"diamond, box touching", diamond, box({1, 1}, 0, {0.8f, 0.8f}), true},
        {"circle deep inside a box", box({10, 10}, 0, {}), circle(0.2f, {1, 1}), true},
        {"box deep inside a capsule", capsule({4, 8}, 0, {}), box({0.5f, 0.5f}, 30, {0, 2}), true},
        {"capsule, circle beside the spine", tall, circle(0.25f, {0.7f, 0.5f}), true},
        {"capsule, circle clear of the side", tall, circle(0.25f, {0.8f, 0.5f}), false},
        {"capsule, circle above the tip", tall, circle(0.25f, {0, 1.7f}), true},
        {"capsule, circle by the bounds' corner", tall, circle(0.25f, {0.6f, 1.6f}), false},
        {"capsules tip to tip, apart", wide, capsule({3, 1}, 0, {3.1f, 0}), false},
        {"capsules tip to tip, touching", wide, capsule({3, 1}, 0, {2.9f, 0}), true},
        {"capsules crossing", wide, capsule({1, 3}, 0, {0, 1.9f}), true},
        {"capsule, diamond touching", tall, box({1, 1}, 45, {1.1f, 0}), true},
        {"capsule, diamond apart", tall, box({1, 1}, 45, {1.3f, 0}), false},
        {"turned capsule, box", capsule({1, 3}, 90, {}), box({1, 1}, 0, {1.9f, 0}), true},
    };
    auto build = [&](const char* name, const ShapeSpec& spec, bool trigger) -> rt::Object& {
        rt::Object& o = place(name, spec.at);
        o.setLocalEulerAngles({0, 0, spec.turn});
        o.addComponent<TriggerLog>();
        // Points to whichever collider is made, so the trigger flag is set in one place after the
        // branches.
        rt::Collider2D* c = nullptr;
        if (spec.kind == ShapeSpec::Box) {
            auto& box = o.addComponent<rt::BoxCollider2D>();
            box.size = spec.size;
            c = &box;
        } else if (spec.kind == ShapeSpec::Circle) {
            auto& circle = o.addComponent<rt::CircleCollider2D>();
            circle.radius = spec.size.x;
            c = &circle;
        } else {
            auto& capsule = o.addComponent<rt::CapsuleCollider2D>();
            capsule.size = spec.size;
            // The capsule runs along its longer side; equal sides count as vertical.
            capsule.direction =
                spec.size.x > spec.size.y ? rt::CapsuleDirection::Horizontal : rt::CapsuleDirection::Vertical;
            c = &capsule;
        }
        c->isTrigger = trigger;
        return o;
    };
    for (const Case& c : cases) {
        rt::Object& a = build("a", c.trigger, true);
        rt::Object& b = build("b", c.other, false);
        // `a` is built first, so it also hears first. A pair that does not touch must give an
        // empty list.
        EXPECT_EQ(stepReports(), c.touching ? (Reports{"a:enter:b", "b:enter:a"}) : Reports{}) << c.what;
        runtime.destroy(a);
        runtime.destroy(b);
        // Completes the destruction, so no shape of this case can touch one of the next.
        runtime.step();
    }
}

// Reacts to its first contact by switching colliders off or destroying them.
struct Saboteur : rt::Component {
    // Set by the test, which can then change its reaction between steps.
    std::function<void(rt::Collider2D&)> onEnter;
    void onTriggerEnter(rt::Collider2D& other) override
    {
        // Calling an empty std::function throws, so a saboteur without a task does nothing.
        if (onEnter) onEnter(other);
    }
};

TEST_F(TriggerTest, CallbacksMayDisableAndDestroyCollidersDuringTheStep)
{
    auto& net = collider<rt::BoxCollider2D>("net", {0, 0, 0}, true);
    // The net covers -2 to 2 in both directions, so fish at -1 and crab at 1 both lie in it.
    net.size = {4, 4};
    auto& fish = collider<rt::CircleCollider2D>("fish", {-1, 0, 0}, false);
    auto& crab = collider<rt::CircleCollider2D>("crab", {1, 0, 0}, false);
    auto& saboteur = net.object().addComponent<Saboteur>();
    saboteur.onEnter = [&](rt::Collider2D& other) {
        // Acts on the fish only, so the changes happen in the first contact, while that of the
        // crab is still waiting to be reported.
        if (&other == &fish) {
            runtime.destroy(fish.object());
            crab.setEnabled(false);
            net.object().addComponent<rt::CircleCollider2D>();  // a new collider, mid-step
        }
    };

    // The reports found before the callbacks still go out, in enable order.
    EXPECT_EQ(stepReports(), (Reports{"net:enter:fish", "fish:enter:net", "net:enter:crab", "crab:enter:net"}));
    EXPECT_EQ(physics.colliderCount(), 2) << "the net's two colliders; the fish went at the end of the frame";
    // Nothing is left to meet: the fish is gone, the crab is off, and the net's two colliders sit
    // on one object.
    EXPECT_EQ(stepReports(), Reports{});

    // A crab switched on again makes a new contact, so this step reports "enter".
    crab.setEnabled(true);
    // The net goes off during its own callback, yet the crab still hears of the contact in the
    // same step.
    saboteur.onEnter = [&](rt::Collider2D&) { net.setEnabled(false); };
    EXPECT_EQ(stepReports(), (Reports{"net:enter:crab", "crab:enter:net"}));
    EXPECT_EQ(stepReports(), Reports{}) << "the net switched itself off";
}

// ---------------------------------------------------------------- content

struct NoFileContext : rt::FieldContext {
    // Finds no object by name. The fields used below are numbers, pairs and flags, so none has to
    // be looked up.
    rt::Object* resolveObject(std::string_view) override { return nullptr; }
};

TEST_F(Physics2DTest, CollidersAreBuiltByNameFromContentFields)
{
    struct Field {
        const char* name;
        const char* text;
    };
    struct Case {
        const char* type;
        std::vector<Field> fields;
        rt::Vec2 inside, outside;
    };
    // Each point outside would be hit if a field were lost or the shape taken too simply. The box
    // runs from 0 to 2 in x, but without its offset would cover -0.1. The point (1.5, 1.5) is 2.12
    // from the centre of a circle of radius 2, and (1.45, 0.45) lies in the capsule's bounds but
    // beyond its round end.
    const Case cases[] = {
        {"BoxCollider2D", {{"size", "2 1"}, {"offset", "1 0"}, {"isTrigger", "true"}}, {1.9f, 0.4f}, {-0.1f, 0}},
        {"CircleCollider2D", {{"radius", "2"}}, {0, 1.9f}, {1.5f, 1.5f}},
        {"CapsuleCollider2D", {{"size", "3 1"}, {"direction", "1"}}, {1.4f, 0}, {1.45f, 0.45f}},
    };
    NoFileContext context;
    for (const Case& c : cases) {
        const rt::TypeInfo* type = rt::TypeRegistry::find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        ASSERT_TRUE(type->create);
        // Made on its own and filled in before it is attached, so the object receives a finished
        // collider.
        std::unique_ptr<rt::Component> component = type->create();
        for (const Field& f : c.fields) {
            const rt::FieldInfo* field = type->findField(f.name);
            ASSERT_NE(field, nullptr) << c.type << "." << f.name;
            // The field turns the text into a value and reports whether that worked, so a wrong
            // spelling shows here and not as a puzzling miss later.
            EXPECT_TRUE(field->assign(*component, {f.text, {}, {}}, context).ok()) << c.type << "." << f.name;
        }
        rt::Object& o = place(c.type, {0, 0, 0});
        // Ownership passes to the object, and `component` is empty afterwards.
        o.attach(std::move(component), *type);
        EXPECT_EQ(hitAt(c.inside), &o) << c.type;
        EXPECT_FALSE(hits(c.outside)) << c.type;
        // The next case uses the same place, so this collider has to stop answering.
        o.setActive(false);
    }
    // A point query finds triggers and other colliders alike, so the hits above say nothing about
    // this field.
    EXPECT_TRUE(rt::TypeRegistry::find("BoxCollider2D")->findField("isTrigger"));
}

}  // namespace
