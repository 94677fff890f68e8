// Component types by name: how to create and copy one, its fields (set from
// scene and template files) and its methods callable by name (delayed calls,
// by-name calls to an object, event lists in content). Each type registers
// once with TypeBuilder (type_builder.h), usually from its module's
// registration function; unregistered types still get an anonymous entry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "runtime/log/result.h"
#include "runtime/objects/method_arg.h"

namespace rt {

class Component;
class Entity;
class FieldContext;
struct FieldValue;
// Maps an original entity to its copy; answers the original when it was not copied.
using EntityRemap = std::function<Entity*(Entity*)>;

struct FieldInfo {
    std::string name;
    // Sets the field, or says why the value does not parse.
    std::function<Result<void>(Component&, const FieldValue&, FieldContext&)> assign;
    // Points references at their copies after an instantiation; empty for plain values.
    std::function<void(Component&, const EntityRemap&)> remap;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

// The per-frame steps of a component type: the frame loop visits a component
// only for the steps its type overrides.
enum FrameStep : std::uint8_t { kStepUpdate = 1, kStepFixedUpdate = 2, kStepLateUpdate = 4, kEveryFrameStep = 7 };

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;                 // empty: not creatable by name
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // empty: not copyable
    std::uint8_t frameSteps = kEveryFrameStep;                          // FrameStep flags

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view field) const;     // searches the bases too
    const MethodInfo* findMethod(std::string_view method) const;  // searches the bases too
    // Every field of this type and its bases.
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

class TypeRegistry {
public:
    template <class T>
    static TypeInfo& ensure();

    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);

    // Internal: gives a type its name once registered.
    static void setName(TypeInfo& info, std::string name);

private:
    static TypeInfo& slot(std::type_index type, bool& created);
};

namespace detail {

// Whether T overrides the step `&T::hook` names, rather than leaving it as
// Component has it; an override the registry cannot name (not public) counts.
template <class Hook>
constexpr bool overridden(Hook)
{
    return !std::is_same_v<Hook, void (Component::*)()>;
}

template <class T>
constexpr std::uint8_t frameStepsOf()
{
    std::uint8_t steps = 0;
    if constexpr (requires { &T::onUpdate; }) {
        if (overridden(&T::onUpdate)) steps |= kStepUpdate;
    } else {
        steps |= kStepUpdate;
    }
    if constexpr (requires { &T::onFixedUpdate; }) {
        if (overridden(&T::onFixedUpdate)) steps |= kStepFixedUpdate;
    } else {
        steps |= kStepFixedUpdate;
    }
    if constexpr (requires { &T::onLateUpdate; }) {
        if (overridden(&T::onLateUpdate)) steps |= kStepLateUpdate;
    } else {
        steps |= kStepLateUpdate;
    }
    return steps;
}

}  // namespace detail

template <class T>
TypeInfo& TypeRegistry::ensure()
{
    bool created = false;
    TypeInfo& info = slot(typeid(T), created);
    if (created) {
        info.frameSteps = detail::frameStepsOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    }
    return info;
}

}  // namespace rt
