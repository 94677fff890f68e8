/*
 * Runs a game in which the player drags a line from an item to the container of the same name.
 * onUpdate follows one finger at a time: touchBegan picks the item and its line, touchMoved looks
 * for the partner along the finger's way, and touchEnd hides a line that reached none. A hit
 * starts the isCorrect sequence, which marks the item solved and ends the game once the
 * connections equal the items counted by InitItems. The steps share toDrag, itemData, dl and line,
 * which touchBegan must set first.
 */
#include "games/connect/connect.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/extensions.h"
#include "games/connect/connect_item.h"
#include "games/connect/draw_line.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {
// The finger's way between two frames is hit-tested every this many world
// units, so that a fast finger cannot jump over a partner.
constexpr float kSweepStep = 0.1f;

// Searched by id, since the finger at index 0 need not be the one that drags.
const rt::Touch* touchOfFinger(const rt::Input& input, int fingerId)
{
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).fingerId == fingerId) return &input.touch(i);
    return nullptr;
}

// Depth first, the root included, and the first match wins. The tag is needed because an item and
// its partner share a name.
rt::Object* findTagged(rt::Object& root, const std::string& name, const std::string& tag)
{
    if (root.name() == name && root.tag() == tag) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (rt::Object* found = findTagged(*root.child(i), name, tag)) return found;
    return nullptr;
}
}  // namespace

void Connect::onEnable()
{
    Games::onEnable();
    InitItems();
    playing = true;
}

void Connect::InitItems()
{
    rt::Object* container = itemsContainer.get();
    if (!container) {
        rt::log::error("The connect game " + object().name() + " has no itemsContainer; it has no items");
        return;
    }
    // Counted afresh, so that a game enabled again does not count its items twice.
    totalElements = 0;
    std::vector<rt::Object*> groupOne, groupTwo;
    for (int i = 0; i < container->childCount(); ++i) {
        rt::Object& child = *container->child(i);
        ++totalElements;
        const auto* item = child.getComponent<ConnectItem>();
        if (!item) {
            rt::log::error("The connect item " + child.name() + " has no ConnectItem; it cannot be connected");
            continue;
        }
        // The groups are shuffled apart, so an item trades places only within its own group; any
        // other group number leaves it where it is.
        if (item->shuffleGroup == 1) groupOne.push_back(&child);
        if (item->shuffleGroup == 2) groupTwo.push_back(&child);
    }
    if (!groupOne.empty()) Utilities::shufflePositions(groupOne);
    if (!groupTwo.empty()) Utilities::shufflePositions(groupTwo);
}

void Connect::onUpdate()
{
    if (AppManager::gameInPause || !playing) return;
    const rt::Input& input = rt::runtime().input();
    if (!dragging) {
        // A drag starts only on the frame a lone finger lands; a finger that slides onto an item
        // later starts nothing.
        if (input.touchCount() != 1 || input.touch(0).phase != rt::TouchPhase::Began) return;
        const rt::Touch& touch = input.touch(0);
        rt::log::info("Touch began. Layer Mask: " + std::to_string(layerMask));
        const rt::Vec2 at = worldPointOf(touch.position);
        const rt::PointHit hit = rt::runtime().physics().overlapPoint(at, layerMask);
        if (hit && hit.object->tag() == "Draggable") touchBegan(*hit.object);
        // touchBegan sets `dragging` only when it accepts the item, so a solved one ends here.
        if (!dragging) return;
        dragFinger_ = touch.fingerId;
        lastFingerPoint_ = at;
    }
    // The drag stays with the finger that began it: a second finger neither
    // takes the line nor ends it.
    const rt::Touch* touch = touchOfFinger(input, dragFinger_);
    // A finger that is gone without an Ended or Cancelled phase ends the drag like a release.
    if (!touch) {
        touchEnd();
        dragging = false;
        return;
    }
    const bool released = touch->phase == rt::TouchPhase::Ended || touch->phase == rt::TouchPhase::Cancelled;
    // Ended moves the line too, so that a partner reached on the last frame still counts.
    // Cancelled does not, so it cannot connect.
    if (touch->phase == rt::TouchPhase::Moved || touch->phase == rt::TouchPhase::Ended)
        touchMoved(worldPointOf(touch->position));
    if (dragging && released) {
        touchEnd();
        dragging = false;
    }
}

void Connect::touchBegan(rt::Object& touchedItem)
{
    rt::log::info("Connect touchBegan ");
    // A line left from a drag that connected nothing is used again; isCorrect clears `line` after
    // a connection, so the next touch makes a new one.
    if (!line) {
        rt::log::info("create new Line");
        const rt::Object* prefab = rt::runtime().resources().loadTemplate(linePrefab);
        if (!prefab) return;
        rt::Object* made = rt::runtime().instantiate(*prefab, &object(), rt::KeepWorld::Yes);
        if (!made) return;
        made->setName(touchedItem.name());
        // Shown by the drag that draws it: a touch on a connected item makes it but draws nothing.
        made->setActive(false);
        line = made;
        if (auto* drawLine = made->getComponent<DrawLine>()) drawLine->animated = false;
    }
    auto* item = touchedItem.getComponent<ConnectItem>();
    itemData = item;
    if (!item || item->solved) return;
    toDrag = &touchedItem;
    dl = line->getComponent<DrawLine>();
    dragging = true;
    item->dragging = true;
    const rt::Vec3 start = touchedItem.position();
    // Drawn with no length before it is shown, so that a reused line does not appear as its last
    // drag left it.
    if (DrawLine* drawLine = dl.get()) drawLine->drawLine(start, start);
    line->setActive(true);
}

