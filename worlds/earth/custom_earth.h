// The earth world's two views: touching the sun or the moon swaps the main
// view for the orbit view of that body, and the next such touch swaps back.
#pragma once

#include <string_view>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
}

class CustomEarth : public rt::Component {
public:
    rt::Ref<rt::Object> main;        // the main view
    rt::Ref<rt::Object> orbit;       // the orbit view
    rt::Ref<rt::Object> buttons;     // the main view's buttons
    rt::Ref<rt::Object> orbitEarth;  // inside `orbit`: the earth going round the sun
    rt::Ref<rt::Object> orbitMoon;   // inside `orbit`: the moon going round the earth

    // The orbit view is showing.
    bool isSwaped() const;
    // `viewName` "sun" or "moon" picks the orbit variant when leaving the main view.
    void SwapView(std::string_view viewName);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    static void registerType();

private:
    void listen();

    rt::ListenerId touchedListener_;
    bool hasStarted_ = false;
};
