// Enables, disables or destroys other components at set times after its first
// frame, each record on its own timer. Scene files list the records as items:
//   <component type="BehavioursController">
//     <field name="behaviours">
//       <item behaviour="Sun" component="PersonalizedAnimation" actionToDo="1" delay="1.5"/>
//     </field>
//   </component>
// behaviour is an object reference of the same file; component (optional) the
// registered type of the component acted upon, else the object's first one;
// actionToDo the number of an ActionToDo; delay in seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/objects/component.h"
#include "runtime/objects/field_traits.h"
#include "runtime/objects/handle.h"

enum class ActionToDo : std::int32_t { enable = 0, disable = 1, destroy = 2, none = 3 };

struct BehaviourConfiguration {
    rt::Ref<rt::Component> behaviour;
    ActionToDo actionToDo = ActionToDo::none;
    float delay = 0;  // seconds after the controller's first frame
};

class BehavioursController : public rt::Component {
public:
    std::vector<BehaviourConfiguration> behaviours;

    void onStart() override;

    static void registerType();
};

namespace rt {
template <>
struct FieldTraits<BehaviourConfiguration> {
    static constexpr bool holdsReferences = true;
    static Result<void> parse(const FieldValue& v, BehaviourConfiguration& out, FieldContext& ctx);
    static void remap(BehaviourConfiguration& record, const EntityRemap& map);
};
}  // namespace rt
