/*
 * Converts pugixml elements into nested FieldValue trees for field assignment, and into short
 * opening tags for messages.
 */
#include "runtime/scenefiles/detail/xml_values.h"

namespace rt::scenefiles::detail {

FieldValue readValue(pugi::xml_node element, std::string_view skip)
{
    FieldValue value;
    value.text = element.text().get();
    for (pugi::xml_attribute a : element.attributes())
        if (a.name() != skip) value.attributes.emplace_back(a.name(), a.value());
    // The recursion passes no skip, so an attribute left out of the outer element is kept on its
    // items.
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) value.items.push_back(readValue(child));
    return value;
}

std::string describe(pugi::xml_node element, std::initializer_list<const char*> keys)
{
    std::string out = "<";
    out += element.name();
    // Attributes come out in the order of keys, not in the order of the file.
    for (const char* key : keys)
        if (pugi::xml_attribute a = element.attribute(key)) {
            out += ' ';
            out += key;
            out += "=\"";
            out += a.value();
            out += '"';
        }
    out += '>';
    return out;
}

}  // namespace rt::scenefiles::detail
