/*
 * Converts language codes to names and back through one table, with the code's number as the
 * index.
 */
#include "core/language_code.h"

#include <array>

namespace {
// The order must match LanguageCode: zht is 36 and "zht" sits at index 36.
constexpr std::array<std::string_view, 39> kNames = {
    "none", "en", "es", "ca", "fr", "it", "da", "de", "nl", "fi", "pt",  "ru", "sv",
    "no",   "ar", "eu", "ko", "ja", "zh", "ch", "ba", "sw", "du", "cs",  "el", "tr",
    "uk",   "hr", "hu", "id", "ms", "pl", "ro", "sk", "th", "vi", "zht", "hi", "et",
};
}  // namespace

std::string_view LanguageCodeName(LanguageCode code)
{
    // A negative code wraps to a huge unsigned number, so the one bound check rejects it too.
    auto i = std::size_t(code);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<LanguageCode> LanguageCodeFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return LanguageCode(i);
    return std::nullopt;
}
