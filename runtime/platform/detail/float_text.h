// Floating-point numbers to and from text through the C library, for a
// standard library that has no floating-point std::from_chars and
// std::to_chars (runtime/platform/compat.h). Built on every platform, so that
// the tests can hold them to the standard library's own.
#pragma once

#include <charconv>

namespace rt::detail {

// As std::from_chars in the "C" locale: no leading space or '+', no "0x"
// unless `format` is hex; a value out of range is reported and `value` kept.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);

// The shortest text that reads back as the same value, as std::to_chars.
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);

}  // namespace rt::detail
