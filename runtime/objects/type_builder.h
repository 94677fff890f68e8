// Registration of a component type's name, base, fields and by-name methods:
//   TypeBuilder<Foo>("Foo").base<Bar>().field("speed", &Foo::speed).method("Go", &Foo::Go);
// Field names are the names content files use.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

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

// The argType a content file would write for a parameter of type A.
template <class A, class D = std::remove_cvref_t<A>>
constexpr const char* argTypeOf()
{
    if constexpr (std::is_same_v<D, std::string>) return "string";
    if constexpr (std::is_same_v<D, float>) return "float";
    if constexpr (std::is_same_v<D, int>) return "int";
    if constexpr (std::is_same_v<D, bool>) return "bool";
    static_assert(
        std::is_same_v<D, std::string> || std::is_same_v<D, float> || std::is_same_v<D, int> || std::is_same_v<D, bool>,
        "two-argument by-name methods take strings, floats, ints or bools");
    return "";
}

// Splits the text of a two-argument call ("false 0.5") at its first run of
// spaces and reads each part as its type names it. The problem says what did
// not read, for the log line of the caller.
Result<std::pair<MethodArg, MethodArg>> splitTwoArgs(const MethodArg& arg, const char* firstType,
                                                     const char* secondType);
void logSkippedCall(const Component& c, const std::string& method, const Problem& problem);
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

    // A number field (float, Vec2 or Vec3) whose every component must lie in
    // `range`; a value outside it is refused and the field keeps what it had.
    template <class V, class Owner>
    TypeBuilder& field(std::string name, V Owner::*member, fields::Range range)
    {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.assign = [member, range](Component& c, const FieldValue& value, FieldContext& ctx) -> Result<void> {
            V parsed{};
            if (!FieldTraits<V>::parse(value, parsed, ctx) || !range.holds(parsed)) {
                const char* what = std::is_same_v<V, float> ? "a number " : "numbers ";
                return Problem{"expected " + std::string(what) + range.text() + ", found \"" + value.text + "\""};
            }
            static_cast<T&>(c).*member = parsed;
            return {};
        };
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

    // A by-name call carries one argument, so content writes both of these as
    // one text, separated by a space: arg="false 0.5" for FadeOut(bool, float).
    // A text that does not read as both is logged and the call is skipped.
    template <class Owner, class A, class B>
    TypeBuilder& method(std::string name, void (Owner::*fn)(A, B))
    {
        info_.methods.push_back(
            {name, [fn, name](Component& c, const MethodArg& arg) {
                 auto args = detail::splitTwoArgs(arg, detail::argTypeOf<A>(), detail::argTypeOf<B>());
                 if (!args) {
                     detail::logSkippedCall(c, name, args.problem());
                     return;
                 }
                 (static_cast<T&>(c).*fn)(detail::convertArg<A>(args->first), detail::convertArg<B>(args->second));
             }});
        return *this;
    }

private:
    TypeInfo& info_;
};

}  // namespace rt
