#include "runtime/rendering/detail/svg_document.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <sstream>

#include "runtime/objects/field_traits.h"

namespace rt::detail {

namespace {

bool parseRoot(std::string_view svg, pugi::xml_document& doc)
{
    return doc.load_buffer(svg.data(), svg.size(), pugi::parse_default, pugi::encoding_utf8) &&
           std::string_view(doc.document_element().name()) == "svg";
}

// "0 0 200 100" or "0,0,200,100": the last two numbers.
std::optional<Vec2> viewBoxSize(const pugi::xml_node& root)
{
    float box[4];
    if (!fields::parseFloats(root.attribute("viewBox").value(), box, 4) || box[2] <= 0 || box[3] <= 0)
        return std::nullopt;
    return Vec2{box[2], box[3]};
}

std::optional<Vec2> attributeSize(const pugi::xml_node& root)
{
    // "300", "300px", "30mm": the leading number.
    const float w = std::strtof(root.attribute("width").value(), nullptr);
    const float h = std::strtof(root.attribute("height").value(), nullptr);
    if (w > 0 && h > 0) return Vec2{w, h};
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> svgNaturalSize(std::string_view svg)
{
    pugi::xml_document doc;
    if (!parseRoot(svg, doc)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (auto size = viewBoxSize(root)) return size;
    return attributeSize(root);
}

std::string svgStretchedTo(std::string_view svg, int width, int height)
{
    pugi::xml_document doc;
    if (!parseRoot(svg, doc)) return {};
    pugi::xml_node root = doc.document_element();
    if (!viewBoxSize(root)) {
        const std::optional<Vec2> size = attributeSize(root);
        if (!size) return {};
        const std::string box = "0 0 " + std::to_string(size->x) + " " + std::to_string(size->y);
        root.remove_attribute("viewBox");
        root.append_attribute("viewBox") = box.c_str();
    }
    for (const char* name : {"width", "height", "preserveAspectRatio"}) root.remove_attribute(name);
    root.append_attribute("width") = width;
    root.append_attribute("height") = height;
    root.append_attribute("preserveAspectRatio") = "none";
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

}  // namespace rt::detail
