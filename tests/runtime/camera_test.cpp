/*
 * Checks how an orthographic camera converts between screen pixels and world units, and how it is
 * picked, notified and filled in from text. The tests build a fresh runtime, hang a camera on an
 * object and read results back through the public calls, so they share no state. The view reaches
 * orthographicSize units above and below its centre and that size times the aspect to either side,
 * with pixel (0, 0) at its lower left corner. Depth on the screen is the distance along z from the
 * camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/field_traits.h"
#include "runtime/objects/type_info.h"
#include "runtime/runtime.h"

namespace {

using rt::Vec3;

// Compares within 0.001 because the conversions go through float scaling and rotation. On a
// mismatch both vectors are printed.
void expectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_TRUE(rt::nearlyEqual(actual, expected, 1e-3f))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

struct ViewCase {
    const char* what;
    int screenWidth, screenHeight;
    float orthographicSize;
    Vec3 position;
    float setAspect;  // 0: from the screen
    float halfWidth;  // world units the view reaches right of its centre
};

class CameraView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraView, ScreenCornersAndCentreMapToTheViewEdgesAndBack)
{
    const ViewCase c = GetParam();
    rt::Runtime runtime;
    runtime.setScreenSize(c.screenWidth, c.screenHeight);
    rt::Object& o = runtime.createObject("camera");
    o.setPosition(c.position);
    auto& camera = o.addComponent<rt::Camera>();
    camera.orthographicSize = c.orthographicSize;
    // 0 leaves the aspect following the screen. In the second case 2 replaces 1024 / 768, so the
    // half width is 7.68 x 2 = 15.36.
    if (c.setAspect > 0) camera.setAspect(c.setAspect);

    const float w = float(c.screenWidth), h = float(c.screenHeight), s = c.orthographicSize;
    const Vec3 p = c.position;
    // A Vec2 has no depth, so the result lies in the camera's own z plane.
    expectNear(camera.screenToWorld(rt::Vec2{0, 0}), {p.x - c.halfWidth, p.y - s, p.z});
    expectNear(camera.screenToWorld(Vec3{w, h, 1}), {p.x + c.halfWidth, p.y + s, p.z + 1});
    expectNear(camera.screenToWorld(Vec3{w / 2, h / 2, camera.nearClipPlane}), {p.x, p.y, p.z + 0.3f});
    // Half way from the centre to an edge is a quarter of the screen: 0.5 + 0.25 across and 0.5 -
    // 0.25 up. For 1920 x 1080 that is pixel (1440, 270), at depth 10 from a camera at z -10.
    expectNear(camera.worldToScreen({p.x + c.halfWidth / 2, p.y - s / 2, 0}), {0.75f * w, 0.25f * h, -p.z});

    // The last point lies outside the screen, so a conversion that clamped to its edges would fail
    // here.
    for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{w, h, 10}, Vec3{123, 45, 3}, Vec3{-50, 2 * h, 0.3f}})
        expectNear(camera.worldToScreen(camera.screenToWorld(screen)), screen);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraView,
    ::testing::Values(ViewCase{"WideScreen", 1920, 1080, 5, {0, 0, -10}, 0, 5 * 1920.0f / 1080},
                      ViewCase{"AspectSetWiderThanTheScreen", 1024, 768, 7.68f, {3, -2, -10}, 2, 15.36f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Camera, AspectFollowsTheScreenUnlessSet)
{
    rt::Runtime runtime;
    auto& camera = runtime.createObject("camera").addComponent<rt::Camera>();
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080);
    runtime.setScreenSize(1000, 500);
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    camera.setAspect(1.5f);
    runtime.setScreenSize(800, 800);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    // Resetting picks up the current 800 x 800 screen, not the one in force when the aspect was
    // set.
    camera.resetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 1);
}

TEST(Camera, TurnsTheViewWithItsObject)
{
    rt::Runtime runtime;
    runtime.setScreenSize(200, 100);
    rt::Object& o = runtime.createObject("camera");
    // A quarter turn about z points the camera's right along world +y, so 10 units right of the
    // centre becomes (0, 10, 0).
    o.setLocalEulerAngles({0, 0, 90});
    auto& camera = o.addComponent<rt::Camera>();
    expectNear(camera.screenToWorld(rt::Vec2{200, 50}), {0, 10, 0});  // the screen's right edge, 2 x 5 units away
    expectNear(camera.worldToScreen({0, 10, 0}), {200, 50, 0});
}

TEST(Camera, ConversionWithoutAViewLogsAndGivesZero)
{
    rt::Runtime runtime;
    auto& camera = runtime.createObject("flat").addComponent<rt::Camera>();
    // A view of no height leaves nothing to scale by.
    camera.orthographicSize = 0;
    rt::LogCapture log;
    expectNear(camera.worldToScreen({1, 1, 1}), {});
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"flat\""));
}

TEST(Camera, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera)
{
    rt::Runtime runtime;
    EXPECT_EQ(rt::Camera::main(), nullptr);

    rt::Object& untagged = runtime.createObject("untagged");
    untagged.addComponent<rt::Camera>();
    EXPECT_EQ(rt::Camera::main(), nullptr) << "a camera without the tag is never main";

    rt::Object& a = runtime.createObject("a");
    a.setTag("MainCamera");
    auto& first = a.addComponent<rt::Camera>();
    rt::Object& b = runtime.createObject("b");
    b.setTag("MainCamera");
    auto& second = b.addComponent<rt::Camera>();
    EXPECT_EQ(rt::Camera::main(), &first);

    first.setEnabled(false);
    EXPECT_EQ(rt::Camera::main(), &second);
    first.setEnabled(true);
    EXPECT_EQ(rt::Camera::main(), &second) << "re-enabled cameras come after the ones already enabled";
    // The second camera stays enabled itself; its inactive object alone rules it out.
    b.setActive(false);
    EXPECT_EQ(rt::Camera::main(), &first);
    // Changing the tag counts at the next call, without enabling the camera again.
    a.setTag("Untagged");
    EXPECT_EQ(rt::Camera::main(), nullptr);
}

// Counts onPostRender calls.
struct PostRenderCounter : rt::Component {
    int calls = 0;
    void onPostRender() override { ++calls; }
};

TEST(Camera, ComponentsOnItsObjectGetPostRenderWhileItIsEnabled)
{
    rt::Runtime runtime;
    rt::Object& o = runtime.createObject("camera");
    auto& camera = o.addComponent<rt::Camera>();
    auto& onCamera = o.addComponent<PostRenderCounter>();
    auto& elsewhere = runtime.createObject("other").addComponent<PostRenderCounter>();
    runtime.step();
    runtime.step();
    // The third step must add nothing, which leaves the count at 2.
    camera.setEnabled(false);
    runtime.step();
    EXPECT_EQ(onCamera.calls, 2);
    EXPECT_EQ(elsewhere.calls, 0);
}

// The fields assigned below are plain numbers, so no object ever has to be resolved.
struct NoReferences : rt::FieldContext {
    rt::Object* resolveObject(std::string_view) override { return nullptr; }
};

TEST(Camera, ContentSetsItsFieldsByName)
{
    rt::Runtime runtime;
    // Has to come before the lookup, which finds the type by its registered name.
    rt::Camera::registerType();
    const rt::TypeInfo* type = rt::TypeRegistry::find("Camera");
    ASSERT_NE(type, nullptr);
    auto& camera = runtime.createObject("camera").addComponent<rt::Camera>();
    NoReferences context;
    for (auto [field, text] : {std::pair{"orthographicSize", "7.68"}, std::pair{"nearClipPlane", "1"}}) {
        const rt::FieldInfo* info = type->findField(field);
        ASSERT_NE(info, nullptr) << field;
        rt::FieldValue value;
        value.text = text;
        rt::Result<void> assigned = info->assign(camera, value, context);
        EXPECT_TRUE(assigned) << assigned.problem().message;
    }
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7.68f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane, 1);
}

}  // namespace
