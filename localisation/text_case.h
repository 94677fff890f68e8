// Capitals and small letters for the scripts the app's languages use (Latin,
// Greek, Cyrillic); other characters are left as they are.
#pragma once

#include <string>
#include <string_view>

std::string ToUpperText(std::string_view utf8);
std::string ToLowerText(std::string_view utf8);
