// What the app may ask about the device it runs on: screen, memory, model,
// system, interface language and culture, app version and package. A value of
// the runtime, given by the host in RuntimeSettings::device at start-up and
// settable by tests and scripted sessions (a child's tablet can be played on
// a desktop).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The device's interface language, as the system names it.
enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// "English", "Chinese (simplified)", "Serbo-Croatian", "Unknown", ...
std::string_view systemLanguageName(SystemLanguage language);
// The language with that exact name; none for a name not in the list.
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name);

struct DeviceInfo {
    int screenWidth = 1920;  // pixels
    int screenHeight = 1080;
    int systemMemoryMegabytes = 4096;
    std::string model = "Unknown";
    std::string operatingSystem = "Unknown";  // "Linux", "Windows", "macOS", "Android", "iOS"
    SystemLanguage language = SystemLanguage::English;
    // Language and region, e.g. "fr-FR", "pt-BR", or just "de"; empty when the
    // system names no language. A language missing from SystemLanguage (Hindi:
    // "hi-IN") shows only here.
    std::string culture = "en-US";
    std::string appVersion = "1.0.0";
    std::string packageId = "org.orbilo.app";
};

struct LocaleInfo {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string culture;
};

// From a POSIX locale name, "language[_TERRITORY][.codeset][@modifier]":
// "fr_FR.UTF-8" gives French and "fr-FR"; "C", "POSIX" and "" give Unknown
// and an empty culture.
LocaleInfo localeFromName(std::string_view localeName);

// The defaults, with the host's operating system and, from LC_ALL, LC_MESSAGES
// or LANG (the first one set), its language and culture. Screen and memory
// stay at their defaults until a window backend measures them.
DeviceInfo deviceInfoFromEnvironment();

// The current runtime's device (RuntimeSettings::device until set).
const DeviceInfo& device();
void setDevice(DeviceInfo info);

}  // namespace rt
