/*
 * Describes the device the app runs on and translates language names and POSIX locale names into
 * SystemLanguage. deviceInfoFromEnvironment takes the first locale variable that is set and hands
 * it to localeFromName, which splits it into language and territory and looks the language up in a
 * table. The resulting DeviceInfo is a plain value; the one in force is a service of the current
 * runtime, read through device() and replaced through setDevice().
 */
#include "runtime/device/device_info.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "runtime/log/log.h"
#include "runtime/runtime.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace rt {

namespace {
struct LanguageName {
    SystemLanguage language;
    std::string_view name;
};

// Serves both directions, language to name and name to language. A SystemLanguage value without a
// row here would be named "Unknown" and could not be found by name.
constexpr std::array kLanguageNames{
    LanguageName{SystemLanguage::Unknown, "Unknown"},
    LanguageName{SystemLanguage::Afrikaans, "Afrikaans"},
    LanguageName{SystemLanguage::Arabic, "Arabic"},
    LanguageName{SystemLanguage::Basque, "Basque"},
    LanguageName{SystemLanguage::Belarusian, "Belarusian"},
    LanguageName{SystemLanguage::Bulgarian, "Bulgarian"},
    LanguageName{SystemLanguage::Catalan, "Catalan"},
    LanguageName{SystemLanguage::Chinese, "Chinese"},
    LanguageName{SystemLanguage::ChineseSimplified, "Chinese (simplified)"},
    LanguageName{SystemLanguage::ChineseTraditional, "Chinese (traditional)"},
    LanguageName{SystemLanguage::Czech, "Czech"},
    LanguageName{SystemLanguage::Danish, "Danish"},
    LanguageName{SystemLanguage::Dutch, "Dutch"},
    LanguageName{SystemLanguage::English, "English"},
    LanguageName{SystemLanguage::Estonian, "Estonian"},
    LanguageName{SystemLanguage::Faroese, "Faroese"},
    LanguageName{SystemLanguage::Finnish, "Finnish"},
    LanguageName{SystemLanguage::French, "French"},
    LanguageName{SystemLanguage::German, "German"},
    LanguageName{SystemLanguage::Greek, "Greek"},
    LanguageName{SystemLanguage::Hebrew, "Hebrew"},
    LanguageName{SystemLanguage::Hungarian, "Hungarian"},
    LanguageName{SystemLanguage::Icelandic, "Icelandic"},
    LanguageName{SystemLanguage::Indonesian, "Indonesian"},
    LanguageName{SystemLanguage::Italian, "Italian"},
    LanguageName{SystemLanguage::Japanese, "Japanese"},
    LanguageName{SystemLanguage::Korean, "Korean"},
    LanguageName{SystemLanguage::Latvian, "Latvian"},
    LanguageName{SystemLanguage::Lithuanian, "Lithuanian"},
    LanguageName{SystemLanguage::Norwegian, "Norwegian"},
    LanguageName{SystemLanguage::Polish, "Polish"},
    LanguageName{SystemLanguage::Portuguese, "Portuguese"},
    LanguageName{SystemLanguage::Romanian, "Romanian"},
    LanguageName{SystemLanguage::Russian, "Russian"},
    LanguageName{SystemLanguage::SerboCroatian, "Serbo-Croatian"},
    LanguageName{SystemLanguage::Slovak, "Slovak"},
    LanguageName{SystemLanguage::Slovenian, "Slovenian"},
    LanguageName{SystemLanguage::Spanish, "Spanish"},
    LanguageName{SystemLanguage::Swedish, "Swedish"},
    LanguageName{SystemLanguage::Thai, "Thai"},
    LanguageName{SystemLanguage::Turkish, "Turkish"},
    LanguageName{SystemLanguage::Ukrainian, "Ukrainian"},
    LanguageName{SystemLanguage::Vietnamese, "Vietnamese"},
};

struct IsoLanguage {
    std::string_view code;  // ISO 639-1, with the older codes still found in locales
    SystemLanguage language;
};

// Several codes may share a language: "he" and "iw" are both Hebrew, and "nb", "nn" and "no" are
// all Norwegian. Codes must be lower case, since localeFromName lowers its input before comparing.
// Chinese has no row because its variant depends on the territory, which chineseFor decides.
constexpr std::array kIsoLanguages{
    IsoLanguage{"af", SystemLanguage::Afrikaans},     IsoLanguage{"ar", SystemLanguage::Arabic},
    IsoLanguage{"be", SystemLanguage::Belarusian},    IsoLanguage{"bg", SystemLanguage::Bulgarian},
    IsoLanguage{"bs", SystemLanguage::SerboCroatian}, IsoLanguage{"ca", SystemLanguage::Catalan},
    IsoLanguage{"cs", SystemLanguage::Czech},         IsoLanguage{"da", SystemLanguage::Danish},
    IsoLanguage{"de", SystemLanguage::German},        IsoLanguage{"el", SystemLanguage::Greek},
    IsoLanguage{"en", SystemLanguage::English},       IsoLanguage{"es", SystemLanguage::Spanish},
    IsoLanguage{"et", SystemLanguage::Estonian},      IsoLanguage{"eu", SystemLanguage::Basque},
    IsoLanguage{"fi", SystemLanguage::Finnish},       IsoLanguage{"fo", SystemLanguage::Faroese},
    IsoLanguage{"fr", SystemLanguage::French},        IsoLanguage{"he", SystemLanguage::Hebrew},
    IsoLanguage{"hr", SystemLanguage::SerboCroatian}, IsoLanguage{"hu", SystemLanguage::Hungarian},
    IsoLanguage{"id", SystemLanguage::Indonesian},    IsoLanguage{"in", SystemLanguage::Indonesian},
    IsoLanguage{"is", SystemLanguage::Icelandic},     IsoLanguage{"it", SystemLanguage::Italian},
    IsoLanguage{"iw", SystemLanguage::Hebrew},        IsoLanguage{"ja", SystemLanguage::Japanese},
    IsoLanguage{"ko", SystemLanguage::Korean},        IsoLanguage{"lt", SystemLanguage::Lithuanian},
    IsoLanguage{"lv", SystemLanguage::Latvian},       IsoLanguage{"nb", SystemLanguage::Norwegian},
    IsoLanguage{"nl", SystemLanguage::Dutch},         IsoLanguage{"nn", SystemLanguage::Norwegian},
    IsoLanguage{"no", SystemLanguage::Norwegian},     IsoLanguage{"pl", SystemLanguage::Polish},
    IsoLanguage{"pt", SystemLanguage::Portuguese},    IsoLanguage{"ro", SystemLanguage::Romanian},
    IsoLanguage{"ru", SystemLanguage::Russian},       IsoLanguage{"sh", SystemLanguage::SerboCroatian},
    IsoLanguage{"sk", SystemLanguage::Slovak},        IsoLanguage{"sl", SystemLanguage::Slovenian},
    IsoLanguage{"sr", SystemLanguage::SerboCroatian}, IsoLanguage{"sv", SystemLanguage::Swedish},
    IsoLanguage{"th", SystemLanguage::Thai},          IsoLanguage{"tr", SystemLanguage::Turkish},
    IsoLanguage{"uk", SystemLanguage::Ukrainian},     IsoLanguage{"vi", SystemLanguage::Vietnamese},
};

// Chinese locales name the script through the region: Taiwan, Hong Kong and
// Macau write traditional characters, the mainland and Singapore simplified.
SystemLanguage chineseFor(std::string_view territory)
{
    // Compares exactly, so the territory has to arrive in upper case, as localeFromName passes it.
    if (territory == "TW" || territory == "HK" || territory == "MO") return SystemLanguage::ChineseTraditional;
    if (territory == "CN" || territory == "SG") return SystemLanguage::ChineseSimplified;
    // Reached for a bare "zh" and for any other territory: the script stays undecided.
    return SystemLanguage::Chinese;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    // The cast matters: std::tolower is undefined for negative values other than EOF, which a
    // plain char above 127 can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Decided at compile time. Android must be tested before Linux, because Android toolchains define
// __linux__ too.
const char* hostOperatingSystem()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "macOS";
#endif
#elif defined(_WIN32)
    return "Windows";
#elif defined(__linux__)
    return "Linux";
#elif defined(__FreeBSD__)
    return "FreeBSD";
#else
    return "Unknown";
#endif
}

}  // namespace

