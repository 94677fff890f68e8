// What one runtime's content named does not carry into the next runtime.
#include <gtest/gtest.h>

#include "runtime/objects/layers.h"
#include "runtime/runtime.h"

namespace {

TEST(Layers, EachRuntimeStartsFromTheBuiltInNames)
{
    {
        rt::Runtime first;
        rt::layers::define(9, "Menu");
        rt::layers::define(5, "Overlay");
        EXPECT_EQ(rt::layers::byName("Menu"), 9);
    }
    rt::Runtime second;
    EXPECT_EQ(rt::layers::byName("Menu"), -1);
    EXPECT_EQ(rt::layers::byName("UI"), 5);
    EXPECT_EQ(rt::layers::name(0), "Default");
}

}  // namespace
