// Touches, the primary mouse button and the back key as the current frame sees
// them. Tests, the scripted headless driver and the window backend all queue
// the same events; beginFrame() (the frame loop's input phase) applies them,
// so every component sees one consistent state for the whole frame.
//
// Screen positions are in pixels with the origin at the bottom-left corner of
// the screen and y up, the screen space of Camera::screenToWorld. A backend
// whose events count y downwards flips them (screen height - y) before queueing.
#pragma once

#include <functional>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/time/frame_clock.h"

namespace rt {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved since the previous frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted this frame; gone on the next
    Cancelled,   // the system took it away this frame; gone on the next
};

struct Touch {
    int fingerId = 0;
    Vec2 position;        // screen pixels
    Vec2 deltaPosition;   // pixels moved since the previous frame; zero when it began
    float deltaTime = 0;  // seconds since it last began or moved
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseMove, MouseUp, BackDown, BackUp };
    Kind kind = Kind::TouchDown;
    int fingerId = 0;  // touches only
    Vec2 position;     // screen pixels; touches and the mouse

    static InputEvent touchDown(int finger, Vec2 at) { return {Kind::TouchDown, finger, at}; }
    static InputEvent touchMove(int finger, Vec2 to) { return {Kind::TouchMove, finger, to}; }
    static InputEvent touchUp(int finger, Vec2 at) { return {Kind::TouchUp, finger, at}; }
    static InputEvent touchCancel(int finger) { return {Kind::TouchCancel, finger, {}}; }
    static InputEvent mouseDown(Vec2 at) { return {Kind::MouseDown, 0, at}; }
    static InputEvent mouseMove(Vec2 to) { return {Kind::MouseMove, 0, to}; }
    static InputEvent mouseUp(Vec2 at) { return {Kind::MouseUp, 0, at}; }
    static InputEvent backDown() { return {Kind::BackDown, 0, {}}; }
    static InputEvent backUp() { return {Kind::BackUp, 0, {}}; }
};

class Input {
public:
    // Finger id that stands for the mouse in isPointerOverUi.
    static constexpr int kMouse = -1;

    explicit Input(const FrameClock& clock) : clock_(clock) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Events wait until the next beginFrame(). Each finger, the mouse button and
    // the back key change state at most once per frame: a press and a release
    // that arrive together show as a press on one frame and a release on the
    // next, so a quick tap is never lost.
    void queue(const InputEvent& event) { queue_.push_back(event); }
    void beginFrame();

    int touchCount() const { return int(tracked_.size()); }
    // In the order the fingers went down.
    const Touch& touch(int index) const;

    bool mouseButtonDown() const { return mouseDown_; }  // went down this frame
    bool mouseButtonHeld() const { return mouseHeld_; }
    bool mouseButtonUp() const { return mouseUp_; }  // went up this frame
    Vec2 mousePosition() const { return mousePosition_; }

    bool backKeyHeld() const { return backHeld_; }

    // The user-interface system answers whether a screen point is over one of its elements.
    using PointerOverUiQuery = std::function<bool(Vec2 screenPoint)>;
    void setPointerOverUiQuery(PointerOverUiQuery query) { overUi_ = std::move(query); }
    // For a finger that is down, at its position; for kMouse, at the mouse
    // position. False for a finger that is not down and while no query is set.
    bool isPointerOverUi(int fingerId = kMouse) const;

private:
    struct TrackedTouch {
        Touch touch;
        Vec2 previousPosition;  // at the end of the previous frame
        double lastChange = 0;  // clock time it last began or moved
        bool beganNow = false;
        bool endedNow = false;
    };

    // False when the event has to wait for the next frame.
    bool apply(const InputEvent& event);
    bool applyTouch(const InputEvent& event);
    TrackedTouch* find(int fingerId);
    const TrackedTouch* find(int fingerId) const;

    const FrameClock& clock_;
    std::vector<InputEvent> queue_;
    std::vector<TrackedTouch> tracked_;
    bool mouseDown_ = false;
    bool mouseHeld_ = false;
    bool mouseUp_ = false;
    Vec2 mousePosition_;
    bool backHeld_ = false;
    bool backChanged_ = false;  // this frame
    PointerOverUiQuery overUi_;
};

}  // namespace rt
