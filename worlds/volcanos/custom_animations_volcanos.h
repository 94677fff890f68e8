// The volcano world's sequence: when the volcano acts, the children and the
// birds play their "action"; animation events of the scene then make the lava
// flow with its ash and, later, send everything back to rest. It does not look
// at which state reported: every "OnStateEnter" starts the reaction, so the
// scene puts an AnimBehaviourManager on exactly one state. The children it
// drives are found by name among its object's direct children: "Kids" (with a
// capsule collider), "BirdsParent", "lava", "cendres" (the ash), "Boy", "Girl"
// and "Birds".
#pragma once

#include <string_view>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"

namespace rt {
class Object;
}  // namespace rt

class CustomAnimationsVolcanos : public rt::Component {
public:
    // Entry points for clip events of the scene.
    void OnVolcanoActionFinished();
    void OnVolcanoReturnIddle();

    void OnVolcanoClick();
    // `triggerName` on every state machine of `parent` and its active descendants.
    void ActiveAnimationsInChildren(const rt::Object* parent, std::string_view triggerName);
    // `triggerName` on the state machine of `owner` itself.
    static void playOwnAnimation(const rt::Object& owner, std::string_view triggerName);
    // `triggerName` on the state machine of the direct child `siblingName` itself.
    void TriggerSiblingsAnimations(std::string_view siblingName, std::string_view triggerName);

    void onStart() override;
    void onDisable() override;
    static void registerType();

private:
    rt::Object* namedChild(std::string_view name) const;
    void setAshActive(bool active);

    rt::ListenerId enterListener_;
};
