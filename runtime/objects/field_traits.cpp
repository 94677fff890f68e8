/*
 * Turns the text of content fields into switches, numbers, colours and by-name call arguments. The
 * switch and number parsers trim blanks, demand that the whole remaining text is used, and answer
 * only true or false, leaving the wording of a problem to their caller. parseFloats splits a list
 * and hands its parts to parseFloat, so numbers in a list obey the same range as single ones.
 * parseMethodArg and the colour parser build on these and word their own Problem.
 */
#include "runtime/objects/field_traits.h"

#include <cstdlib>
#include <string>

#include "runtime/platform/compat.h"  // std::from_chars, std::to_chars

namespace rt {

// Null means absent, which differs from an attribute written with empty text. The first of two
// equal names wins, and the pointer leads into this FieldValue's own list.
const std::string* FieldValue::attribute(std::string_view name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name) return &value;
    return nullptr;
}

namespace fields {

namespace {
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

bool parseBool(std::string_view text, bool& out)
{
    text = trim(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool parseInt(std::string_view text, int& out)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Trailing text fails the end check: "12px" is refused although `out` already holds 12, so use
    // `out` only after true.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseFloat(std::string_view text, float& out)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "inf", "nan" and 1e30 read as numbers, and none of them is one a content file may give.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !kAnyNumber.holds(value)) return false;
    out = value;
    return true;
}

bool parseFloats(std::string_view text, float* out, int count)
{
    int n = 0;
    std::size_t i = 0;
    // A blank after a comma gives an empty part, which is skipped: "1, 2" yields two numbers. Tabs
    // do not separate.
    while (i <= text.size()) {
        std::size_t j = text.find_first_of(" ,", i);
        if (j == std::string_view::npos) j = text.size();
        std::string_view part = trim(text.substr(i, j - i));
        if (!part.empty()) {
            // The count is tested first, so a surplus number is refused before it could be written
            // past the end of `out`.
            if (n == count || !parseFloat(part, out[n])) return false;
            ++n;
        }
        i = j + 1;
    }
    return n == count;
}

Result<MethodArg> parseMethodArg(std::string_view argType, std::string_view text)
{
    bool ok = true;
    MethodArg arg;
    if (argType == "none") {
    } else if (argType == "string") {
        // Text is kept untrimmed, unlike the other kinds.
        arg = std::string(text);
    } else if (argType == "float") {
        float f = 0;
        ok = parseFloat(text, f);
        arg = f;
    } else if (argType == "int") {
        int i = 0;
        ok = parseInt(text, i);
        arg = i;
    } else if (argType == "bool") {
        bool b = false;
        ok = parseBool(text, b);
        arg = b;
    } else {
        return Problem{"argType \"" + std::string(argType) + "\"; expected string, float, int, bool or none"};
    }
    if (!ok) return Problem{"expects a " + std::string(argType) + " arg, found \"" + std::string(text) + "\""};
    return arg;
}

}  // namespace fields

Result<void> FieldTraits<Color>::parse(const FieldValue& v, Color& out, FieldContext&)
{
    std::string_view t = v.text;
    if (!t.empty() && t.front() == '#' && (t.size() == 7 || t.size() == 9)) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(t.data() + 1, t.data() + t.size(), value, 16);
        if (ec == std::errc() && end == t.data() + t.size()) {
            // Opaque alpha is appended so both lengths share one layout: "#FF8000" becomes
            // 0xFF8000FF, giving red 1, green 128/255, blue 0, alpha 1.
            if (t.size() == 7) value = (value << 8) | 0xFF;
            out = {float((value >> 24) & 0xFF) / 255.0f, float((value >> 16) & 0xFF) / 255.0f,
                   float((value >> 8) & 0xFF) / 255.0f, float(value & 0xFF) / 255.0f};
            return {};
        }
    }
    float f[4] = {1, 1, 1, 1};
    // Three numbers fail the first try but pass the second, and f[3] still holds 1, an opaque
    // alpha.
    if (fields::parseFloats(t, f, 4) || fields::parseFloats(t, f, 3)) {
        out = {f[0], f[1], f[2], f[3]};
        return {};
    }
    return Problem{"expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or \"r g b a\", found \"" + v.text + "\""};
}

}  // namespace rt
