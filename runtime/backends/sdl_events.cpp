/*
 * Turns one SDL event into at most one input event or a quit request, and keeps no state between
 * calls. The event's type decides which member of the union is read, pointer positions go through
 * the caller's letterbox, and an unwanted event gives an empty result.
 */
#include "runtime/backends/sdl_events.h"

#include <SDL.h>

namespace rt {

namespace {

Vec2 mousePoint(int x, int y, const Letterbox& window) { return window.toScreen({float(x) + 0.5f, float(y) + 0.5f}); }

// At x = 0.5 in a window 1280 wide this gives 640, the same units as a mouse position.
Vec2 fingerPoint(float x, float y, const Letterbox& window)
{
    // The fractions are of the whole window, bars included.
    return window.toScreen({x * float(window.windowWidth), y * float(window.windowHeight)});
}

// NOTE: rt::Input::kMouse (-1) stands for the mouse; SDL's finger ids are
// 64-bit and may be negative on some drivers, so they are folded into 0..2^31-1.
int fingerId(SDL_FingerID id) { return int(id & 0x7FFFFFFF); }

bool isBackKey(SDL_Scancode key) { return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK; }

}  // namespace

TranslatedEvent translateSdlEvent(const SDL_Event& event, const Letterbox& window)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        // Press and release pass the same test, so a dropped press leaves no lone release behind.
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return {};
        const Vec2 at = mousePoint(b.x, b.y, window);
        return {event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(at) : InputEvent::mouseUp(at)};
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return {};
        return {InputEvent::mouseMove(mousePoint(event.motion.x, event.motion.y, window))};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) return {};
        // An id of -1 becomes 2147483647, so it cannot be taken for the mouse.
        const int id = fingerId(f.fingerId);
        const Vec2 at = fingerPoint(f.x, f.y, window);
        if (event.type == SDL_FINGERDOWN) return {InputEvent::touchDown(id, at)};
        if (event.type == SDL_FINGERMOTION) return {InputEvent::touchMove(id, at)};
        return {InputEvent::touchUp(id, at)};
    }
    case SDL_KEYDOWN:
        // A held key sends further key-downs marked as repeats; only the first counts as a press.
        if (event.key.repeat || !isBackKey(event.key.keysym.scancode)) return {};
        return {InputEvent::backDown()};
    case SDL_KEYUP:
        if (!isBackKey(event.key.keysym.scancode)) return {};
        return {InputEvent::backUp()};
    // Other window events, such as a resize, leave quit false and so change nothing.
    case SDL_WINDOWEVENT: return {.quit = event.window.event == SDL_WINDOWEVENT_CLOSE};
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return {.quit = true};
    default: return {};
    }
}

}  // namespace rt
