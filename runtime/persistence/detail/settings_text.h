// The text form of the stored settings file, one value a line:
//
//   settings 1
//   s language=en
//   i launches=3
//   f volume=0.75
//   end
//
// Lines come in key order. "s", "i" and "f" mark a string, a 32-bit int and a float. Keys and values
// escape backslash, line feed and carriage return as \\, \n and \r, and keys
// also escape "=" as \=. Floats are written in their shortest form that reads
// back to the same float. The closing "end" line is what tells a complete file
// from one cut off at any byte.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/log/result.h"

namespace rt::detail {

using StoredValue = std::variant<std::string, int, float>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

std::string writeSettingsText(const StoredValues& values);

// The values, or what is wrong and on which line when the text is not a
// complete settings file.
Result<StoredValues> parseSettingsText(std::string_view text);

}  // namespace rt::detail
