/*
 * Turns the stored values into text and back. Writer and parser share the header, the end line and
 * the escapes, so each form that writeSettingsText produces needs its match in parseSettingsText.
 * The parser goes line by line, splits each entry at its first unescaped "=" and reads the rest by
 * the type letter. It stops at the first bad line and then returns no values at all, only the
 * problem.
 */
#include "runtime/persistence/detail/settings_text.h"

#include <system_error>

#include "runtime/platform/compat.h"  // std::from_chars, std::to_chars

namespace rt::detail {

namespace {
constexpr std::string_view kHeader = "settings 1";
constexpr std::string_view kEnd = "end";

// Escaping line feeds keeps each entry on one line. "=" is escaped only in keys, because the first
// bare one ends the key: key "a=b" with text "c=d" becomes "s a\=b=c=d".
void appendEscaped(std::string& out, std::string_view text, bool isKey)
{
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '=':
            if (isKey)
                out += "\\=";
            else
                out += c;
            break;
        default: out += c;
        }
    }
}

// Reads escaped text from `line` starting at `pos` up to an unescaped `stop`
// (or the end of the line when `stop` is 0); `pos` ends past the stop.
bool readEscaped(std::string_view line, std::size_t& pos, char stop, std::string& out)
{
    out.clear();
    while (pos < line.size()) {
        char c = line[pos++];
        // Tested before the escapes; an escaped "=" is consumed together with its backslash below
        // and so never ends the key.
        if (stop && c == stop) return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (pos == line.size()) return false;
        switch (line[pos++]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '=': out += '='; break;
        default: return false;
        }
    }
    // Running out of text is right for a value, which has no stop, but means a missing "=" for a
    // key.
    return stop == 0;
}

template <class Number>
bool parseNumber(std::string_view text, Number& out)
{
    // The text must be one number and nothing else: "12x", " 5" and "+5" fail, and so does
    // 2147483648 for a 32-bit int.
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

Problem lineProblem(std::size_t lineNumber, std::string_view what)
{
    return {std::string(what) + " on line " + std::to_string(lineNumber), {}, int(lineNumber)};
}
}  // namespace

std::string writeSettingsText(const StoredValues& values)
{
    std::string out;
    out += kHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "s ";
            appendEscaped(out, key, true);
            out += '=';
            appendEscaped(out, *text, false);
        } else if (const int* number = std::get_if<int>(&value)) {
            out += "i ";
            appendEscaped(out, key, true);
            out += '=';
            out += std::to_string(*number);
        } else {
            char digits[32];
            auto result = std::to_chars(digits, digits + sizeof digits, std::get<float>(value));
            out += "f ";
            appendEscaped(out, key, true);
            out += '=';
            // to_chars writes no closing zero, so result.ptr marks where the digits end.
            out.append(digits, result.ptr);
        }
        out += '\n';
    }
    out += kEnd;
    out += '\n';
    return out;
}

Result<StoredValues> parseSettingsText(std::string_view text)
{
    StoredValues out;
    if (text.empty()) {
        return Problem{"the file is empty"};
    }
    // Besides catching a cut-off file, this guarantees that each search for a line feed below
    // finds one, so `stop` is never npos.
    if (text.back() != '\n') {
        return Problem{"the file ends in the middle of a line"};
    }
    std::size_t lineNumber = 0;
    bool ended = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        ++lineNumber;
        // Loses nothing of a value, since a carriage return inside one is written as \r.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on another system

        if (ended) {
            return lineProblem(lineNumber, "text after the end line");
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                return lineProblem(lineNumber, "not a settings file (unknown first line)");
            }
            continue;
        }
        // Tested before the entry form, which "end" would fail. No entry can be taken for it, as
        // an entry has a space in second place.
        if (line == kEnd) {
            ended = true;
            continue;
        }
        // A blank line is refused here too.
        if (line.size() < 2 || line[1] != ' ') {
            return lineProblem(lineNumber, "unreadable entry");
        }
        // Skips the type letter and the space.
        std::size_t pos = 2;
        std::string key;
        std::string value;
        if (!readEscaped(line, pos, '=', key)) {
            return lineProblem(lineNumber, "entry without \"=\"");
        }
        // `pos` is now just past the "=", so for "i launches=3" the rest is "3".
        std::string_view rest = line.substr(pos);
        switch (line[0]) {
        case 's':
            if (!readEscaped(line, pos, 0, value)) {
                return lineProblem(lineNumber, "bad escape in a text value");
            }
            // When a key occurs twice the later line wins, even with another type.
            out.insert_or_assign(std::move(key), std::move(value));
            break;
        case 'i': {
            int number = 0;
            if (!parseNumber(rest, number)) {
                return lineProblem(lineNumber, "bad whole number");
            }
            out.insert_or_assign(std::move(key), number);
            break;
        }
        case 'f': {
            float number = 0;
            if (!parseNumber(rest, number)) {
                return lineProblem(lineNumber, "bad decimal number");
            }
            out.insert_or_assign(std::move(key), number);
            break;
        }
        default: return lineProblem(lineNumber, "unknown value type");
        }
    }
    if (!ended) return Problem{"the end line is missing (the file was cut off)"};
    return out;
}

}  // namespace rt::detail
