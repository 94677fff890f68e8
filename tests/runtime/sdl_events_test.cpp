/*
 * Feeds hand-made SDL events through the translation into runtime input and checks kind, finger,
 * position and the wish to quit, with no window opened. Positions depend on a letterbox, the
 * rectangle in which the screen's picture is shown inside the window, so its fitting is tested by
 * itself as well. SDL measures y downwards from the top of the window, while the runtime measures
 * it upwards from the bottom of the screen. Expected positions in the tables follow from the
 * letterbox given to the translation.
 */
#include <gtest/gtest.h>
#include <SDL.h>

#include <optional>
#include <vector>

#include "runtime/backends/letterbox.h"
#include "runtime/backends/sdl_events.h"

namespace {

using rt::InputEvent;
using rt::Letterbox;
using rt::Vec2;

// The mouse id tells a real mouse from one that SDL imitates from a touch, which carries
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = mouse;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 mouse = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = mouse;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, and not as pixels. The
// default device is an ordinary one, different from SDL_MOUSE_TOUCHID, which marks touches
// imitated from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(id);
    return e;
}

SDL_Event plain(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

void expectSameInput(const std::optional<InputEvent>& actual, const std::optional<InputEvent>& expected)
{
    // A failed ASSERT leaves this helper alone and not the calling loop, so the remaining cases
    // still run. It also guards the dereferences below: past the next line both values are known
    // to be present.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected) return;
    EXPECT_EQ(actual->kind, expected->kind);
    EXPECT_EQ(actual->fingerId, expected->fingerId);
    EXPECT_EQ(actual->position, expected->position);
}

TEST(SdlEvents, EachPhysicalInputBecomesOneRuntimeEventWithYUp)
{
    struct Case {
        const char* name;
        SDL_Event event;
        std::optional<InputEvent> input;
        bool quit = false;
    };
    // A window of the screen's own size: a mouse pixel maps to its centre, y flipped.
    const Letterbox window = Letterbox::fit(1280, 720, 1280, 720);
    // A pixel at (100, 200) has its centre at (100.5, 200.5), and 720 - 200.5 gives 519.5. Fingers
    // get no half pixel: (0.5, 0.25) becomes 0.5 * 1280 = 640 and (1 - 0.25) * 720 = 540. Copied
    // events must give nothing, or one touch would count twice.
    const std::vector<Case> cases = {
        {"left press", mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), InputEvent::mouseDown({100.5f, 519.5f})},
        {"left release", mouseButton(SDL_MOUSEBUTTONUP, 100, 200), InputEvent::mouseUp({100.5f, 519.5f})},
        {"motion to the bottom-left pixel", mouseMotion(0, 719), InputEvent::mouseMove({0.5f, 0.5f})},
        {"right press", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), std::nullopt},
        {"press copied from a touch", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         std::nullopt},
        {"motion copied from a touch", mouseMotion(10, 10, SDL_TOUCH_MOUSEID), std::nullopt},
        {"finger down", finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), InputEvent::touchDown(3, {640, 540})},
        {"finger motion", finger(SDL_FINGERMOTION, 3, 0.25f, 0.5f), InputEvent::touchMove(3, {320, 360})},
        {"finger up", finger(SDL_FINGERUP, 3, 1, 1), InputEvent::touchUp(3, {1280, 0})},
        {"finger copied from the mouse", finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), std::nullopt},
        // -1 would read as the mouse (rt::Input::kMouse).
        {"negative finger id", finger(SDL_FINGERDOWN, -1, 0, 0), InputEvent::touchDown(0x7FFFFFFF, {0, 720})},
        {"escape down", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), InputEvent::backDown()},
        {"escape up", key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), InputEvent::backUp()},
        {"escape held (repeat)", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1), std::nullopt},
        {"system back down", key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), InputEvent::backDown()},
        {"system back up", key(SDL_KEYUP, SDL_SCANCODE_AC_BACK), InputEvent::backUp()},
        {"another key", key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), std::nullopt},
        {"window closed", windowEvent(SDL_WINDOWEVENT_CLOSE), std::nullopt, true},
        {"window resized", windowEvent(SDL_WINDOWEVENT_RESIZED), std::nullopt},
        {"quit", plain(SDL_QUIT), std::nullopt, true},
        {"system ends the app", plain(SDL_APP_TERMINATING), std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Input and quit are separate results, so each is checked for each event: a closed window
        // asks to quit and carries no input.
        const rt::TranslatedEvent t = rt::translateSdlEvent(c.event, window);
        expectSameInput(t.input, c.input);
        EXPECT_EQ(t.quit, c.quit);
    }
}

