// Keeps an interface element over a world object: every frame, after the
// world has moved, the element's pivot goes to the object's screen point. So
// a picture can be drawn on a canvas, above other interface pictures, while
// the object it shows is dragged and hit-tested in the world.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class CanvasFollower : public rt::Component {
public:
    rt::Ref<rt::Object> target;

    void onLateUpdate() override;
    static void registerType();
};
