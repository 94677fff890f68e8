// An orthographic camera: the view is centred on its object's position, turned
// with its object's rotation, orthographicSize world units from the centre to
// the top edge, and looks along its local +z. Converts between world points
// and screen pixels (origin bottom-left, y up, as Input reports them).
// While enabled on an active object it tells the runtime, so that the
// components on its object get onPostRender.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"

namespace rt {

class Runtime;

class Camera : public Component {
public:
    // The type "Camera" with its content fields "orthographicSize" and "nearClipPlane".
    static void registerType();

    // The first camera to have become enabled, among those of the runtime (the
    // current one) enabled on active objects tagged "MainCamera"; none when
    // there is no such camera.
    static Camera* main();
    static Camera* main(Runtime& runtime);

    float orthographicSize = 5;  // world units from the view's centre to its top edge
    float nearClipPlane = 0.3f;  // world units in front of the camera

    // View width over height: the screen's (Runtime::screenWidth / screenHeight)
    // unless set.
    float aspect() const;
    void setAspect(float widthOverHeight) { aspect_ = widthOverHeight; }
    void resetAspect() { aspect_ = 0; }

    // `screen` z is the distance in front of the camera; a 2D screen point lands
    // in the camera's own plane.
    Vec3 screenToWorld(Vec3 screen) const;
    // The result's z is the distance in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;

    void onEnable() override;
    void onDisable() override;

private:
    float aspect_ = 0;  // 0: from the screen
};

}  // namespace rt