TEST(SdlEvents, LetterboxCentresTheScreenAtTheLargestScaleThatFits)
{
    struct Case {
        const char* name;
        int windowWidth, windowHeight;
        float x, y, width, height;
    };
    // The scale is the smaller of the two ratios. For 960 x 1000 these are 0.5 and about 0.93, so
    // the picture is 960 x 540 and the 460 pixels left over split into bars of 230. For 2000 x 540
    // the height decides, leaving (2000 - 960) / 2 = 520 on each side. A window of no size gets
    // the screen's own size at the origin.
    const std::vector<Case> cases = {
        {"same shape", 1920, 1080, 0, 0, 1920, 1080},
        {"taller: bars above and below", 960, 1000, 0, 230, 960, 540},
        {"wider: bars left and right", 2000, 540, 520, 0, 960, 540},
        {"larger, same shape", 3840, 2160, 0, 0, 3840, 2160},
        {"minimised", 0, 0, 0, 0, 1920, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box = Letterbox::fit(1920, 1080, c.windowWidth, c.windowHeight);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
    }
}

TEST(SdlEvents, PointersMapThroughTheLetterboxIntoScreenPixels)
{
    // 1920 x 1080 shown at half size, 230 window pixels of bar above and below.
    const Letterbox window = Letterbox::fit(1920, 1080, 960, 1000);
    struct Case {
        const char* name;
        SDL_Event event;
        Vec2 expected;
    };
    // Window pixel (480, 100) has its centre at 100.5, which is 129.5 above the picture; doubled,
    // that is 259 beyond the top, hence 1080 + 259 = 1339. Positions in the bars are thus not
    // clamped to the screen. The low finger is at 0.75 * 1000 = 750, so (750 - 230) * 2 = 1040
    // from the top and 40 from the bottom.
    const std::vector<Case> cases = {
        {"top-left pixel of the picture", mouseButton(SDL_MOUSEBUTTONDOWN, 0, 230), {1, 1079}},
        {"bottom-right pixel of the picture", mouseButton(SDL_MOUSEBUTTONDOWN, 959, 769), {1919, 1}},
        {"in the bar above: beyond the top", mouseMotion(480, 100), {961, 1339}},
        {"in the bar below: below zero", mouseMotion(480, 900), {961, -261}},
        // Fractions are of the whole window, bars included.
        {"finger at the window's centre", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), {960, 540}},
        {"finger low on the left", finger(SDL_FINGERMOTION, 1, 0.25f, 0.75f), {480, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::TranslatedEvent t = rt::translateSdlEvent(c.event, window);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(t.input);
        EXPECT_EQ(t.input->position, c.expected);
    }

    const Letterbox pillarbox = Letterbox::fit(1920, 1080, 2000, 540);
    // Column 520 is the first one right of the left bar, so its centre lies half a window pixel
    // into the picture, which is one screen pixel.
    const rt::TranslatedEvent t = rt::translateSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 520, 0), pillarbox);
    ASSERT_TRUE(t.input);
    EXPECT_EQ(t.input->position, (Vec2{1, 1079}));
}

TEST(SdlEvents, AMinimisedWindowStillGivesFinitePositions)
{
    const Letterbox window = Letterbox::fit(1920, 1080, 0, 0);
    const rt::TranslatedEvent t = rt::translateSdlEvent(finger(SDL_FINGERUP, 2, 0.5f, 0.5f), window);
    ASSERT_TRUE(t.input);
    // The fractions are multiplied by a window size of zero, which puts the finger at the top-left
    // corner. The letterbox keeps scale 1 in this case, so nothing is divided by zero, and the
    // flipped y is 1080.
    EXPECT_EQ(t.input->position, (Vec2{0, 1080}));
}

}  // namespace
