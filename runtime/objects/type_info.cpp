/*
 * Keeps one record per component type in a process-wide registry with two indexes: byType owns the
 * records, byName points into them. A record is made through slot() and becomes findable by name
 * once setName() has run. Member lookups walk from a type up its chain of bases.
 */
#include "runtime/objects/type_info.h"

#include <map>
#include <unordered_map>

#include "runtime/log/log.h"

namespace rt {

namespace {
struct Registry {
    // Records are held by pointer so their addresses survive rehashing; byName, the base links and
    // the builders all refer to them.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};

// Per process: types are compiled into the program, so registering them per runtime would be wasted work.
Registry& registry()
{
    static Registry r;
    return r;
}
}  // namespace

TypeInfo& TypeRegistry::slot(std::type_index type, bool& created)
{
    auto& entry = registry().byType[type];
    // operator[] has just inserted a null pointer if the type was unknown, so null means new.
    created = !entry;
    if (created) {
        entry = std::make_unique<TypeInfo>();
        entry->type = type;
        entry->name = type.name();
    }
    return *entry;
}

void TypeRegistry::setName(TypeInfo& info, std::string name)
{
    auto& byName = registry().byName;
    // A name taken by another type is logged but not refused: the entry is redirected below, so
    // the latest registration wins.
    if (auto it = byName.find(name); it != byName.end() && it->second != &info)
        log::error("Component type name \"" + name + "\" is registered twice");
    // Re-registration (the same type again) starts its field and method lists over.
    if (byName.count(name)) {
        info.fields.clear();
        info.methods.clear();
    }
    info.name = name;
    byName[std::move(name)] = &info;
}

const TypeInfo* TypeRegistry::find(std::string_view name)
{
    auto& byName = registry().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type)
{
    auto& byType = registry().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second.get();
}

const FieldInfo* TypeInfo::findField(std::string_view field) const
{
    // The type itself is searched before its bases, so its own field hides a base field of the
    // same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const
{
    // Unlike findField, this does not stop at a hidden name: a field declared again in a derived
    // type is visited in both places.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields) fn(f);
}

}  // namespace rt
