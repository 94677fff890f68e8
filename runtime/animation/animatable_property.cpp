/*
 * Keeps the table of properties that clips can drive and finds entries in it by component and
 * property name. The table is a service of the current runtime, made on first use through
 * registryOrNone, so lookups without a runtime find nothing. resolveProperty picks the entry for a
 * pair of names, and findTargetComponent then picks the component on an object that the entry can
 * act on.
 */
#include "runtime/animation/animatable_property.h"

#include <deque>
#include <memory>

#include "runtime/animation/animation_types.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_info.h"
#include "runtime/runtime.h"

namespace rt::animation {

namespace {
// A runtime's properties: the built-in ones, and those its content's modules
// registered. A deque, because clips keep pointers to the entries.
struct AnimatableProperties {
    std::deque<AnimatableProperty> properties;
};

// The current runtime's, made with the built-in ones on first use; none without a runtime.
std::deque<AnimatableProperty>* registryOrNone()
{
    if (!Runtime::exists()) return nullptr;
    Runtime& current = runtime();
    if (AnimatableProperties* found = current.findService<AnimatableProperties>()) return &found->properties;
    // Added before the built-in properties are registered: a registration through addProperty
    // comes back into this function and must find the service, or it would start making another.
    AnimatableProperties& made = current.addService<AnimatableProperties>();
    registerBuiltInProperties();
    return &made.properties;
}

bool typeHasName(const TypeInfo& type, std::string_view name)
{
    for (const TypeInfo* t = &type; t; t = t->base)
        if (t->name == name) return true;
    return false;
}
}  // namespace

int channelCount(ValueType type)
{
    // NOLINTBEGIN(bugprone-branch-clone): a table, not copied code
    switch (type) {
    case ValueType::Number: return 1;
    case ValueType::Vector: return 3;
    case ValueType::Angles: return 3;
    case ValueType::Color: return 4;
    case ValueType::Switch: return 1;
    // Text travels through setText and getText instead of channels.
    case ValueType::Text: return 0;
    }
    // NOLINTEND(bugprone-branch-clone)
    return 0;
}

void detail::addProperty(AnimatableProperty property)
{
    std::deque<AnimatableProperty>* all = registryOrNone();
    if (!all) {
        log::error("Animatable property " + property.component + "." + property.name +
                   " registered while no runtime exists; left out");
        // The property is dropped, not kept for a runtime made later, so modules must register
        // once the runtime exists.
        return;
    }
    for (AnimatableProperty& p : *all)
        if (p.component == property.component && p.name == property.name) {
            // Overwritten in place, so pointers already handed out stay valid and see the new
            // accessors.
            p = std::move(property);
            return;
        }
    all->push_back(std::move(property));
}

const AnimatableProperty* findProperty(std::string_view component, std::string_view property)
{
    if (const std::deque<AnimatableProperty>* all = registryOrNone())
        for (const AnimatableProperty& p : *all)
            if (p.component == component && p.name == property) return &p;
    return nullptr;
}

const AnimatableProperty* resolveProperty(std::string_view component, std::string_view property)
{
    if (const AnimatableProperty* exact = findProperty(component, property)) return exact;
    // An empty component name means the object itself, which has no bases or interfaces to try
    // after the exact pair.
    const TypeInfo* type = component.empty() ? nullptr : TypeRegistry::find(component);
    if (!type) return nullptr;
    // Walks upwards from the nearest base, so the closest registration wins over a more distant
    // one.
    for (const TypeInfo* base = type->base; base; base = base->base)
        if (const AnimatableProperty* p = findProperty(base->name, property)) return p;
    const std::deque<AnimatableProperty>* all = registryOrNone();
    // A type that can't be created gives no sample to test, so its interfaces go unexamined.
    if (!type->create || !all) return nullptr;
    // Whether a property applies is decided by a dynamic_cast inside target, which needs a real
    // instance. The sample is freed on return.
    std::unique_ptr<Component> sample = type->create();
    // Skipping empty component names also avoids calling the empty target of an object's own
    // property, which would throw. Among several matches the one registered first wins.
    for (const AnimatableProperty& p : *all)
        if (!p.component.empty() && p.name == property && p.target(*sample)) return &p;
    return nullptr;
}

Component* findTargetComponent(Object& object, std::string_view component, const AnimatableProperty& property)
{
    // No target marks a property of the object itself, so there is no component to find.
    if (!property.target) return nullptr;
    // A name unknown to the type registry is taken for an interface; the name test is then skipped
    // and target alone decides.
    const bool interfaceName = TypeRegistry::find(component) == nullptr;
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if ((interfaceName || typeHasName(c.type(), component)) && property.target(c)) return &c;
    }
    return nullptr;
}

}  // namespace rt::animation
