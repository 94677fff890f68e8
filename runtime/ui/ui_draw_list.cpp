/*
 * Flattens the canvases' object trees into one list of draw items. drawList() has the canvases
 * laid out first, then collect() recurses from each canvas object, handing the gathered alpha and
 * clip down by value. placed() turns an element's local rectangle into screen pixels. The order of
 * the list is the order of drawing.
 */
#include "runtime/ui/ui_draw_list.h"

#include <cmath>

#include "runtime/objects/object.h"
#include "runtime/runtime.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/detail/enabled_components.h"
#include "runtime/ui/detail/ui_state.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"

namespace rt::ui {

namespace {
// What an object takes over from its ancestors; clip means something only while clipped is true.
struct Inherited {
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

DrawItem placed(const Object& object, const Rect& local, const Inherited& from)
{
    const Vec3 scale = object.lossyScale();
    const Vec2 center = object.transformPoint({local.center().x, local.center().y, 0}).xy();
    // The extents use the size of the scale, and its sign goes into the flips: a width of 100 at
    // scale -2 gives a half width of 100 and flipX.
    const Vec2 half{std::fabs(scale.x) * local.width() * 0.5f, std::fabs(scale.y) * local.height() * 0.5f};
    DrawItem item;
    item.rect = {center - half, center + half};
    item.rotation = object.rotation().toEuler().z;
    item.flipX = scale.x < 0;
    item.flipY = scale.y < 0;
    item.scale = std::fabs(scale.y);
    item.groupAlpha = from.alpha;
    item.clipped = from.clipped;
    item.clip = from.clip;
    return item;
}

void collect(const Object& object, const Rect& parentRect, Inherited from, std::vector<DrawItem>& out)
{
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = object.getComponent<RectTransform>();
    // Without a RectTransform the whole subtree is skipped, since children are placed against this
    // object's rectangle.
    if (!rect) return;
    // `from` is this call's own copy, so the fade reaches this object and its descendants but not
    // its siblings.
    detail::forEachEnabled<CanvasGroup>(object, [&](const CanvasGroup& g) { from.alpha *= clamp01(g.alpha); });
    const Rect local = rect->rectIn(parentRect);
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.component(i);
        if (!c.enabled()) continue;
        if (const auto* image = dynamic_cast<const UiImage*>(&c)) {
            DrawItem item = placed(object, image->drawnRect(local), from);
            item.image = image;
            item.color = times(image->color, image->tint());
            item.color.a *= from.alpha;
            out.push_back(item);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(&c)) {
            DrawItem item = placed(object, local, from);
            item.label = label;
            item.color = label->color();
            item.color.a *= from.alpha;
            out.push_back(item);
        }
    }
    // Masks are looked at after the object's own graphics are listed, so they clip its descendants
    // and not itself. Nested masks clip to their overlap.
    bool masks = false;
    detail::forEachEnabled<RectMask>(object, [&](const RectMask&) { masks = true; });
    if (masks) {
        const Rect box = rect->screenRect();
        from.clip = from.clipped ? from.clip.intersection(box) : box;
        from.clipped = true;
    }
    for (int i = 0; i < object.childCount(); ++i) collect(*object.child(i), local, from, out);
}
}  // namespace

std::vector<DrawItem> drawList()
{
    std::vector<DrawItem> out;
    if (!Runtime::exists()) return out;
    detail::UiState* ui = detail::UiState::find(Runtime::current());
    if (!ui) return out;
    ui->layout();
    for (Canvas* canvas : ui->canvases())
        if (const RectTransform* rect = canvas->object().getComponent<RectTransform>())
            collect(canvas->object(), rect->parentRect(), {}, out);
    return out;
}

}  // namespace rt::ui
