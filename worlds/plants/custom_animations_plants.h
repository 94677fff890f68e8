// The plants world's sequence: the child waters the soil, the water soaks down
// to the roots, the seed sprouts and the plant grows its closed flowers; then
// the child gives it sunlight, the flowers open, the labels of the plant's
// parts and the ladybird appear. The state machines of the scene do the
// moving; this component listens to the states they enter and leave (through
// AnimBehaviourManager) and passes triggers on from one part to the next. It
// keeps no timers of its own. The children it drives are found by name among
// its object's direct children: "RootWater", "Sunlight", "WateringSunParent"
// (with "Watering" and "Sunlight"), "Plant", "Seed" and "Marieta".
#pragma once

#include <string>
#include <string_view>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
struct StateInfo;
}  // namespace rt

class CustomAnimationsPlants : public rt::Component {
public:
    // The labels and the like that appear when the plant has grown.
    rt::Ref<rt::Object> delayedItems;

    // Entry points for clip events and event lists of the scene.
    void OnWatering1ActionFinished();
    // A touch on the grown plant: the first one only arms the reset, each later
    // one sends the seed, the roots and the plant back.
    void ResetPlant();
    // Pops in the item `name` of the delayed items.
    void ActiveLabel(const std::string& name);

    void SetWateringEnabled(bool value);
    void OnPlantsWaiting();
    // `triggerName` on every state machine of `parent` and its active descendants.
    void ActiveAnimationsInChildren(const rt::Object* parent, std::string_view triggerName);
    // `triggerName` on the state machine of the direct child `siblingName` itself.
    void TriggerSiblingsAnimations(std::string_view siblingName, std::string_view triggerName);

    void onStart() override;
    void onDisable() override;
    static void registerType();

private:
    void OnStateAnimatorEnter(const rt::StateInfo& state);
    void OnStateAnimatorExit(const rt::StateInfo& state);
    void triggerUnder(std::string_view childName, std::string_view triggerName);
    void plantHasGrown();
    rt::Object* wateringSpotPart(std::string_view partName) const;

    bool firstTime_ = true;
    rt::ListenerId enterListener_;
    rt::ListenerId exitListener_;
};
