// Run-time flags shared by many components.
#pragma once

#include <optional>

#include "core/global_state.h"
#include "runtime/math/vec.h"

// X(type, name, initial value)
// homeZoomPosition: the point the camera comes out of when the home (or a
// world) has loaded; any point counts, the origin included. Without one the
// scene shows from the rest view.
// calmMode: halves shakes, beats and wobbles and turns flashes off.
// workOffline: nothing is fetched from the network.
#define APP_MANAGER_FIELDS(X)                                         \
    X(std::optional<rt::Vec3>, homeZoomPosition, rt::Vec3(0, 0, -10)) \
    X(bool, transitionIsDone, false)                                  \
    X(bool, gameInPause, true)                                        \
    X(bool, touchEnabled, false)                                      \
    X(bool, isDragging, false)                                        \
    X(GlobalState, globalState, GlobalState::None)                    \
    X(bool, loadGamesOnCameraPosition, true)                          \
    X(bool, useDyslexiaFont, false)                                   \
    X(bool, calmMode, false)                                          \
    X(bool, workOffline, false)                                       \
    X(bool, logoGene, true)                                           \
    X(bool, logoVuvirir, false)                                       \
    X(bool, logoRozoveduzi, false)                                    \
    X(bool, showMoreApps, true)

struct AppManager {
#define X(type, name, value) static inline type name = value;
    APP_MANAGER_FIELDS(X)
#undef X

    static void ResetToDefaults();
};
