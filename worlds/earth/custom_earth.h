// The earth world's two views: touching the sun or the moon swaps the main
// view for the orbit view of that body, and the next such touch swaps back.
// The orbit view has buttons of its own, with a way back to the Earth that a
// child can see; the back key takes the same step before it leaves the world.
#pragma once

#include <string_view>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "worlds/common/back_step_view.h"

namespace rt {
class Object;
}

class CustomEarth : public rt::Component, public BackStepView {
public:
    rt::Ref<rt::Object> main;          // the main view
    rt::Ref<rt::Object> orbit;         // the orbit view
    rt::Ref<rt::Object> buttons;       // the main view's buttons
    rt::Ref<rt::Object> orbitEarth;    // inside `orbit`: the earth going round the sun
    rt::Ref<rt::Object> orbitMoon;     // inside `orbit`: the moon going round the earth
    rt::Ref<rt::Object> orbitButtons;  // optional: the orbit view's buttons, shown with it

    // The orbit view is showing.
    bool isSwaped() const;
    // `viewName` "sun" or "moon" picks the orbit variant when leaving the main view.
    void SwapView(std::string_view viewName);
    // From the orbit view back to the Earth, with the back sound; nothing in the Earth view.
    void BackToMainView();
    bool TakeBackStep() override;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    static void registerType();

private:
    void listen();

    rt::ListenerId touchedListener_;
    bool hasStarted_ = false;
};
