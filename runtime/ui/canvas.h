// The root of a user-interface tree, laid over the whole screen after the
// world is drawn. The canvas's rectangle is the screen in canvas units; its
// object is kept at the screen's centre, unturned, scaled by the canvas scale,
// so world positions below it are screen pixels (origin bottom-left, y up, as
// in rt::Input) and sizes are in canvas units.
//
// Canvas scale: screen pixels per canvas unit.
//   ConstantPixelSize    scaleFactor
//   ScaleWithScreenSize  the screen measured against referenceResolution:
//                        matchWidthOrHeight 0 follows the width, 1 the height,
//                        values between blend the two geometrically. With
//                        1920 x 1080 and 1 (height), a 2560 x 1440 screen has
//                        scale 4/3 and a canvas 1920 units wide and 1080 high;
//                        a 2340 x 1080 one scale 1 and a canvas 2340 units wide.
//
// Canvases draw in sortingOrder (higher in front), and those of equal order in
// the order they were enabled (later in front); pointer hits try them front
// first. A canvas below another canvas is an ordinary element of the outer one
// (drawn in place, its sortingOrder unused).
#pragma once

#include <cstdint>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"

namespace rt {

enum class CanvasScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};  // pixels
    float matchWidthOrHeight = 1;          // 0 width .. 1 height
    float scaleFactor = 1;                 // for ConstantPixelSize
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the runtime's current screen size.
    float scale() const;
    // No enabled canvas on any ancestor.
    bool isRoot() const;
    // Grows each time the canvas becomes enabled (the tie-break of equal sorting orders).
    std::uint64_t enableSerial() const { return enableSerial_; }

    // Lays the canvas over the current screen and its elements out in it. The
    // interface system does this every frame, before pointer events and before drawing.
    void layout();

    void onEnable() override;
    void onDisable() override;

private:
    void fitToScreen();

    std::uint64_t enableSerial_ = 0;
};

}  // namespace rt
