/*
 * Computes an off position from a rest position and a rectangle size, keeping the depth except for
 * nowhere, which ignores the rest position.
 */
#include "transitions/slide_off_position.h"

#include "runtime/objects/object.h"
#include "runtime/ui/rect_transform.h"

namespace {

rt::Vec2 sizeOf(const rt::RectTransform* rect) { return rect ? rect->size() : rt::Vec2{}; }

}  // namespace

rt::Vec3 slideOffPosition(const rt::Object& object, rt::Vec3 rest, SlideOff where)
{
    const rt::Vec2 own = sizeOf(object.getComponent<rt::RectTransform>());
    switch (where) {
    case SlideOff::nowhere: return {};
    case SlideOff::right: return {rest.x + own.x, rest.y, rest.z};
    case SlideOff::left: return {rest.x - own.x, rest.y, rest.z};
    case SlideOff::above: return {rest.x, rest.y + own.y, rest.z};
    case SlideOff::below: return {rest.x, rest.y - own.y, rest.z};
    case SlideOff::topRightCorner: {
        const rt::Vec2 near = sizeOf(object.getComponentInParent<rt::RectTransform>());
        // With rest (10, 5, 0) and a 4 by 2 rectangle this gives (18, 9, 0).
        return {rest.x + 2 * near.x, rest.y + 2 * near.y, rest.z};
    }
    }
    // Catches values outside the enum's names.
    return {};
}
