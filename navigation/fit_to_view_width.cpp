/*
 * Works out one horizontal factor when the object starts and applies it to the object's x scale or
 * to its children's x positions; a later change of the view's shape is not followed.
 */
#include "navigation/fit_to_view_width.h"

#include <algorithm>

#include "navigation/camera_zoom.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

void FitToViewWidth::onStart()
{
    rt::Camera* camera = rt::Camera::main();
    // A width of zero or less would make the division below meaningless, so the content is left
    // untouched.
    if (!camera || contentWidth <= 0) return;
    // The rest view's size, not the current one: scenes start in the middle of
    // a camera flight.
    float size = camera->orthographicSize;
    if (auto* zoom = camera->object().getComponent<CameraZoom>()) size = zoom->minZoom;
    const float viewWidth = 2 * size * camera->aspect() - 2 * margin;
    // At size 7.68 and 4:3 the view is 20.48 wide, 19.88 without the margins, and 19.88 / 33.25
    // gives about 0.60.
    const float factor = std::min(1.0f, viewWidth / contentWidth);
    if (!keepChildShapes) {
        rt::Vec3 s = object().localScale();
        object().setLocalScale({s.x * factor, s.y, s.z});
        return;
    }
    for (int i = 0; i < object().childCount(); ++i) {
        rt::Object& child = *object().child(i);
        rt::Vec3 p = child.localPosition();
        child.setLocalPosition({p.x * factor, p.y, p.z});
    }
}

void FitToViewWidth::registerType()
{
    rt::TypeBuilder<FitToViewWidth>("FitToViewWidth")
        .field("contentWidth", &FitToViewWidth::contentWidth)
        .field("margin", &FitToViewWidth::margin)
        .field("keepChildShapes", &FitToViewWidth::keepChildShapes);
}
