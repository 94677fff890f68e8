// Making a state callback from its type name and field values, as a
// state-machine file gives them; the reader does it once to check the file,
// each Animator for the instances it owns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/objects/field_traits.h"

namespace rt {
class Component;
struct TypeInfo;
}  // namespace rt

namespace rt::animation::detail {

using FieldList = std::vector<std::pair<std::string, FieldValue>>;
using Problem = std::function<void(std::string_view field, std::string_view message)>;

// None, with `problem` called once (field empty), when the type cannot be made
// by name or is not a StateCallback. Each field that is unknown or does not
// parse is reported and left as the type's default; the callback is still made.
std::unique_ptr<Component> makeCallback(const TypeInfo& type, const FieldList& fields, const Problem& problem);

}  // namespace rt::animation::detail
