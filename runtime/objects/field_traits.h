// How a field value written in a scene or template file becomes a C++ value.
// Files are read into FieldValue trees by the scene file loader; each field
// type knows how to parse one (setting it, or saying what is wrong with the
// text, for the loader to place in its file) and, for references, how to
// follow a copy.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/log/result.h"
#include "runtime/math/vec.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/method_arg.h"
#include "runtime/objects/number_ranges.h"
#include "runtime/objects/object.h"

namespace rt {

// A value as written in content: text, named attributes, and ordered items
// (list elements, event calls).
struct FieldValue {
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<FieldValue> items;

    const std::string* attribute(std::string_view name) const;
};

// What the loader offers while fields are set.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An object of the same file: "#id", or a path of names from the file's roots "A/B/C".
    virtual Object* resolveObject(std::string_view reference) = 0;
};

namespace fields {
bool parseBool(std::string_view text, bool& out);
bool parseInt(std::string_view text, int& out);
// A finite number within kAnyNumber; `out` is left as it was otherwise.
bool parseFloat(std::string_view text, float& out);
bool parseFloats(std::string_view text, float* out, int count);  // "1 2 3" or "1,2,3"
// The argument of a by-name call as content writes it: the text, and its
// argType "string", "float", "int", "bool" or "none".
Result<MethodArg> parseMethodArg(std::string_view argType, std::string_view text);
}  // namespace fields

template <class V, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, bool& out, FieldContext&)
    {
        if (fields::parseBool(v.text, out)) return {};
        return Problem{"expected true or false, found \"" + v.text + "\""};
    }
};

template <>
struct FieldTraits<int> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, int& out, FieldContext&)
    {
        if (fields::parseInt(v.text, out)) return {};
        return Problem{"expected a whole number, found \"" + v.text + "\""};
    }
};

template <>
struct FieldTraits<float> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, float& out, FieldContext&)
    {
        if (fields::parseFloat(v.text, out)) return {};
        return Problem{"expected a number, found \"" + v.text + "\"" + fields::kNumberRule};
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, std::string& out, FieldContext&)
    {
        out = v.text;
        return {};
    }
};

template <>
struct FieldTraits<Vec2> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, Vec2& out, FieldContext&)
    {
        float f[2];
        if (fields::parseFloats(v.text, f, 2)) {
            out = {f[0], f[1]};
            return {};
        }
        return Problem{"expected two numbers \"x y\", found \"" + v.text + "\"" + fields::kNumberRule};
    }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, Vec3& out, FieldContext&)
    {
        float f[3] = {0, 0, 0};
        if (fields::parseFloats(v.text, f, 3) || fields::parseFloats(v.text, f, 2)) {
            out = {f[0], f[1], f[2]};
            return {};
        }
        return Problem{"expected numbers \"x y z\", found \"" + v.text + "\"" + fields::kNumberRule};
    }
};

template <>
struct FieldTraits<Color> {
    static constexpr bool holdsReferences = false;
    // "#RRGGBB", "#RRGGBBAA" or four numbers "r g b a" in [0, 1].
    static Result<void> parse(const FieldValue& v, Color& out, FieldContext&);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, E& out, FieldContext&)
    {
        int i = 0;
        if (!fields::parseInt(v.text, i)) {
            return Problem{"expected the number of an enumeration value, found \"" + v.text + "\""};
        }
        out = E(i);
        return {};
    }
};

// A reference to a scene object, or to a component of type C on it.
template <class C>
struct FieldTraits<Ref<C>> {
    static constexpr bool holdsReferences = true;
    static Result<void> parse(const FieldValue& v, Ref<C>& out, FieldContext& ctx)
    {
        if (v.text.empty() || v.text == "none") {
            out = nullptr;
            return {};
        }
        Object* object = ctx.resolveObject(v.text);
        if (!object) {
            return Problem{"no object \"" + v.text + "\" in this file"};
        }
        if constexpr (std::is_same_v<C, Object>) {
            out = object;
        } else {
            C* component = object->getComponent<C>();
            if (!component) {
                return Problem{"object \"" + v.text + "\" has no component of the referenced type"};
            }
            out = component;
        }
        return {};
    }
    static void remap(Ref<C>& ref, const EntityRemap& map)
    {
        if (C* p = ref.get()) ref = static_cast<C*>(map(p));
    }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static constexpr bool holdsReferences = FieldTraits<V>::holdsReferences;
    // All or nothing: a list with a bad item stays as it was.
    static Result<void> parse(const FieldValue& v, std::vector<V>& out, FieldContext& ctx)
    {
        std::vector<V> values;
        values.reserve(v.items.size());
        for (const FieldValue& item : v.items) {
            V value{};
            if (Result<void> parsed = FieldTraits<V>::parse(item, value, ctx); !parsed) return parsed;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return {};
    }
    static void remap(std::vector<V>& values, const EntityRemap& map)
    {
        if constexpr (holdsReferences)
            for (V& value : values) FieldTraits<V>::remap(value, map);
    }
};

}  // namespace rt
