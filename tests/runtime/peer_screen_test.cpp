#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/peers/peer_screen.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/register_types.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/png_file.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;
using rt::Rgba8;

constexpr Rgba8 kBody{255, 0, 0, 255};
constexpr Rgba8 kNotch{0, 0, 255, 255};

// A 32 x 32 picture, red with a blue notch in the middle of its right edge,
// as the peers' sprite shows its angle.
rt::Image notched()
{
    rt::Image image(32, 32, kBody);
    for (int y = 12; y < 20; ++y)
        for (int x = 24; x < 32; ++x) image.set(x, y, kNotch);
    return image;
}

struct Turn {
    float clockwiseDegrees;
    int notchX, notchY;  // where the notch shows, in pixels from the sprite's centre, y down
};

// A sprite placed and turned through the mapping lands where the peers draw
// it: their pixels, top-left origin, y down, clockwise on screen.
class PeerScreenMapping : public ::testing::TestWithParam<Turn> {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("orbilo-peer-screen-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(int(GetParam().clockwiseDegrees)));
        fs::create_directories(root / "Images");
        ASSERT_TRUE(rt::savePng(notched(), root / "Images/notched.png"));
        runtime = std::make_unique<rt::Runtime>(rt::RuntimeSettings{
            .screenWidth = screen.width, .screenHeight = screen.height, .resourcesRoot = root.string()});
        rt::registerRuntimeTypes();
        rt::Object& eye = runtime->createObject("camera");
        eye.setTag("MainCamera");
        eye.setPosition({0, 0, -10});
        eye.addComponent<rt::Camera>().orthographicSize = screen.orthographicSize();
        renderer = rt::Renderer::createHeadless(*runtime);
        ASSERT_TRUE(renderer);
    }

    void TearDown() override
    {
        renderer.reset();
        runtime.reset();
        fs::remove_all(root);
    }

    peers::PeerScreen screen{.width = 200, .height = 100};
    fs::path root;
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::Renderer> renderer;
};

TEST_P(PeerScreenMapping, DrawsWhereThePeersDraw)
{
    const Turn turn = GetParam();
    const int x = 40, y = 30;  // off centre in both directions, so a flipped axis shows
    rt::Object& o = runtime->createObject("sprite");
    o.addComponent<rt::SpriteRenderer>().picture = rt::pictures::load("Images/notched");
    o.setPosition(screen.toWorld(float(x), float(y)));
    o.setLocalEulerAngles({0, 0, peers::PeerScreen::toZRotation(turn.clockwiseDegrees)});
    runtime->step();
    const rt::Image frame = renderer->readFrame();  // top row first, as the peers count rows

    EXPECT_EQ(frame.at(x + turn.notchX, y + turn.notchY), kNotch);
    EXPECT_EQ(frame.at(x - turn.notchX, y - turn.notchY), kBody) << "the opposite edge";
    EXPECT_EQ(frame.at(x + turn.notchY, y - turn.notchX), kBody) << "a quarter turn away";
    EXPECT_EQ(frame.at(x - turn.notchY, y + turn.notchX), kBody) << "a quarter turn away";
    EXPECT_NE(frame.at(x + 20, y), kBody) << "32 pixels wide: nothing 20 pixels from the centre";
    EXPECT_NE(frame.at(x, y + 20), kBody);
}

INSTANTIATE_TEST_SUITE_P(Turns, PeerScreenMapping,
                         ::testing::Values(Turn{0, 10, 0}, Turn{90, 0, 10}, Turn{180, -10, 0}, Turn{270, 0, -10},
                                           Turn{-90, 0, -10}),
                         [](const ::testing::TestParamInfo<Turn>& info) {
                             const int degrees = int(info.param.clockwiseDegrees);
                             return (degrees < 0 ? "Minus" : "Clockwise") +
                                    std::to_string(degrees < 0 ? -degrees : degrees);
                         });

}  // namespace