void Connect::touchMoved(rt::Vec2 position)
{
    ConnectItem* item = itemData.get();
    rt::Object* from = toDrag.get();
    // Once connected, the item is solved, and the rest of the same drag changes nothing.
    if (!item || !from || item->solved) return;
    if (DrawLine* drawLine = dl.get()) drawLine->drawLine(from->position(), {position.x, position.y, 0});
    const rt::Vec2 previous = lastFingerPoint_.value_or(position);
    lastFingerPoint_ = position;
    rt::Object* crossed = containerCrossed(previous, position);
    if (!crossed) {
        rt::log::info("TouchMoved in connect with no hit!!");
        return;
    }
    // containerCrossed returns a container of another name only when the partner was not on the
    // way.
    if (crossed->name() != from->name()) {
        rt::log::info("Not my home... " + from->name());
        return;
    }
    rt::log::info("Connection made!!! " + crossed->name());
    endItem = crossed;
    startSequence("isCorrect", isCorrect());
}

rt::Object* Connect::containerCrossed(rt::Vec2 from, rt::Vec2 to) const
{
    const rt::Object* item = toDrag.get();
    const float length = (to - from).length();
    // A way of 0.35 units gives ceil(3.5) = 4 steps, tested 0.0875 apart. A finger at rest still
    // gets one step, which also keeps the division below from dividing by zero.
    const int steps = std::max(1, int(std::ceil(length / kSweepStep)));
    rt::Object* other = nullptr;
    // Starts at 1 because `from` was the end point of the previous test; the last step tests `to`
    // itself.
    for (int i = 1; i <= steps; ++i) {
        const rt::Vec2 at = from + (to - from) * (float(i) / float(steps));
        const rt::PointHit hit = rt::runtime().physics().overlapPoint(at, layerMask);
        if (!hit || hit.object->tag() != "Container") continue;
        // The partner wins at once, while another container is only remembered, so brushing a
        // wrong one does not hide a partner further along.
        if (item && hit.object->name() == item->name()) return hit.object;
        other = hit.object;
    }
    return other;
}

rt::Sequence Connect::isCorrect()
{
    DrawLine* drawLine = dl.get();
    ConnectItem* item = itemData.get();
    rt::Object* partner = endItem.get();
    rt::Object* from = toDrag.get();
    // animationStarted keeps a line that is already connected from being scored again.
    if (drawLine && item && partner && from && !drawLine->animationStarted) {
        AudioManager::PlayEffect(AudioManager::EffectAudio::ok);
        drawLine->animationStarted = true;
        rt::Object* active = partner->findChild("activePoint");
        rt::Object* inactive = partner->findChild("inactivePoint");
        // The line snaps from the finger to the partner's activePoint, or to the partner itself
        // when it has none.
        drawLine->drawLine(from->position(), active ? active->position() : partner->position());
        drawLine->Completed();
        if (active) active->setActive(false);
        if (inactive) inactive->setActive(true);
        item->solved = true;
        // Letting go of the line keeps it on screen: touchEnd hides only what `line` still holds.
        line = nullptr;
        ++correctItems;
    }
    // With four items, the fourth connection gets here with 4 == 4, and the game ends a second
    // later, which leaves the last line in view.
    if (correctItems == totalElements) {
        co_await rt::seconds(1);
        gameOver();
    } else {
        co_await rt::nextFrame();
    }
}

void Connect::touchEnd()
{
    rt::Object* from = toDrag.get();
    rt::log::info("connect TouchEnd!! " + (from ? from->name() : std::string()));
    if (ConnectItem* item = itemData.get()) item->dragging = false;
    lastFingerPoint_.reset();
    rt::Object* current = line.get();
    if (!current) return;
    const DrawLine* drawLine = current->getComponent<DrawLine>();
    // Hidden, not destroyed, so that the next touch can use it again.
    if (drawLine && !drawLine->animated && !drawLine->animationStarted) current->setActive(false);
}

rt::Object* Connect::findPartner(const std::string& name) const { return findTagged(object(), name, "Container"); }

rt::Object* Connect::partnerOf(const rt::Object& item) const { return findPartner(item.name()); }

// The first child in container order that is unsolved and active, or null when none is left.
rt::Object* Connect::firstFreeItem() const
{
    rt::Object* container = itemsContainer.get();
    if (!container) return nullptr;
    for (int i = 0; i < container->childCount(); ++i) {
        rt::Object& child = *container->child(i);
        const auto* item = child.getComponent<ConnectItem>();
        if (item && !item->solved && child.activeInHierarchy()) return &child;
    }
    return nullptr;
}

// The strings are the registered names, apart from the members they point to, so renaming a member
// does not change them.
void Connect::registerType()
{
    rt::TypeBuilder<Connect>("Connect")
        .base<Games>()
        .field("linePrefab", &Connect::linePrefab)
        .field("itemsContainer", &Connect::itemsContainer);
}
