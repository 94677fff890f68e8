// The global user-interface state: what is open on top of the world.
#pragma once

#include <cstdint>

enum class GlobalState : std::int32_t {
    None = 0,
    PopUpOpen = 1,
    GameOpen = 2,
    Pause = 3,    // declared for content; the app never sets it
    Loading = 4,  // declared for content; the app never sets it
};
