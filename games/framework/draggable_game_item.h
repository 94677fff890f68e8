// An item that a drag game lets the child move: it remembers where it started
// and flies back there when a release is not accepted.
#pragma once

#include "games/framework/game_item_data.h"
#include "runtime/math/vec.h"
#include "runtime/objects/component.h"

namespace rt {
class TextLabel;
}

class DraggableGameItem : public rt::Component {
public:
    DragGameItemData data;
    bool onContainer = false;  // an unsolved release goes through the game's isWrong
    bool solved = false;       // in its final place: it can no longer be dragged
    bool dragging = false;
    rt::Vec3 initialPosition;  // local; taken on the first frame unless a game set it before
    rt::Vec3 finalPosition;    // local; the puzzles set it

    // Back to initialPosition in 0.5 s with a slight overshoot at both ends.
    virtual void wrongTransition();
    // The label shows the item's text of group "DragGame", or its id when there is none.
    void updateText(rt::TextLabel* label);
    // Sets initialPosition now, so that the first frame does not take another one.
    void setInitialPosition(rt::Vec3 local);

    void onStart() override;
    static void registerType();

private:
    bool initialPositionSet_ = false;
};
