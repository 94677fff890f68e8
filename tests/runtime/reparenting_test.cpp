/*
 * Checks which parent changes an object refuses, and that a refusal leaves it exactly where it
 * was. Each RefusedMove row picks an object and a new parent from a fresh Trees; the parameterized
 * test records the object's state, calls setParent, and compares the state and the log afterwards.
 * A plain test at the end covers the opposite case, a template child that is allowed to move into
 * a scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "runtime/log/log.h"
#include "runtime/runtime.h"

namespace {

// A scene tree a > b and a template tree t > tc, each object with a place off the origin.
struct Trees {
    rt::Runtime runtime;
    // Members are built in this order, so the runtime has to come before a, and each parent before
    // its child.
    rt::Object& a = runtime.createObject("a");
    rt::Object& b = a.createChild("b");
    rt::Object t{"t"};
    rt::Object& tc = t.createChild("tc");
    Trees()
    {
        a.setLocalPosition({1, 2, 0});
        b.setLocalPosition({3, 4, 0});
        tc.setLocalPosition({5, 6, 0});
    }
};

struct RefusedMove {
    const char* what;
    // The rows exist before any Trees does, so they hold functions that pick the objects later. A
    // null from newParent asks for a move to the root.
    std::function<rt::Object&(Trees&)> mover;
    std::function<rt::Object*(Trees&)> newParent;
};

void PrintTo(const RefusedMove& move, std::ostream* out) { *out << move.what; }

class RefusedReparenting : public ::testing::TestWithParam<RefusedMove> {};

TEST_P(RefusedReparenting, ChangesNothingAndSaysWhy)
{
    Trees trees;
    rt::Object& mover = GetParam().mover(trees);
    // Turns false if the object is freed, so it is tested before mover is touched again.
    const rt::Ref<rt::Object> handle(mover);
    rt::Object* const parentBefore = mover.parent();
    const int indexBefore = mover.childIndex();
    const rt::Vec3 positionBefore = mover.position();
    const bool activeBefore = mover.activeInHierarchy();

    rt::LogCapture log;
    mover.setParent(GetParam().newParent(trees));

    ASSERT_TRUE(handle) << "the refused object was freed";
    EXPECT_EQ(mover.parent(), parentBefore);
    // TemplateRootIntoScene has no parent, so there is no index to compare. The index is asserted
    // because the next line uses it to ask the parent for its child.
    if (parentBefore) {
        ASSERT_EQ(mover.childIndex(), indexBefore);
        EXPECT_EQ(parentBefore->child(indexBefore), &mover) << "no longer among its parent's children";
    }
    EXPECT_EQ(mover.position(), positionBefore);
    EXPECT_EQ(mover.activeInHierarchy(), activeBefore);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, rt::LogLevel::Error);
    EXPECT_TRUE(log.contains("\"" + mover.name() + "\"")) << log.lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReparenting,
    ::testing::Values(RefusedMove{"TemplateChildToRoot", [](Trees& t) -> rt::Object& { return t.tc; },
                                  [](Trees&) -> rt::Object* { return nullptr; }},
                      RefusedMove{"UnderItsOwnChild", [](Trees& t) -> rt::Object& { return t.a; },
                                  [](Trees& t) -> rt::Object* { return &t.b; }},
                      RefusedMove{"UnderItself", [](Trees& t) -> rt::Object& { return t.b; },
                                  [](Trees& t) -> rt::Object* { return &t.b; }},
                      RefusedMove{"SceneObjectIntoTemplate", [](Trees& t) -> rt::Object& { return t.b; },
                                  [](Trees& t) -> rt::Object* { return &t.tc; }},
                      RefusedMove{"TemplateRootIntoScene", [](Trees& t) -> rt::Object& { return t.t; },
                                  [](Trees& t) -> rt::Object* { return &t.a; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Reparenting, TemplateChildMovesIntoASceneAndComesAlive)
{
    Trees trees;
    // tc was the only child of t, so the template's count drops from 1 to 0.
    trees.tc.setParent(&trees.b);
    EXPECT_EQ(trees.tc.parent(), &trees.b);
    EXPECT_EQ(trees.t.childCount(), 0);
    EXPECT_EQ(trees.tc.scene(), trees.b.scene());
    EXPECT_TRUE(trees.tc.activeInHierarchy());
}

}  // namespace
