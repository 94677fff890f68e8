// The one argument of a by-name call: none, text, a number, an integer, a
// switch or a scene object.
#pragma once

#include <string>
#include <variant>

namespace rt {
class Object;
using MethodArg = std::variant<std::monostate, std::string, float, int, bool, Object*>;
}  // namespace rt
