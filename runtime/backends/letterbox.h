// Where the runtime's screen sits in a window of another shape: scaled to fit
// and centred, keeping its aspect, with bars on two sides. The window backend
// draws each frame at the screen's size and copies it into this rectangle, and
// maps pointer positions back through it.
//
// Window units count from the top-left corner with y down (SDL's window
// coordinates, or output pixels for the copy); screen points are the runtime's
// pixels with the origin bottom-left and y up, as rt::Input takes them.
#pragma once

#include "runtime/math/vec.h"

namespace rt {

struct Letterbox {
    float x = 0, y = 0;                     // top-left corner of the picture in the window, window units
    float width = 0, height = 0;            // the picture's size, window units
    int screenWidth = 0, screenHeight = 0;  // pixels
    int windowWidth = 0, windowHeight = 0;  // window units

    // A window of no area (minimised) gives the screen at scale 1, so that
    // mapping stays finite.
    static Letterbox fit(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

    // Window units per screen pixel.
    float scale() const { return screenWidth > 0 ? width / float(screenWidth) : 1.0f; }
    // A window point as a screen point; points in the bars land outside the screen.
    Vec2 toScreen(Vec2 windowPoint) const;
};

}  // namespace rt
