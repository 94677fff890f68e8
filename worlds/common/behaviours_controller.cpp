/*
 * Runs a list of timed actions on other components and reads that list from scene fields. Parsing
 * turns each item into a record with a component handle, remap passes that handle through an
 * entity map, and onStart starts one sequence per record. The handle is followed only when the
 * delay is over, so a target that is gone by then is passed over.
 */
#include "worlds/common/behaviours_controller.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/time/sequence.h"

namespace {

// The record is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the list entry during the wait.
rt::Sequence apply(BehaviourConfiguration record)
{
    co_await rt::seconds(record.delay);
    rt::Component* target = record.behaviour.get();
    if (!target) co_return;
    switch (record.actionToDo) {
    case ActionToDo::enable: target->setEnabled(true); break;
    case ActionToDo::disable: target->setEnabled(false); break;
    case ActionToDo::destroy: rt::runtime().destroy(*target); break;
    case ActionToDo::none: break;
    }
}

// Walks from the type up through its bases, so asking for a base type also accepts a component
// derived from it. Types are compared by address, which relies on one TypeInfo per type.
bool isOfType(const rt::TypeInfo& type, const rt::TypeInfo& wanted)
{
    for (const rt::TypeInfo* t = &type; t; t = t->base)
        if (t == &wanted) return true;
    return false;
}

}  // namespace

void BehavioursController::onStart()
{
    // Side by side: each record waits its own delay from now.
    for (const BehaviourConfiguration& record : behaviours) startSequence(apply(record));
}

void BehavioursController::registerType()
{
    rt::TypeBuilder<BehavioursController>("BehavioursController")
        .field("behaviours", &BehavioursController::behaviours);
}

namespace rt {

Result<void> FieldTraits<BehaviourConfiguration>::parse(const FieldValue& v, BehaviourConfiguration& out,
                                                        FieldContext& ctx)
{
    // The result is built in a local record and copied to out only on success, so a Problem leaves
    // out as it was. Missing attributes keep the defaults: no action and a delay of 0.
    BehaviourConfiguration record;
    if (const std::string* delay = v.attribute("delay");
        delay && (!fields::parseFloat(*delay, record.delay) || !fields::kSeconds.holds(record.delay))) {
        return Problem{"delay expects seconds " + fields::kSeconds.text() + ", found \"" + *delay + "\""};
    }
    if (const std::string* action = v.attribute("actionToDo")) {
        int value = 0;
        // The range check keeps the cast below within the enum: 2 becomes destroy, while 4 or -1
        // is refused.
        if (!fields::parseInt(*action, value) || value < 0 || value > int(ActionToDo::none)) {
            return Problem{"actionToDo expects 0 (enable), 1 (disable), 2 (destroy) or 3 (none), found \"" + *action +
                           "\""};
        }
        record.actionToDo = ActionToDo(value);
    }
    const std::string* reference = v.attribute("behaviour");
    // Having no reference is valid: the record keeps an empty handle, and apply later ends without
    // acting. Delay and action are checked before this, so errors in them are still reported.
    if (!reference || reference->empty() || *reference == "none") {
        out = record;
        return {};
    }
    Object* object = ctx.resolveObject(*reference);
    if (!object) {
        return Problem{"no object \"" + *reference + "\" in this file"};
    }
    const std::string* typeName = v.attribute("component");
    const TypeInfo* wanted = typeName && !typeName->empty() ? TypeRegistry::find(*typeName) : nullptr;
    if (typeName && !typeName->empty() && !wanted) {
        return Problem{"no component type \"" + *typeName + "\""};
    }
    // Stops at the first match in component order. With no type named, that is the object's first
    // component.
    for (int i = 0; i < object->componentCount() && !record.behaviour; ++i)
        if (!wanted || isOfType(object->component(i).type(), *wanted)) record.behaviour = &object->component(i);
    if (!record.behaviour) {
        return Problem{"object \"" + *reference + "\" has no " + (wanted ? wanted->name + " component" : "component")};
    }
    out = record;
    return {};
}

void FieldTraits<BehaviourConfiguration>::remap(BehaviourConfiguration& record, const EntityRemap& map)
{
    // The cast needs the map to give a component for a component. An empty handle is left alone.
    if (Component* c = record.behaviour.get()) record.behaviour = static_cast<Component*>(map(c));
}

}  // namespace rt
