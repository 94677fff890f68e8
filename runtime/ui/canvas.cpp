/*
 * Sizes a root canvas to the screen and lays out the elements below it. layout() first fits the
 * rectangle when no enabled canvas lies above, then passes it to layoutChildren(), which places
 * the children against it. A nested canvas skips the fitting and keeps the rectangle it was given
 * by the outer walk. Enabling takes a new serial, registers with the runtime's UiState and lays
 * out at once; disabling takes the canvas off that list.
 */
#include "runtime/ui/canvas.h"

#include <cmath>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/runtime.h"
#include "runtime/ui/detail/layout_pass.h"
#include "runtime/ui/detail/ui_state.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

namespace {
// Raised before use, so the first canvas enabled gets 1 and 0 means never enabled.
std::uint64_t gEnableSerial = 0;
}

float Canvas::scale() const
{
    const Runtime& runtime = Runtime::current();
    const float width = float(runtime.screenWidth());
    const float height = float(runtime.screenHeight());
    // A scale factor of zero or less counts as 1, because fitToScreen() divides by the result.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    const float byWidth = width / referenceResolution.x;
    const float byHeight = height / referenceResolution.y;
    // The ends exactly, between them the geometric blend.
    if (matchWidthOrHeight <= 0) return byWidth;
    if (matchWidthOrHeight >= 1) return byHeight;
    // Blending logarithms makes equal and opposite ratios cancel: with byWidth 2, byHeight 0.5 and
    // a match of 0.5, the logs 1 and -1 average to 0 and the scale is 1, where a plain average
    // would give 1.25.
    return std::exp2(lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

bool Canvas::isRoot() const
{
    for (const Object* o = object().parent(); o; o = o->parent())
        for (const Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

void Canvas::layout()
{
    RectTransform* rect = object().getComponent<RectTransform>();
    if (!rect) return;
    if (isRoot()) fitToScreen();
    ui::detail::layoutChildren(object(), rect->rect());
}

void Canvas::onEnable()
{
    enableSerial_ = ++gEnableSerial;
    ui::detail::UiState::of(Runtime::current()).addCanvas(*this);
    if (!object().getComponent<RectTransform>())
        log::warning("Canvas on \"" + object().name() +
                     "\" has no RectTransform: nothing of it is laid out, drawn or hit");
    layout();
}

void Canvas::onDisable()
{
    // find() rather than of(), so that disabling never creates the service.
    if (ui::detail::UiState* ui = ui::detail::UiState::find(Runtime::current())) ui->removeCanvas(*this);
}

// The object at the screen's centre, unturned, at the canvas scale in world
// terms, and the rectangle the screen's size in canvas units.
void Canvas::fitToScreen()
{
    RectTransform& rect = *object().getComponent<RectTransform>();
    const Runtime& runtime = Runtime::current();
    const float s = scale();
    const Vec2 screen{float(runtime.screenWidth()), float(runtime.screenHeight())};
    if (rect.anchorMin() != Vec2{0.5f, 0.5f} || rect.anchorMax() != Vec2{0.5f, 0.5f})
        rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rect.pivot() != Vec2{0.5f, 0.5f}) rect.setPivot({0.5f, 0.5f});
    const Vec2 size{screen.x / s, screen.y / s};
    if (rect.sizeDelta() != size) rect.setSizeDelta(size);

    Object& o = object();
    o.setPosition({screen.x * 0.5f, screen.y * 0.5f, o.position().z});
    o.setRotation({});
    const Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3{1, 1, 1};
    auto over = [](float a, float b) { return b != 0 ? a / b : a; };
    // Dividing by the parent's scale cancels it: a canvas scale of 2 below a parent scaled by 4 is
    // stored as 0.5. A parent scale of 0 cannot be cancelled, so the value goes in undivided.
    o.setLocalScale({over(s, parentScale.x), over(s, parentScale.y), over(1, parentScale.z)});
}

}  // namespace rt
