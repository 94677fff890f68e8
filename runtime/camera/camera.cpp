/*
 * Converts points between the world and the screen for an orthographic camera and picks the main
 * camera of a runtime. Enabling a camera appends it to a list held as a service of the runtime and
 * registers its object there; disabling undoes both, and main() walks that list in order. Both
 * conversions go through usableView first, which fills in the screen size and rules out the zero
 * divisors they would otherwise meet.
 */
#include "runtime/camera/camera.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace rt {

namespace {
// A runtime's cameras enabled on active objects, in the order they became so.
struct EnabledCameras {
    std::vector<Ref<Camera>> cameras;
};

struct ScreenSize {
    float width = 0, height = 0;  // pixels
};

// False (with an error naming the camera and the call) when no view fits the screen.
bool usableView(const Camera& camera, const char* call, ScreenSize& screen)
{
    const Runtime& host = runtime();
    screen = {float(host.screenWidth()), float(host.screenHeight())};
    // Written as "greater than zero" so that a NaN size or aspect fails as well.
    if (screen.width > 0 && screen.height > 0 && camera.orthographicSize > 0 && camera.aspect() > 0) return true;
    log::error(std::string("Camera ") + call + " on \"" + camera.object().name() + "\": screen " +
               std::to_string(host.screenWidth()) + " x " + std::to_string(host.screenHeight()) +
               " pixels, orthographic size " + std::to_string(camera.orthographicSize) + ", aspect " +
               std::to_string(camera.aspect()) + " give no view");
    return false;
}
}  // namespace

void Camera::registerType()
{
    TypeBuilder<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize, fields::kSize)
        .field("nearClipPlane", &Camera::nearClipPlane);
}

Camera* Camera::main() { return Runtime::exists() ? main(runtime()) : nullptr; }

Camera* Camera::main(Runtime& runtime)
{
    for (const Ref<Camera>& ref : runtime.service<EnabledCameras>().cameras) {
        Camera* camera = ref.get();
        // The tag and the active state are tested on every call, so a camera retagged while
        // enabled is found or passed over without touching the list.
        if (camera && camera->isActiveAndEnabled() && camera->object().tag() == "MainCamera") return camera;
    }
    return nullptr;
}

float Camera::aspect() const
{
    if (aspect_ > 0) return aspect_;
    const Runtime& host = runtime();
    // The 1 only avoids dividing by a zero height; the conversions still refuse such a screen,
    // because usableView tests the height itself.
    return host.screenHeight() > 0 ? float(host.screenWidth()) / float(host.screenHeight()) : 1.0f;
}

Vec3 Camera::screenToWorld(Vec3 screen) const
{
    ScreenSize size;
    if (!usableView(*this, "screenToWorld", size)) return {};
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // Pixels become -1..1 across the view, then world units. On a 1920 x 1080 screen with
    // orthographicSize 5, halfWidth is about 8.89, so x = 1440 gives 0.5 and lands 4.44 units
    // right of the centre.
    const Vec3 view{(screen.x / size.width * 2 - 1) * halfWidth, (screen.y / size.height * 2 - 1) * halfHeight,
                    screen.z};
    return object().position() + object().rotation().rotate(view);
}

Vec3 Camera::worldToScreen(Vec3 world) const
{
    ScreenSize size;
    if (!usableView(*this, "worldToScreen", size)) return {};
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // Undoes screenToWorld in reverse order: the position comes off first, then the rotation.
    const Vec3 view = object().rotation().inverse().rotate(world - object().position());
    return {(view.x / halfWidth + 1) * 0.5f * size.width, (view.y / halfHeight + 1) * 0.5f * size.height, view.z};
}

void Camera::onEnable()
{
    runtime().service<EnabledCameras>().cameras.emplace_back(this);
    runtime().addCameraObject(object());
}

void Camera::onDisable()
{
    // Refs that have become empty are swept out together with this camera.
    std::erase_if(runtime().service<EnabledCameras>().cameras,
                  [this](const Ref<Camera>& r) { return !r || r.get() == this; });
    runtime().removeCameraObject(object());
}

}  // namespace rt
