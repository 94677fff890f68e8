/*
 * Scales the screen by the smaller of the two size ratios, centres it, and maps points back by
 * undoing offset and scale.
 */
#include "runtime/backends/letterbox.h"

#include <algorithm>

namespace rt {

Letterbox Letterbox::fit(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    Letterbox box;
    box.screenWidth = screenWidth;
    box.screenHeight = screenHeight;
    box.windowWidth = windowWidth;
    box.windowHeight = windowHeight;
    // An 800x600 screen in a 1600x900 window has ratios 2 and 1.5; 1.5 gives a 1200x900 picture at
    // x 200.
    float scale = 1;
    if (screenWidth > 0 && screenHeight > 0 && windowWidth > 0 && windowHeight > 0)
        scale = std::min(float(windowWidth) / float(screenWidth), float(windowHeight) / float(screenHeight));
    box.width = float(screenWidth) * scale;
    box.height = float(screenHeight) * scale;
    if (windowWidth > 0 && windowHeight > 0) {
        box.x = (float(windowWidth) - box.width) / 2;
        box.y = (float(windowHeight) - box.height) / 2;
    }
    return box;
}

Vec2 Letterbox::toScreen(Vec2 windowPoint) const
{
    const float s = scale();
    // In that example the window point (200, 0) becomes (0, 600), the screen's top-left.
    return {(windowPoint.x - x) / s, float(screenHeight) - (windowPoint.y - y) / s};
}

}  // namespace rt
