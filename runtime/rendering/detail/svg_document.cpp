/*
 * Parses SVG text with pugixml and works on its root element alone. Both public functions take the
 * size from the viewBox first and from the width and height attributes second; svgNaturalSize then
 * checks it against the limit, while svgStretchedTo writes a new root around the unchanged
 * content. Each call parses the text afresh, so nothing is shared between them.
 */
#include "runtime/rendering/detail/svg_document.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "runtime/objects/field_traits.h"
#include "runtime/objects/number_ranges.h"

namespace rt::detail {

namespace {

bool parseRoot(std::string_view svg, pugi::xml_document& doc)
{
    return doc.load_buffer(svg.data(), svg.size(), pugi::parse_default, pugi::encoding_utf8) &&
           std::string_view(doc.document_element().name()) == "svg";
}

// Doubles, though parsed as floats, so that cutting bands out of it adds no float rounding.
struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// "0 0 200 100" or "0,0,200,100".
std::optional<ViewBox> viewBox(const pugi::xml_node& root)
{
    float box[4];
    if (!fields::parseFloats(root.attribute("viewBox").value(), box, 4) || box[2] <= 0 || box[3] <= 0)
        return std::nullopt;
    return ViewBox{box[0], box[1], box[2], box[3]};
}

std::optional<Vec2> viewBoxSize(const pugi::xml_node& root)
{
    if (const std::optional<ViewBox> box = viewBox(root)) return Vec2{float(box->width), float(box->height)};
    return std::nullopt;
}

// A missing attribute reads as empty text, which strtof turns into 0, so one side alone gives no
// size.
std::optional<Vec2> attributeSize(const pugi::xml_node& root)
{
    // "300", "300px", "30mm": the leading number.
    const float w = std::strtof(root.attribute("width").value(), nullptr);
    const float h = std::strtof(root.attribute("height").value(), nullptr);
    if (w > 0 && h > 0) return Vec2{w, h};
    return std::nullopt;
}

}  // namespace

Result<Vec2> svgNaturalSize(std::string_view svg)
{
    pugi::xml_document doc;
    if (!parseRoot(svg, doc)) return Problem{.message = "is not an SVG document"};
    const pugi::xml_node root = doc.document_element();
    std::optional<Vec2> size = viewBoxSize(root);
    if (!size) size = attributeSize(root);
    // A bad viewBox is reported only when the attributes give no size either; with usable
    // attributes it is passed over.
    if (const std::string_view box = root.attribute("viewBox").value(); !size && !box.empty())
        return Problem{.message = "is an SVG document whose viewBox \"" + std::string(box) +
                                  "\" is not four numbers with a positive width and height" + fields::kNumberRule};
    if (!size) return Problem{.message = "is an SVG document without a size (viewBox, or width and height)"};
    // A NaN is not <= 0 and would get past the test in viewBox, so finiteness is checked here.
    const bool usable =
        std::isfinite(size->x) && std::isfinite(size->y) && size->x <= kLargestSvgSide && size->y <= kLargestSvgSide;
    if (!usable) {
        char text[160];
        std::snprintf(text, sizeof text, "is an SVG document of %g x %g pixels; a side may be at most %g",
                      double(size->x), double(size->y), double(kLargestSvgSide));
        return Problem{.message = text};
    }
    return *size;
}

std::string svgStretchedTo(std::string_view svg, int width, int height, PixelRows rows)
{
    pugi::xml_document doc;
    if (!parseRoot(svg, doc)) return {};
    pugi::xml_node root = doc.document_element();
    std::optional<ViewBox> box = viewBox(root);
    if (!box) {
        // Without a viewBox the content's units are taken as pixels from the origin, so the
        // attributes serve as one.
        const std::optional<Vec2> size = attributeSize(root);
        if (!size) return {};
        box = ViewBox{0, 0, size->x, size->y};
    }
    const int rowCount = rows.count > 0 ? rows.count : height - rows.first;
    // The band's share of the viewBox, in doubles so that bands meet where the whole image has that row.
    const double unitsPerRow = box->height / double(height);
    char text[128];
    // For a viewBox 50 high over 200 rows, a row is 0.25 units: 50 rows from row 100 start 25
    // units down and span 12.5. Seventeen digits carry a double through text unchanged, and four
    // such numbers fit the buffer.
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g %.17g", box->x, box->y + unitsPerRow * rows.first, box->width,
                  unitsPerRow * rowCount);
    // append_attribute does not replace an attribute of the same name, so the old ones go first or
    // the root would carry duplicates.
    for (const char* name : {"viewBox", "width", "height", "preserveAspectRatio"}) root.remove_attribute(name);
    root.append_attribute("viewBox") = text;
    root.append_attribute("width") = width;
    root.append_attribute("height") = rowCount;
    root.append_attribute("preserveAspectRatio") = "none";
    std::ostringstream out;
    // Raw format adds no indentation or line breaks to the document.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

}  // namespace rt::detail
