// The water cycle as a one-way chain of animations that the child unlocks:
// the sun rises and shines, its light evaporates the sea, clouds form, the
// snow and the rain clouds become touchable, and once both snow and rain have
// fallen the river flows and the underwater view opens. It keeps no timers:
// each stage starts when a state of the stage before reports its enter or exit
// ("OnStateEnter" / "OnStateExit" from AnimBehaviourManager), and a touch on
// "UnderWater" hides the underwater hint. The labels of the stages pop in
// below `delayedItems`.
//
// It finds the objects it drives by name among its object's direct children:
// "Sun", "Sunlight", "Evaporacio", "Vapor", "Clouds", "CloudsContainerSnow",
// "CloudsContainerRain", "CloudsArrow", "Depuradora", "WaterKids", "River",
// "UnderWaterContainer" and the optional "SnowArrow".
#pragma once

#include <string>
#include <string_view>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Animator;
class Object;
struct Message;
}  // namespace rt

class CustomAnimationsWater : public rt::Component {
public:
    rt::Ref<rt::Object> delayedItems;  // holds the labels "water_2" ... "water_7"

    void onStart() override;
    void onDisable() override;
    static void registerType();

private:
    void OnStateAnimatorEnter(const rt::Message& message);
    void OnStateAnimatorExit(const rt::Message& message);
    void OnItemTouchedOnWorldSceneController(const rt::Message& message);

    void OnWaterSunFinished();
    void OnWaterSunlightFinished();
    void CloudsCreation();
    void OnWaterCloudsShowFinished(std::string_view sender);
    void CloudsCreated();
    void OnWaterRainFinished();
    void OnWaterSnowRainFinished();
    void ActiveLabel(const std::string& name);

    // The direct child `name`; a missing one (other than the optional
    // "SnowArrow") is logged as an authoring error.
    rt::Object* part(std::string_view name, bool optional = false) const;
    // The trigger on the part's own Animator, or a logged error without one.
    void setTrigger(std::string_view partName, std::string_view trigger) const;

    bool rainTouched_ = false;
    bool snowTouched_ = false;
    rt::ListenerId enterListener_;
    rt::ListenerId exitListener_;
    rt::ListenerId touchedListener_;
};
