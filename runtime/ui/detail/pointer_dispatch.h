// Follows the mouse and each finger from press to release and turns what they
// do into the events of pointer_handlers.h.
#pragma once

#include <vector>

#include "runtime/math/vec.h"
#include "runtime/objects/handle.h"

namespace rt {
class Input;
class Object;
struct PointerEvent;
}  // namespace rt

namespace rt::ui::detail {

class UiState;

class PointerDispatch {
public:
    explicit PointerDispatch(const UiState& ui) : ui_(ui) {}

    // Once a frame, after the input phase: presses, moves and releases of this frame.
    void update(const Input& input);

private:
    struct Pointer {
        int id = 0;
        Vec2 pressPosition;
        Vec2 position;  // as of the last event
        Ref<Object> pressed;
        Ref<Object> upTarget;
        Ref<Object> clickTarget;
        Ref<Object> dragTarget;
        bool dragging = false;
        bool seen = false;  // present in this frame's input
        bool done = false;  // released
    };

    Pointer* find(int id);
    void press(int id, Vec2 at);
    void move(Pointer& pointer, Vec2 to);
    void release(Pointer& pointer, Vec2 at, bool cancelled);
    PointerEvent eventAt(const Pointer& pointer, Vec2 at, Vec2 delta, Object* hovered) const;

    const UiState& ui_;
    std::vector<Pointer> pointers_;
};

}  // namespace rt::ui::detail
