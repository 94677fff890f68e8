#include "runtime/platform/detail/float_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace rt::detail {
namespace {

template <class Number, class Parse>
std::from_chars_result parseFloating(const char* first, const char* last, Number& value, std::chars_format format,
                                     Parse parse)
{
    // strtod skips spaces and takes a '+' and a "0x" prefix, which from_chars
    // does not; in general format "0x1" reads as the number 0.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    if (format != std::chars_format::hex && last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        text.resize(std::size_t(p - first) + 1);
    errno = 0;
    char* end = nullptr;
    const Number parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // A denormal is a value all the same; only overflow and a flush to zero are out of range.
    if (errno == ERANGE &&
        (parsed == 0 || parsed > std::numeric_limits<Number>::max() || parsed < std::numeric_limits<Number>::lowest()))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

// Of the two notations with the fewest digits that read back, the shorter,
// and fixed on a tie, as std::to_chars chooses.
template <class Number, class Read>
std::to_chars_result shortestText(char* first, char* last, Number value, Read read)
{
    char scientific[64];
    int length = 0;
    int precision = 1;
    for (; precision <= std::numeric_limits<Number>::max_digits10; ++precision) {
        length = std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, double(value));
        if (read(scientific) == value) break;
    }
    const char* text = scientific;
    char fixed[400];
    if (std::isfinite(value)) {
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        const int decimals = std::max(0, precision - 1 - exponent);
        const int fixedLength = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
        if (fixedLength <= length && read(fixed) == value) {
            text = fixed;
            length = fixedLength;
        }
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, std::size_t(length));
    return {first + length, std::errc()};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, float& value, std::chars_format format)
{
    return parseFloating(first, last, value, format, [](const char* t, char** e) { return std::strtof(t, e); });
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& value, std::chars_format format)
{
    return parseFloating(first, last, value, format, [](const char* t, char** e) { return std::strtod(t, e); });
}

std::to_chars_result floatToChars(char* first, char* last, float value)
{
    return shortestText(first, last, value, [](const char* t) { return std::strtof(t, nullptr); });
}

std::to_chars_result floatToChars(char* first, char* last, double value)
{
    return shortestText(first, last, value, [](const char* t) { return std::strtod(t, nullptr); });
}

}  // namespace rt::detail
