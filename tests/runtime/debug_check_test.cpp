// In debug builds (the sanitizer run), a broken invariant stops at once and says what and where.
#include <gtest/gtest.h>

#include "runtime/objects/object.h"
#include "runtime/runtime.h"

namespace {

#ifndef NDEBUG
TEST(DebugChecks, AComponentIndexPastTheComponentsStopsAndSaysWhere)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    rt::Runtime runtime;
    rt::Object& o = runtime.createObject("o");
    EXPECT_DEATH(o.component(0), "Broken invariant: a component index within the object's components .*object.h");
}
#endif

}  // namespace
