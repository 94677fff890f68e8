#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "runtime/backends/sdl_system_info.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/log/log.h"

namespace {

// SDL's dummy video driver, asked for, so a window opens with no display.
class SdlVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    void TearDown() override
    {
        while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }

    static std::unique_ptr<rt::SdlWindow> openWindow()
    {
        return rt::SdlWindow::open(
            {.mode = rt::WindowMode::Windowed, .width = 64, .height = 48, .screenWidth = 64, .screenHeight = 48});
    }

    rt::LogCapture log;
};

TEST_F(SdlVideo, TheWindowTakesOverTheVideoThatMeasuringStarted)
{
    const rt::SystemInfo info = rt::measureSystem();
    EXPECT_GT(info.desktopWidth, 0);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "still up for the window";
    std::unique_ptr<rt::SdlWindow> window = openWindow();
    ASSERT_TRUE(window);
    window.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "started once, ended with the window";
}

TEST_F(SdlVideo, AWindowAloneStartsAndEndsTheVideo)
{
    std::unique_ptr<rt::SdlWindow> window = openWindow();
    ASSERT_TRUE(window);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    window.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// The window is made for the renderer SDL tries first; where that one cannot
// serve (no OpenGL on this driver), a plain window takes the software renderer.
TEST_F(SdlVideo, AWindowOpensWhereTheFirstRendererCannotServe)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    std::unique_ptr<rt::SdlWindow> window = openWindow();
    ASSERT_TRUE(window);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(window->device(), &info), 0);
    EXPECT_STREQ(info.name, "software");
}

}  // namespace
