// Internal to the content readers (scene files, animation files): how an XML
// element becomes a field value, and how it is named in log lines.
#pragma once

#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "runtime/objects/field_traits.h"

namespace rt::scenefiles::detail {

// The element's text, its attributes (but `skip`), and each child element as one item.
FieldValue readValue(pugi::xml_node element, std::string_view skip = {});

// "<name key="value" ...>" with those of `keys` the element has, for log lines.
std::string describe(pugi::xml_node element, std::initializer_list<const char*> keys);

}  // namespace rt::scenefiles::detail
