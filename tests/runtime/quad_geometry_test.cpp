// Textured quads cut to the clip box before a device sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/rendering/detail/quad_geometry.h"

namespace {

using rt::detail::GeometryVertex;
using rt::detail::PixelBox;
using rt::detail::TexturedQuad;

struct Cut {
    std::vector<GeometryVertex> vertices;
    std::vector<int> indices;
};

Cut cut(const TexturedQuad& quad, PixelBox clip = {0, 0, 100, 100})
{
    Cut c;
    rt::detail::appendClippedQuad(quad, 10, 10, clip, c.vertices, c.indices);
    return c;
}

// A square from (x0, y0) to (x1, y1), the whole 10 x 10 texture over it.
TexturedQuad square(float x0, float y0, float x1, float y1)
{
    return {.topLeft = {x0, y0}, .topRight = {x1, y0}, .bottomLeft = {x0, y1}, .srcW = 10, .srcH = 10};
}

TEST(QuadGeometry, AQuadInsideIsTwoTriangles)
{
    const Cut c = cut(square(10, 20, 30, 40));
    ASSERT_EQ(c.vertices.size(), 4u);
    EXPECT_EQ(c.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_FLOAT_EQ(c.vertices[2].x, 30);
    EXPECT_FLOAT_EQ(c.vertices[2].y, 40);
    EXPECT_FLOAT_EQ(c.vertices[2].u, 1);
    EXPECT_FLOAT_EQ(c.vertices[2].v, 1);
}

TEST(QuadGeometry, WhatReachesPastTheBoxIsCutWithItsTextureCoordinates)
{
    // 50,000 pixels wide, its left edge at 50: the box keeps 50 to 100, the first 1/1000 of the texture.
    const Cut wide = cut(square(50, 0, 50050, 100));
    ASSERT_EQ(wide.vertices.size(), 4u);
    for (const GeometryVertex& v : wide.vertices) {
        EXPECT_GE(v.x, 50);
        EXPECT_LE(v.x, 100);
        EXPECT_NEAR(v.u, (v.x - 50) / 50000, 1e-6);
    }

    // Turned by 45 degrees and far larger than the box: the box itself, cut out of it.
    const float r = 1e6f;
    const Cut turned =
        cut({.topLeft = {50, 50 - r}, .topRight = {50 + r, 50}, .bottomLeft = {50 - r, 50}, .srcW = 10, .srcH = 10});
    ASSERT_GE(turned.vertices.size(), 3u);
    ASSERT_LE(turned.vertices.size(), 8u);
    for (const GeometryVertex& v : turned.vertices) {
        EXPECT_GE(v.x, 0);
        EXPECT_LE(v.x, 100);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.y, 100);
    }
    EXPECT_EQ(turned.indices.size(), (turned.vertices.size() - 2) * 3);
}

TEST(QuadGeometry, NothingOutsideTheBoxOrNotFinite)
{
    EXPECT_TRUE(cut(square(200, 200, 300, 300)).vertices.empty());
    EXPECT_TRUE(cut(square(10, 10, 20, 20), {0, 0, 0, 0}).vertices.empty()) << "an empty clip";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(cut(square(nan, 10, 20, 20)).vertices.empty());
    EXPECT_TRUE(cut(square(10, 10, std::numeric_limits<float>::infinity(), 20)).vertices.empty());
}

}  // namespace
