// What animation clips can drive: properties named by (component type name,
// property name), each with a getter and a setter. The object's own properties
// (local position, rotation and scale, the active flag) have no component name;
// components register theirs once, from their module's registration:
//   animation::registerProperty<SpriteRenderer, Color>("SpriteRenderer", "color",
//                                                      &SpriteRenderer::color, &SpriteRenderer::setColor);
// A property registered for a base class or an interface (such as "opacity" of
// every Fadeable) serves the components derived from it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/math/vec.h"

namespace rt {
class Component;
class Object;
}  // namespace rt

namespace rt::animation {

// How a property's value is written in clip files and how it moves between keys.
enum class ValueType {
    Number,  // "0.5"
    Vector,  // "x y z"
    Angles,  // degrees, "z" or "x y z"; blends the short way round
    Color,   // "#RRGGBB", "#RRGGBBAA" or "r g b a"
    Switch,  // "true" or "false"; steps from key to key
    Text,    // a resource path or any text; steps from key to key
};

// Floats a value of the type occupies (a switch is 0 or 1; text has none).
int channelCount(ValueType type);

// Up to four channels: x y z, r g b a, or one number.
using Channels = std::array<float, 4>;

struct AnimatableProperty {
    std::string component;  // empty: a property of the object itself
    std::string name;
    ValueType type = ValueType::Number;
    // What the accessors take on `component`: the component itself, or the
    // interface the property belongs to; null when it does not apply to it.
    // Empty for the object's own properties, whose accessors take the Object.
    std::function<void*(Component&)> target;
    std::function<void(void* target, const Channels&)> setChannels;
    std::function<Channels(const void* target)> getChannels;
    std::function<void(void* target, const std::string&)> setText;
    std::function<std::string(const void* target)> getText;
};

namespace detail {
void addProperty(AnimatableProperty property);

template <class V>
constexpr ValueType valueTypeOf()
{
    if constexpr (std::is_same_v<V, float>)
        return ValueType::Number;
    else if constexpr (std::is_same_v<V, Vec3>)
        return ValueType::Vector;
    else if constexpr (std::is_same_v<V, Color>)
        return ValueType::Color;
    else if constexpr (std::is_same_v<V, bool>)
        return ValueType::Switch;
    else if constexpr (std::is_same_v<V, std::string>)
        return ValueType::Text;
    else
        static_assert(sizeof(V) == 0, "animatable values are float, Vec3, Color, bool or std::string");
}

template <class V>
Channels toChannels(const V& v)
{
    if constexpr (std::is_same_v<V, float>)
        return {v, 0, 0, 0};
    else if constexpr (std::is_same_v<V, Vec3>)
        return {v.x, v.y, v.z, 0};
    else if constexpr (std::is_same_v<V, Color>)
        return {v.r, v.g, v.b, v.a};
    else
        return {v ? 1.0f : 0.0f, 0, 0, 0};
}

template <class V>
V fromChannels(const Channels& c)
{
    if constexpr (std::is_same_v<V, float>)
        return c[0];
    else if constexpr (std::is_same_v<V, Vec3>)
        return {c[0], c[1], c[2]};
    else if constexpr (std::is_same_v<V, Color>)
        return {c[0], c[1], c[2], c[3]};
    else
        return c[0] >= 0.5f;
}
}  // namespace detail

// Registers (or replaces) a property of components of type T, or of the object
// itself with T = Object and an empty component name. `get` and `set` are
// member pointers or callables taking (const T&) and (T&, V). `type` tells
// Vector from Angles for Vec3 values.
template <class T, class V, class Get, class Set>
void registerProperty(std::string component, std::string property, Get get, Set set,
                      ValueType type = detail::valueTypeOf<V>())
{
    AnimatableProperty p;
    p.component = std::move(component);
    p.name = std::move(property);
    p.type = type;
    if constexpr (!std::is_same_v<T, Object>) p.target = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
    if constexpr (std::is_same_v<V, std::string>) {
        p.setText = [set](void* t, const std::string& v) { std::invoke(set, *static_cast<T*>(t), v); };
        p.getText = [get](const void* t) { return std::string(std::invoke(get, *static_cast<const T*>(t))); };
    } else {
        p.setChannels = [set](void* t, const Channels& c) {
            std::invoke(set, *static_cast<T*>(t), detail::fromChannels<V>(c));
        };
        p.getChannels = [get](const void* t) {
            return detail::toChannels<V>(std::invoke(get, *static_cast<const T*>(t)));
        };
    }
    detail::addProperty(std::move(p));
}

// The property registered under exactly this name pair; none when there is none.
const AnimatableProperty* findProperty(std::string_view component, std::string_view property);

// The property a clip means by (component, property): the exact pair, else one
// registered for a base of that component type, else one of a registered
// interface (empty component names excluded) that the type implements. None
// when nothing fits. Creates a throwaway component of the type for the last test.
const AnimatableProperty* resolveProperty(std::string_view component, std::string_view property);

// The component on `object` that a curve naming `component` drives through
// `property`: the first whose type (or a base) has that name and to which the
// property applies; for an interface name ("Fadeable"), the first to which the
// property applies. None when the object has no such component.
Component* findTargetComponent(Object& object, std::string_view component, const AnimatableProperty& property);

}  // namespace rt::animation
