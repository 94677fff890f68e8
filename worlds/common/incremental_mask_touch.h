// A mask that grows a step at each tap and shrinks back slowly while nobody
// touches; the object `incrementalMask` shows the progress as its height. Full,
// it plays the "click" of every state machine on the object and below it, and
// rests until it is enabled again. Scene content switches touches on and off
// (EnableView, DisableView); an animation may drive `progress` as well.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/object.h"

class IncrementalMaskTouch : public rt::Component {
public:
    rt::Ref<rt::Object> incrementalMask;  // its vertical scale shows the progress
    float initialScale = 0;               // vertical scale at progress 0
    float finalScale = 0;                 // at progress 1
    float progress = 0;                   // 0..1
    float incrementPerTouch = 0.1f;       // added by each tap after the first
    float decrementSpeed = 0.05f;         // taken away by each decay step
    float decrementDelay = 0.1f;          // seconds without a touch between decay steps
    float firstStepIncrement = 0.25f;     // where the first tap from 0 puts the progress
    bool completed = false;

    void EnableView();
    void DisableView();

    void onEnable() override;
    void onUpdate() override;
    static void registerType();

private:
    void setVerticalScale(float value);
    void showProgress(float p);
    void complete();

    float lateProgress_ = 0;  // the progress last shown
    bool touching_ = false;   // a touch began on this object and has not ended
    float delay_ = 0;         // seconds towards the next decay step
    bool touchesEnabled_ = false;
};
