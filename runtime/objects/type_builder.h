// Registration of a component type's name, base, fields and by-name methods:
//   TypeBuilder<Foo>("Foo").base<Bar>().field("speed", &Foo::speed).method("Go", &Foo::Go);
// Field names are the names content files use.
#pragma once

#include <string>
#include <type_traits>

#include "runtime/objects/field_traits.h"
#include "runtime/objects/type_info.h"

namespace rt {

namespace detail {
// By value, so a method may take `const std::string&`.
template <class A, class D = std::remove_cvref_t<A>>
D convertArg(const MethodArg& arg)
{
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return float(*i);
        return 0.0f;
    } else if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&arg)) return *i;
        if (auto* f = std::get_if<float>(&arg)) return int(*f);
        return 0;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    } else if constexpr (std::is_same_v<D, Object*>) {
        if (auto* o = std::get_if<Object*>(&arg)) return *o;
        return nullptr;
    } else {
        static_assert(sizeof(D) == 0, "by-name methods take none, a string, float, int, bool or Object*");
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) : info_(TypeRegistry::ensure<T>())
    {
        TypeRegistry::setName(info_, std::move(name));
    }

    template <class B>
    TypeBuilder& base()
    {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &TypeRegistry::ensure<B>();
        return *this;
    }

    template <class V, class Owner>
    TypeBuilder& field(std::string name, V Owner::*member)
    {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.assign = [member](Component& c, const FieldValue& value, FieldContext& ctx) {
            return FieldTraits<V>::parse(value, static_cast<T&>(c).*member, ctx);
        };
        if constexpr (FieldTraits<V>::holdsReferences) {
            f.remap = [member](Component& c, const EntityRemap& remap) {
                FieldTraits<V>::remap(static_cast<T&>(c).*member, remap);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class Owner>
    TypeBuilder& method(std::string name, void (Owner::*fn)())
    {
        info_.methods.push_back(
            {std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class Owner, class A>
    TypeBuilder& method(std::string name, void (Owner::*fn)(A))
    {
        info_.methods.push_back({std::move(name), [fn](Component& c, const MethodArg& arg) {
                                     (static_cast<T&>(c).*fn)(detail::convertArg<A>(arg));
                                 }});
        return *this;
    }

private:
    TypeInfo& info_;
};

}  // namespace rt