std::string_view systemLanguageName(SystemLanguage language)
{
    for (const LanguageName& entry : kLanguageNames)
        if (entry.language == language) return entry.name;
    return "Unknown";
}

// Matches case and spacing exactly, so "english" gives none. "Unknown" is itself in the table and
// gives SystemLanguage::Unknown rather than none.
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name)
{
    for (const LanguageName& entry : kLanguageNames)
        if (entry.name == name) return entry.language;
    return std::nullopt;
}

LocaleInfo localeFromName(std::string_view localeName)
{
    // Cuts off codeset and modifier: "sr_RS.UTF-8@latin" becomes "sr_RS". With neither present,
    // find_first_of returns npos and substr keeps the whole name.
    std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};

    // Accepts both the POSIX underscore and the hyphen, so "pt_BR" and "pt-br" both end as culture
    // "pt-BR".
    std::size_t separator = name.find_first_of("_-");
    std::string code = lower(name.substr(0, separator));
    // The npos case needs its own branch: npos + 1 wraps to 0, and the whole name would be taken
    // as the territory. A trailing separator, as in "fr_", leaves the territory empty and the
    // culture just "fr".
    std::string territory = separator == std::string_view::npos ? std::string() : upper(name.substr(separator + 1));

    LocaleInfo info;
    // Set before the language is looked up, so a language outside the table still keeps its
    // culture: "hi_IN" gives Unknown with "hi-IN".
    info.culture = territory.empty() ? code : code + "-" + territory;
    if (code == "zh") {
        info.language = chineseFor(territory);
        return info;
    }
    // When no code matches, the language stays Unknown, the default of LocaleInfo.
    for (const IsoLanguage& entry : kIsoLanguages)
        if (entry.code == code) info.language = entry.language;
    return info;
}

