// One animation file being read: the parsed document, its error lines
// ("<file>:<line>: <element>: <message>") and the attribute checks both file
// kinds share. Included by the two readers only (it brings in pugixml).
#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/objects/number_ranges.h"
#include "runtime/scenefiles/detail/file_diagnostics.h"

namespace rt::animation::detail {

class XmlFile {
public:
    XmlFile(std::string_view text, std::string_view fileName);

    // The root element when the text is well-formed XML with a root of that name.
    pugi::xml_node open(const char* rootName);

    const std::string& fileName() const { return fileName_; }
    int lineOf(pugi::xml_node element);
    void error(pugi::xml_node element, std::string_view message);

    // Logs every attribute of `element` not in `known`.
    void checkAttributes(pugi::xml_node element, std::initializer_list<std::string_view> known);
    // Logs every child element of `parent` that is not among `known` (and skips text).
    void checkChildren(pugi::xml_node parent, std::initializer_list<std::string_view> known);

    // An attribute that must be a number in `range` (number_ranges.h). Absent:
    // `out` keeps its value and the answer is true; malformed, not finite or
    // outside the range: logged with what happens `instead`, `out` kept, false.
    bool number(pugi::xml_node element, const char* attribute, fields::Range range, float& out,
                std::string_view instead);

private:
    std::string fileName_;
    std::string_view text_;
    scenefiles::detail::FileDiagnostics diagnostics_;
    pugi::xml_document document_;
};

// "<curve path="Rays" property="color">": the element with the attributes that identify it.
std::string describe(pugi::xml_node element);

}  // namespace rt::animation::detail
