/*
 * Creates a component from its type, checks by cast that it is a StateCallback, then assigns the
 * fields one at a time, so a bad field costs only itself.
 */
#include "runtime/animation/detail/callback_factory.h"

#include "runtime/animation/detail/no_file_objects.h"
#include "runtime/animation/state_callback.h"
#include "runtime/objects/type_info.h"

namespace rt::animation::detail {

std::unique_ptr<Component> makeCallback(const TypeInfo& type, const FieldList& fields, const Problem& problem)
{
    if (!type.create) {
        problem({}, "type \"" + type.name + "\" cannot be created by name");
        return nullptr;
    }
    std::unique_ptr<Component> made = type.create();
    // `made` still owns the component, so this return destroys it.
    if (!dynamic_cast<StateCallback*>(made.get())) {
        problem({}, "type \"" + type.name + "\" is no state callback");
        return nullptr;
    }
    NoFileObjects context;
    // Fields go in list order: when a name is given twice, the later value is assigned over the
    // earlier.
    for (const auto& [name, value] : fields) {
        const FieldInfo* field = type.findField(name);
        if (!field)
            problem(name, "unknown field \"" + name + "\" of " + type.name);
        else if (Result<void> assigned = field->assign(*made, value, context); !assigned)
            problem(name, "field \"" + name + "\": " + assigned.problem().message);
    }
    return made;
}

}  // namespace rt::animation::detail
