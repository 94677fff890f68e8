/*
 * Turns queued touch, mouse and back key events into one state per frame. beginFrame clears what
 * belonged to the last frame, applies the queue in order, puts back the events that must wait, and
 * then works out phases and deltas for the tracked touches. An event waits when it would be a
 * second press or release of the same finger, button or key within a frame. The getters only read
 * the state left by beginFrame.
 */
#include "runtime/input/input.h"

#include <algorithm>
#include <string>

#include "runtime/log/log.h"

namespace rt {

namespace {
enum class Source { Finger, Mouse, BackKey };

Source sourceOf(InputEvent::Kind kind)
{
    switch (kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel: return Source::Finger;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseUp: return Source::Mouse;
    case InputEvent::Kind::BackDown:
    case InputEvent::Kind::BackUp: return Source::BackKey;
    }
    return Source::BackKey;
}
}  // namespace

void Input::beginFrame()
{
    // A finger that ended stays visible for one frame and goes here, before events are applied, so
    // that the same finger id can go down again in this frame.
    std::erase_if(tracked_, [](const TrackedTouch& t) { return t.endedNow; });
    for (TrackedTouch& t : tracked_) {
        t.previousPosition = t.touch.position;
        t.beganNow = false;
    }
    mouseDown_ = mouseUp_ = backChanged_ = false;

    // Once an event of one finger (or of the mouse, or the back key) waits for
    // the next frame, the later events of that source wait behind it in order.
    std::vector<InputEvent> events = std::move(queue_);
    // A moved-from vector has unspecified contents, so it is emptied before waiting events are
    // pushed back into it.
    queue_.clear();
    std::vector<int> waitingFingers;
    bool mouseWaits = false;
    bool backWaits = false;
    for (const InputEvent& event : events) {
        const Source source = sourceOf(event.kind);
        const bool waits = source == Source::Finger ? std::find(waitingFingers.begin(), waitingFingers.end(),
                                                                event.fingerId) != waitingFingers.end()
                                                    : (source == Source::Mouse ? mouseWaits : backWaits);
        // Down, up, down of one finger queued together spread over three frames: Began, then
        // Ended, then Began again. The second down must not be tried while the up waits, or it
        // would read as a move of the finger still down.
        if (!waits && apply(event)) continue;
        queue_.push_back(event);
        if (source == Source::Finger)
            waitingFingers.push_back(event.fingerId);
        else
            (source == Source::Mouse ? mouseWaits : backWaits) = true;
    }

    const double now = clock_.time;
    // Runs after all events are applied, so several moves in one frame add up to a single delta.
    for (TrackedTouch& t : tracked_) {
        Touch& touch = t.touch;
        // A finger that went down and moved within one frame shows only as Began, at its latest
        // position and with no delta.
        if (t.beganNow) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = {};
            touch.deltaTime = 0;
            t.lastChange = now;
            continue;
        }
        touch.deltaPosition = touch.position - t.previousPosition;
        // Taken before lastChange is renewed below: a finger that rests for half a second and then
        // moves reports about 0.5 on the frame it moves.
        touch.deltaTime = float(now - t.lastChange);
        if (t.endedNow) continue;  // its event set Ended or Cancelled
        if (touch.deltaPosition == Vec2{}) {
            touch.phase = TouchPhase::Stationary;
        } else {
            touch.phase = TouchPhase::Moved;
            t.lastChange = now;
        }
    }
}

// Returning false must leave the state untouched, since the same event is applied again next
// frame. True covers ignored events as well; they are used up.
bool Input::apply(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel: return applyTouch(event);
    case InputEvent::Kind::MouseDown:
        if (!mouseHeld_) {
            // The button was released this frame, so a new press waits and both are seen.
            if (mouseUp_) return false;
            mouseDown_ = mouseHeld_ = true;
        }
        mousePosition_ = event.position;
        return true;
    case InputEvent::Kind::MouseUp:
        if (mouseHeld_) {
            // Pressed this very frame: the release waits, so the press shows for a full frame.
            if (mouseDown_) return false;
            mouseUp_ = true;
            mouseHeld_ = false;
        }
        mousePosition_ = event.position;
        return true;
    case InputEvent::Kind::MouseMove: mousePosition_ = event.position; return true;
    case InputEvent::Kind::BackDown:
    case InputEvent::Kind::BackUp: {
        const bool down = event.kind == InputEvent::Kind::BackDown;
        // A repeat of the current state, such as key auto-repeat, is consumed without using up the
        // frame's one change.
        if (backHeld_ == down) return true;
        if (backChanged_) return false;
        backHeld_ = down;
        backChanged_ = true;
        return true;
    }
    }
    return true;
}

// Stray events (a move or a lift of a finger that is not down) are ignored; a
// second down of a finger that is down reads as a move.
bool Input::applyTouch(const InputEvent& event)
{
    TrackedTouch* t = find(event.fingerId);
    switch (event.kind) {
    case InputEvent::Kind::TouchDown:
        if (!t) {
            TrackedTouch added;
            added.touch.fingerId = event.fingerId;
            added.touch.position = event.position;
            added.previousPosition = event.position;
            added.beganNow = true;
            tracked_.push_back(added);
            return true;
        }
        // This finger ended in this frame; its new touch waits until the old one has been removed.
        if (t->endedNow) return false;
        t->touch.position = event.position;
        return true;
    case InputEvent::Kind::TouchMove:
        if (t && !t->endedNow) t->touch.position = event.position;
        return true;
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel: {
        if (!t || t->endedNow) return true;
        if (t->beganNow) return false;
        const bool lifted = event.kind == InputEvent::Kind::TouchUp;
        t->endedNow = true;
        t->touch.phase = lifted ? TouchPhase::Ended : TouchPhase::Cancelled;
        // A cancel carries no position of its own, so the last known one is kept.
        if (lifted) t->touch.position = event.position;
        return true;
    }
    default: return true;
    }
}

const Touch& Input::touch(int index) const
{
    if (index < 0 || index >= touchCount()) {
        log::error("Input: touch(" + std::to_string(index) + ") asked for with " + std::to_string(touchCount()) +
                   " touches down");
        static const Touch none{};
        return none;
    }
    // Refers into tracked_, which beginFrame changes, so the reference should not be kept across
    // frames.
    return tracked_[std::size_t(index)].touch;
}

bool Input::isPointerOverUi(int fingerId) const
{
    if (!overUi_) return false;
    if (fingerId == kMouse) return overUi_(mousePosition_);
    // A finger lifted this frame is still tracked and is tested at its final position.
    const TrackedTouch* t = find(fingerId);
    return t && overUi_(t->touch.position);
}

// The pointer is good only until tracked_ grows or shrinks.
Input::TrackedTouch* Input::find(int fingerId)
{
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
    return it == tracked_.end() ? nullptr : &*it;
}

// Casting const away is harmless here because the other overload changes nothing, and the result
// is const again.
const Input::TrackedTouch* Input::find(int fingerId) const { return const_cast<Input*>(this)->find(fingerId); }

}  // namespace rt