DeviceInfo deviceInfoFromEnvironment()
{
    DeviceInfo info;
    info.operatingSystem = hostOperatingSystem();
    // Order is precedence, and the first variable with a value decides alone. With LC_ALL=C and
    // LANG=fr_FR.UTF-8 the result is Unknown with an empty culture; LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the search goes on.
        if (!value || !*value) continue;
        LocaleInfo locale = localeFromName(value);
        info.language = locale.language;
        info.culture = std::move(locale.culture);
        return info;
    }
    // DeviceInfo starts out as English and "en-US"; without this reset, a system that names no
    // language would pass for an American English one.
    info.language = SystemLanguage::Unknown;
    info.culture.clear();
    return info;
}

const DeviceInfo& device()
{
    // Static because a reference to it is returned, which must outlive the call.
    static const DeviceInfo none;
    if (Runtime::exists()) return runtime().service<DeviceInfo>();
    log::error("device(): no runtime exists; the default device answers");
    return none;
}

// Replaces the whole DeviceInfo, not single fields: to change one, copy device(), alter the copy
// and pass it back. Without a runtime the value is dropped and an error logged.
void setDevice(DeviceInfo info)
{
    if (Runtime::exists())
        runtime().service<DeviceInfo>() = std::move(info);
    else
        log::error("setDevice: no runtime exists; give the device in RuntimeSettings::device");
}

}  // namespace rt
