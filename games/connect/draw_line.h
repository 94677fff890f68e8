// The line of one connection in the connect game: two points, from the item to
// the finger while it is drawn, then to the partner's anchor. A finished line
// pulses once (wider, then thinner than it was drawn) and stays behind the items.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class LineRenderer;
}

class DrawLine : public rt::Component {
public:
    rt::Ref<rt::LineRenderer> line;  // none: the line renderer on the same object
    float maxScale = 1.2f;           // peak of the width pulse, as a factor
    float minScale = 0.6f;           // where the pulse ends, as a factor
    float scale = 1;                 // the current width factor
    float scaleIncrement = 1.1f;     // change of the factor a second
    bool increasing = true;
    bool done = true;  // the pulse is over: a line being drawn does not pulse
    bool onlyOnce = true;
    float originalScale = 0.37f;  // the width the factor multiplies, world units
    bool animated = false;        // the pulse has finished
    bool animationStarted = false;

    // Both points in world space.
    void drawLine(rt::Vec3 startPosition, rt::Vec3 endPosition);
    // The connection is made: the pulse starts and the line goes behind the items.
    void Completed();

    void onCreate() override;
    void onUpdate() override;
    static void registerType();

private:
    rt::LineRenderer* renderer();
};
