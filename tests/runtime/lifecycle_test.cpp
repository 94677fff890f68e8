/*
 * These tests follow objects and components from creation to destruction, and check the object
 * tree they hang in. A recording component appends its label and step to a global list, and the
 * tests compare that list after activating, stepping, instantiating or destroying. Some steps
 * happen at once, such as enable and disable, while start, update and the removal of destroyed
 * objects wait for a frame. The later tests cover searching, reparenting and rotation and do not
 * use the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace {

std::vector<std::string> gEvents;

// Records each lifecycle step as "<name>.<step>".
struct Recorder : rt::Component {
    std::string label;
    // Points at another object, so that copying can be checked for references inside and outside
    // the copied tree.
    rt::Ref<rt::Object> buddy;
    void record(const char* step) { gEvents.push_back(label + "." + step); }
    void onCreate() override { record("create"); }
    void onEnable() override { record("enable"); }
    void onStart() override { record("start"); }
    void onUpdate() override { record("update"); }
    void onLateUpdate() override { record("late"); }
    void onDisable() override { record("disable"); }
    void onDestroy() override { record("destroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    // The list is global and outlives a test, so it is emptied here. Both fields are registered
    // with the type, and the copy test below reads them back from an instantiated object.
    void SetUp() override
    {
        gEvents.clear();
        rt::TypeBuilder<Recorder>("Recorder").field("label", &Recorder::label).field("buddy", &Recorder::buddy);
    }
    rt::Runtime runtime;
};

Recorder& addRecorder(rt::Object& o, std::string label)
{
    // On an active object outside a scene load, create and enable run inside this call, before the
    // label is set, and are recorded without a name. Tests that check those two steps therefore
    // add the recorder to an inactive object, a template or a scene being built; the others clear
    // the list first.
    auto& r = o.addComponent<Recorder>();
    r.label = std::move(label);
    return r;
}

TEST_F(Lifecycle, SceneLoadCreatesEverythingBeforeAnyStart)
{
    // The function only describes the scene. Nothing in it is created until the next step, so the
    // labels are in place by then.
    runtime.registerScene("level", [](rt::Scene& s) {
        rt::Object& a = s.createObject("a");
        addRecorder(a, "a");
        addRecorder(a.createChild("b"), "b");
        return true;
    });
    runtime.loadScene("level");
    EXPECT_TRUE(gEvents.empty()) << "a scene is present from the next frame";
    runtime.step();
    // Create and enable run as a pair for each object, parent before child, and the whole tree is
    // through them before the first start. Then start, update and late update each pass over both
    // objects in the same order.
    std::vector<std::string> expected{"a.create", "a.enable", "b.create", "b.enable", "a.start",
                                      "b.start",  "a.update", "b.update", "a.late",   "b.late"};
    EXPECT_EQ(gEvents, expected);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivation)
{
    rt::Object& o = runtime.createObject("o");
    // Made inactive before the recorder is added, so even create is held back, and a whole frame
    // passes without a record.
    o.setActive(false);
    addRecorder(o, "o");
    runtime.step();
    EXPECT_TRUE(gEvents.empty());
    o.setActive(true);
    // Activation runs create and enable immediately; start still waits for the next frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"o.create", "o.enable"}));
    gEvents.clear();
    runtime.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"o.start", "o.update", "o.late"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabled)
{
    rt::Object& o = runtime.createObject("o");
    o.setActive(false);
    auto& r = addRecorder(o, "o");
    // Disabled while its object is inactive, so activation creates the component but neither
    // enables nor starts it.
    r.setEnabled(false);
    o.setActive(true);
    runtime.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"o.create"}));
    r.setEnabled(true);
    // Switched on and off with no frame between, so both hooks run at once and start never gets
    // its turn.
    r.setEnabled(false);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"o.create", "o.enable", "o.disable"}));
}

TEST_F(Lifecycle, InstantiatingAnActiveTemplateCreatesAndEnablesAtOnce)
{
    // Built directly and not through the runtime, so it belongs to no scene and stepping does not
    // reach it.
    rt::Object tmpl("t");
    addRecorder(tmpl, "t");
    runtime.step();
    EXPECT_TRUE(gEvents.empty()) << "templates never run";
    rt::Object& copy = *runtime.instantiate(tmpl);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"t.create", "t.enable"}));
    EXPECT_EQ(copy.scene(), &runtime.activeScene());
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRemapsInnerReferences)
{
    rt::Object tmpl("root");
    rt::Object& inner = tmpl.createChild("inner");
    rt::Object& outside = runtime.createObject("outside");
    auto& a = addRecorder(tmpl, "a");
    // One reference points into the template's own tree and the other out of it. The first must
    // lead to the copy's child, and the second must stay as it is.
    a.buddy = &inner;
    auto& b = addRecorder(inner, "b");
    b.buddy = &outside;
    tmpl.setLocalPosition({1, 2, 0});

    rt::Object& copy = *runtime.instantiate(tmpl);
    auto* ca = copy.getComponent<Recorder>();
    auto* cb = copy.findChild("inner")->getComponent<Recorder>();
    ASSERT_TRUE(ca && cb);
    EXPECT_NE(ca, &a);
    EXPECT_EQ(ca->label, "a");
    EXPECT_EQ(ca->buddy.get(), copy.findChild("inner")) << "inside references point into the copy";
    EXPECT_EQ(cb->buddy.get(), &outside) << "outside references stay";
    EXPECT_EQ(copy.localPosition(), (rt::Vec3{1, 2, 0}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndClearsHandles)
{
    rt::Object& o = runtime.createObject("o");
    auto& r = addRecorder(o, "o");
    rt::Ref<rt::Object> objectRef(o);
    rt::Ref<Recorder> componentRef(r);
    runtime.step();
    gEvents.clear();

    // Requested between frames, so the object still gets the next frame's update and late update
    // before disable and destroy. Both handles are empty only after that frame.
    runtime.destroy(o);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    runtime.step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"o.update", "o.late", "o.disable", "o.destroy"}));
}

TEST_F(Lifecycle, DelayedDestroyOfAComponent)
{
    rt::Object& o = runtime.createObject("o");
    rt::Ref<Recorder> r(addRecorder(o, "o"));
    runtime.destroy(*r, 0.5f);
    // Checked at 0.45 s and again at 0.55 s, on either side of the 0.5 s delay. Only the component
    // is removed; its object stays, with no components left.
    runtime.run(0.45);
    EXPECT_TRUE(r);
    runtime.run(0.1);
    EXPECT_FALSE(r);
    EXPECT_EQ(o.componentCount(), 0);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivationReenables)
{
    rt::Object& p = runtime.createObject("p");
    addRecorder(p.createChild("c"), "c");
    runtime.step();
    gEvents.clear();
    // The child's own flag stays true and only its state within the tree changes, which is why
    // reactivating the parent brings it back. It was created already, so create does not run
    // again.
    p.setActive(false);
    EXPECT_FALSE(p.findChild("c")->activeInHierarchy());
    EXPECT_TRUE(p.findChild("c")->activeSelf());
    p.setActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(Lifecycle, FindsComponentsAcrossTheTree)
{
    rt::Object& root = runtime.createObject("root");
    rt::Object& mid = root.createChild("mid");
    rt::Object& leaf = mid.createChild("leaf");
    auto& r = addRecorder(leaf, "leaf");
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &r);
    EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
    EXPECT_EQ(runtime.findObject("root/mid/leaf"), &leaf);
    EXPECT_EQ(runtime.findFirstActive<Recorder>(), &r);
    // Switching off the middle object hides the leaf from plain searches, though the leaf's own
    // flag is unchanged. Passing true includes inactive objects.
    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(runtime.findFirstActive<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ChildOrderAndReparenting)
{
    rt::Object& a = runtime.createObject("a");
    rt::Object& b = runtime.createObject("b");
    a.setLocalPosition({10, 0, 0});
    a.setLocalScale({2, 2, 1});
    rt::Object& c1 = a.createChild("c1");
    rt::Object& c2 = a.createChild("c2");
    c2.moveToFirst();
    EXPECT_EQ(a.child(0), &c2);
    EXPECT_EQ(c1.childIndex(), 1);

    c1.setLocalPosition({1, 0, 0});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12.
    EXPECT_EQ(c1.position(), (rt::Vec3{12, 0, 0}));
    c1.setParent(&b, rt::KeepWorld::Yes);
    EXPECT_EQ(c1.position(), (rt::Vec3{12, 0, 0}));
    // Keeping the world placement moves the old parent's scale of 2 into the child, since the new
    // parent is not scaled.
    EXPECT_EQ(c1.localScale(), (rt::Vec3{2, 2, 1}));
    // Here the local values are kept instead, so c2 goes to the new parent's own position.
    c2.setParent(&b, rt::KeepWorld::No);
    EXPECT_EQ(c2.localPosition(), (rt::Vec3{0, 0, 0}));
    EXPECT_EQ(b.childCount(), 2);
    EXPECT_EQ(a.childCount(), 0);
}

TEST_F(Lifecycle, RotationAsEulerAndQuaternion)
{
    rt::Object& o = runtime.createObject("o");
    o.setLocalEulerAngles({0, 0, 90});
    // A quarter turn about z carries the x axis onto the y axis. The comparison is approximate
    // because sine and cosine round.
    rt::Vec3 p = o.transformPoint({1, 0, 0});
    EXPECT_TRUE(rt::nearlyEqual(p, {0, 1, 0})) << p.x << " " << p.y;
    EXPECT_TRUE(rt::nearlyEqual(o.localEulerAngles(), {0, 0, 90}));
    o.setLocalEulerAngles({0, 0, -30});
    // Angles read back as positive, so -30 returns as 330, the same rotation.
    EXPECT_TRUE(rt::nearlyEqual(o.localEulerAngles(), {0, 0, 330}));
    EXPECT_TRUE(rt::nearlyEqual(o.inverseTransformPoint(o.transformPoint({3, 4, 0})), {3, 4, 0}));
}

}  // namespace
