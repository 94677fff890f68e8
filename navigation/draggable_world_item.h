// The watering can of the plants world: the child drags it over the plant
// within a rectangle of the world; while it pours, the state machines of the
// can, the plant and the child figure get the bool "water". Let go, it
// bounces home; left alone, it rides on the animated can it stands in for.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Animator;
class Object;
}  // namespace rt

class DraggableWorldItem : public rt::Component {
public:
    bool dragging = false;
    // World units: x runs from the top-left x to the bottom-right x, y from
    // the bottom-right y to the top-left y.
    rt::Vec2 moveAreaTopLeftCorner;
    rt::Vec2 moveAreaRightBottomCorner;
    rt::Vec3 initialPosition;     // local position on the first frame
    float returnDuration = 0.8f;  // seconds of the bounce home
    rt::Ref<rt::Animator> plantAnimator;
    rt::Ref<rt::Animator> KidAnimator;
    rt::Ref<rt::Animator> wateringCanAnimator;  // the item's own
    rt::Ref<rt::Object> animatedWateringCan;
    bool moving = false;  // bouncing home
    bool touchesEnabled = true;

    void EnableView();
    void DisableView();
    // The steps of one frame's touch handling; screen positions in pixels.
    // touchBegan starts a drag when this frame's new press lands on the item.
    void noTouch();
    void touchBegan();
    void touchMoved(rt::Vec2 screenPosition);
    void touchEnd();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    static void registerType();

private:
    rt::Vec2 toWorld(rt::Vec2 screenPosition) const;
};
