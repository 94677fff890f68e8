// SDL's events as the runtime's input. One physical input arrives once: the
// mouse's left button and motion become mouse events, fingers become touches,
// and the copies SDL makes of each as the other are dropped (the window also
// switches that copying off). Escape and the system back button are the back
// key; closing the window or the system ending the app asks to quit.
//
// Pointer positions are mapped through the letterbox (letterbox.h) into
// screen pixels, origin bottom-left, y up. A mouse position names a window
// pixel and is taken at its centre; a finger's is a fraction of the window.
#pragma once

#include <optional>

#include "runtime/backends/letterbox.h"
#include "runtime/input/input.h"

union SDL_Event;

namespace rt {

struct TranslatedEvent {
    std::optional<InputEvent> input;
    bool quit = false;
};

// `window` is the letterbox in SDL's window coordinates, the units of mouse events.
TranslatedEvent translateSdlEvent(const SDL_Event& event, const Letterbox& window);

}  // namespace rt
