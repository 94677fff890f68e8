// A two-part mask opened by a horizontal swipe that begins on it: the left
// part opens first, then the right part, in proportion to their spans (the
// Earth's layers are opened this way). Swiping back closes it again; nothing
// happens at the end. The masks are the objects whose horizontal scale opens
// them (SpriteMask windows in the content); the pictures and masks stay hidden
// from enabling until the first movement.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/object.h"

class earthLayerOpenMask : public rt::Component {
public:
    rt::Ref<rt::Object> leftSprite, leftMask, rightSprite, rightMask;
    float initialLeftScale = 9;   // horizontal scale of the left mask at progress 0
    float finalLeftScale = 0;     // when the left part is done
    float initialRightScale = 0;  // of the right mask when the left part is done
    float finalRightScale = 3;    // at progress 1
    float progress = 0;           // 0..1
    float speedRate = 1;          // progress per screen width swiped
    bool touchesEnabled = false;
    rt::Ref<rt::Object> arrow;  // the swipe hint, hidden at the first swipe

    // Where the left part ends in the progress range, and the right part's share.
    float percentLeft() const { return percentLeft_; }
    float percentRight() const { return percentRight_; }
    void showProgress(float p);

    void EnableView();
    void DisableView();

    void onEnable() override;
    void onUpdate() override;
    static void registerType();

private:
    void setActiveAll(bool active);

    float leftTotalScale_ = 0, rightTotalScale_ = 0, totalScale_ = 0;
    float percentLeft_ = 0, percentRight_ = 0;
    bool touching_ = false;
};
