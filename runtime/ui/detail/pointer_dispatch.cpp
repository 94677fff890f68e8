/*
 * Turns each frame's mouse and touch state into events on interface objects. update() marks the
 * known pointers unseen, runs the input through press(), move() and release(), cancels pointers
 * that stayed unseen and erases the finished ones. The targets for up, click and drag are chosen
 * at the press and kept until the release, even when the pointer leaves them; the drop target is
 * looked up at the release. Kept targets are Refs, read again for each delivery, and deliver()
 * does nothing for one that has become null.
 */
#include "runtime/ui/detail/pointer_dispatch.h"

#include <algorithm>

#include "runtime/input/input.h"
#include "runtime/objects/object.h"
#include "runtime/ui/detail/raycast.h"
#include "runtime/ui/pointer_handlers.h"

namespace rt::ui::detail {

namespace {
template <class Handler>
bool handles(const Object& object)
{
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (c.isActiveAndEnabled() && dynamic_cast<Handler*>(&c)) return true;
    }
    return false;
}

// The nearest object from `from` upwards with a live handler of that kind.
template <class Handler>
Object* handlerOf(Object* from)
{
    for (Object* o = from; o; o = o->parent())
        if (handles<Handler>(*o)) return o;
    return nullptr;
}

// Every live handler of that kind on `target`, each checked again just before
// its call: the ones before it may have switched it off.
template <class Handler, class Call>
void deliver(Object* target, Call call)
{
    if (!target) return;
    // Collected before the first call, because a handler may add or remove components and upset a
    // walk by index.
    std::vector<Ref<Component>> receivers;
    for (int i = 0; i < target->componentCount(); ++i)
        if (Component& c = target->component(i); c.isActiveAndEnabled() && dynamic_cast<Handler*>(&c))
            receivers.emplace_back(c);
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}
}  // namespace

void PointerDispatch::update(const Input& input)
{
    for (Pointer& p : pointers_) p.seen = false;

    const Vec2 mouse = input.mousePosition();
    if (input.mouseButtonDown()) {
        press(Input::kMouse, mouse);
    } else if (Pointer* p = find(Input::kMouse)) {
        if (input.mouseButtonHeld() || input.mouseButtonUp()) move(*p, mouse);
        // Comes after move(), so the last stretch of movement can still begin a drag, which then
        // rules out the click.
        if (input.mouseButtonUp()) release(*p, mouse, false);
    }

    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.touch(i);
        if (touch.phase == TouchPhase::Began) {
            press(touch.fingerId, touch.position);
            continue;
        }
        Pointer* p = find(touch.fingerId);
        if (!p) continue;  // went down before the interface was listening
        if (touch.phase == TouchPhase::Cancelled) {
            // A cancelled touch ends where it was last followed; the position it reports now is
            // not used.
            release(*p, p->position, true);
            continue;
        }
        move(*p, touch.position);
        if (touch.phase == TouchPhase::Ended) release(*p, touch.position, false);
    }

    // A pointer the input no longer shows (a state it went through unseen) ends as cancelled.
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (!pointers_[i].seen && !pointers_[i].done) release(pointers_[i], pointers_[i].position, true);
    // release() only marks a pointer done, which keeps references and indices valid during the
    // loops above. find() passes over marked ones, so an id can be pressed again within the same
    // frame.
    std::erase_if(pointers_, [](const Pointer& p) { return p.done; });
}

PointerDispatch::Pointer* PointerDispatch::find(int id)
{
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id && !p.done; });
    return it == pointers_.end() ? nullptr : &*it;
}

void PointerDispatch::press(int id, Vec2 at)
{
    // A second press of an id still down ends the first as cancelled: it gets its up and any end
    // of drag, but no click or drop.
    if (Pointer* old = find(id)) release(*old, old->position, true);
    Object* hit = raycast(ui_, at);
    Pointer p;
    p.id = id;
    p.pressPosition = p.position = at;
    p.pressed = hit;
    // Each kind climbs from the hit object on its own, so the click may belong to one object and
    // the drag to an ancestor of it.
    p.upTarget = handlerOf<PointerUpHandler>(hit);
    p.clickTarget = handlerOf<PointerClickHandler>(hit);
    p.dragTarget = handlerOf<DragHandler>(hit);
    p.seen = true;
    pointers_.push_back(p);
    const PointerEvent event = eventAt(p, at, {}, hit);
    deliver<PointerDownHandler>(handlerOf<PointerDownHandler>(hit),
                                [&](PointerDownHandler& h) { h.onPointerDown(event); });
}

void PointerDispatch::move(Pointer& p, Vec2 to)
{
    p.seen = true;
    const Vec2 delta = to - p.position;
    p.position = to;
    Object* dragged = p.dragTarget.get();
    if (!dragged) return;
    // Measured from the press, not from the last position, so slow movement adds up over the
    // frames.
    const bool begins = !p.dragging && (to - p.pressPosition).length() >= kDragThresholdPixels;
    // The position above is updated even when nothing is sent. If steps of 5 and 7 pixels pass the
    // threshold on the second, the first onDrag carries a delta of 7, not 12.
    if (!begins && !(p.dragging && delta != Vec2{})) return;
    // Set before eventAt(), which fills in the dragged object only while a drag is on.
    if (begins) p.dragging = true;
    const PointerEvent event = eventAt(p, to, delta, raycast(ui_, to));
    if (begins) deliver<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.onBeginDrag(event); });
    // The target is read from its Ref again, as onBeginDrag may have destroyed the object.
    if (delta != Vec2{}) deliver<DragHandler>(p.dragTarget.get(), [&](DragHandler& h) { h.onDrag(event); });
}

// Up, click, drop, end of drag: the order handlers can rely on.
void PointerDispatch::release(Pointer& p, Vec2 at, bool cancelled)
{
    p.seen = true;
    p.done = true;
    Object* hit = raycast(ui_, at);
    const PointerEvent event = eventAt(p, at, {}, hit);
    deliver<PointerUpHandler>(p.upTarget.get(), [&](PointerUpHandler& h) { h.onPointerUp(event); });
    // Handlers are compared, not hit objects: pressing one child of a button and releasing over
    // another still clicks the button.
    if (!cancelled && !p.dragging && p.clickTarget && handlerOf<PointerClickHandler>(hit) == p.clickTarget.get())
        deliver<PointerClickHandler>(p.clickTarget.get(), [&](PointerClickHandler& h) { h.onPointerClick(event); });
    if (!p.dragging) return;
    if (!cancelled) deliver<DropHandler>(handlerOf<DropHandler>(hit), [&](DropHandler& h) { h.onDrop(event); });
    // Sent for cancelled drags too, so each drag that began is closed even without a drop.
    deliver<EndDragHandler>(p.dragTarget.get(), [&](EndDragHandler& h) { h.onEndDrag(event); });
}

PointerEvent PointerDispatch::eventAt(const Pointer& p, Vec2 at, Vec2 delta, Object* hovered) const
{
    PointerEvent e;
    e.pointerId = p.id;
    e.position = at;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.hovered = hovered;
    e.pressed = p.pressed.get();
    e.dragged = p.dragging ? p.dragTarget.get() : nullptr;
    return e;
}

}  // namespace rt::ui::detail
