// The energy world's sequence: the sun rises over the hills, and once it is up
// its light can be touched; when the light reaches the solar panels they start
// working; when the dam's wall has filled, the wind turbine starts to turn.
// The state machines of the scene do the moving; this component only listens:
// the exit of "sunrise" switches on the box collider of "Sunlight", the exit of
// "WallFill" sets "click" on the Animator of "Turbine" (both reported by
// AnimBehaviourManager), and the message "SunReachesPanels" (sent by a clip
// event through PersonalizedAnimation::SendMessageOnEvent) starts the
// PersonalizedAnimation of "SolarPanels", whose start lock applies. It keeps no
// state; the three children are found by name among its object's direct
// children.
#pragma once

#include <string_view>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"

namespace rt {
class Object;
struct StateInfo;
}  // namespace rt

class CustomAnimationsEnergy : public rt::Component {
public:
    void onStart() override;
    void onDisable() override;
    static void registerType();

private:
    void OnStateAnimatorExit(const rt::StateInfo& state);
    void OnSunFinished();
    void OnWallInitFinished();
    void SunReachesPanels();

    // The direct child `name`, or a logged authoring error naming it.
    rt::Object* part(std::string_view name) const;
    // Logs that the child `name` lacks the component `type` that `what` needs.
    void missing(std::string_view name, std::string_view type, std::string_view what) const;

    rt::ListenerId enterListener_;
    rt::ListenerId exitListener_;
    rt::ListenerId panelsListener_;
};
