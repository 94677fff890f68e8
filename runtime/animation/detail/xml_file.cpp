/*
 * Parses one XML text and checks its root, attributes, child elements and numbers, turning each
 * problem into an error line that names the place and the element. Callers start with open(), then
 * walk the returned node and pass its elements back to the checks. The nodes point into document_,
 * so they are usable only while this object lives. Apart from open(), a check only reports, and
 * the caller decides what to skip.
 */
#include "runtime/animation/detail/xml_file.h"

#include "runtime/objects/field_traits.h"
#include "runtime/scenefiles/detail/xml_values.h"

namespace rt::animation::detail {

// text_ is a view, so the caller's text must stay alive while the file is read. Members initialise
// in declaration order, so diagnostics_ receives the two already set.
XmlFile::XmlFile(std::string_view text, std::string_view fileName)
    : fileName_(fileName), text_(text), diagnostics_(fileName_, text_)
{
}

pugi::xml_node XmlFile::open(const char* rootName)
{
    pugi::xml_parse_result parsed = document_.load_buffer(text_.data(), text_.size());
    if (!parsed) {
        // There is no element to describe yet, so the parser's own byte offset gives the line.
        diagnostics_.error(parsed.offset, {},
                           std::string("not well-formed XML (") + parsed.description() + "); nothing of it plays");
        return {};
    }
    pugi::xml_node root = document_.document_element();
    if (std::string_view(root.name()) != rootName) {
        error(root, std::string("expected a <") + rootName + "> root; nothing of the file plays");
        return {};
    }
    return root;
}

int XmlFile::lineOf(pugi::xml_node element) { return diagnostics_.lineAt(element.offset_debug()); }

void XmlFile::error(pugi::xml_node element, std::string_view message)
{
    diagnostics_.error(element.offset_debug(), describe(element), message);
}

void XmlFile::checkAttributes(pugi::xml_node element, std::initializer_list<std::string_view> known)
{
    for (pugi::xml_attribute a : element.attributes()) {
        bool listed = false;
        for (std::string_view k : known) listed = listed || k == a.name();
        if (!listed) error(element, "unknown attribute \"" + std::string(a.name()) + "\"; it is ignored");
    }
}

void XmlFile::checkChildren(pugi::xml_node parent, std::initializer_list<std::string_view> known)
{
    for (pugi::xml_node child : parent.children()) {
        // Comments and other non-element nodes are children too and must not be reported as
        // unknown.
        if (child.type() != pugi::node_element) continue;
        bool listed = false;
        for (std::string_view k : known) listed = listed || k == child.name();
        if (listed) continue;
        std::string expected;
        // With "state" and "trigger" known, this builds "<state>, <trigger>".
        for (std::string_view k : known) expected += (expected.empty() ? "<" : ", <") + std::string(k) + ">";
        error(child,
              "unknown element inside <" + std::string(parent.name()) + ">; expected " + expected + "; it is skipped");
    }
}

bool XmlFile::number(pugi::xml_node element, const char* attribute, fields::Range range, float& out,
                     std::string_view instead)
{
    pugi::xml_attribute a = element.attribute(attribute);
    if (!a) return true;
    // Parsed into a local, so a refused text leaves the caller's default in place. The result true
    // also covers an absent attribute.
    float value = 0;
    if (!fields::parseFloat(a.value(), value) || !range.holds(value)) {
        error(element, std::string(attribute) + " expects a number " + range.text() + ", found \"" + a.value() +
                           "\"; " + std::string(instead));
        return false;
    }
    out = value;
    return true;
}

std::string describe(pugi::xml_node element)
{
    return scenefiles::detail::describe(
        element, {"name", "type", "path", "component", "property", "time", "method", "from", "to"});
}

}  // namespace rt::animation::detail
