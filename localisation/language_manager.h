// The localisation service: decides the active language (the stored choice,
// else the device's, limited to the supported ones), loads one text document
// per source and answers lookups by source, group and id. It also picks the
// alternative and dyslexia fonts that follow the language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/language_code.h"
#include "runtime/ui/font.h"

struct LanguageManager {
    using LanguageCode = ::LanguageCode;

    enum class XmlSource : std::int32_t { main = 0, games = 1, secondary = 2, credits = 3 };

    static inline LanguageCode activeLanguage = LanguageCode::none;
    static inline bool isAlterativeFontNeeded = false;
    static inline rt::FontRef alternativeFont1;
    static inline rt::FontRef alternativeFont2;
    // None while the dyslexia font is off, and for a language it has no letters for
    // (Russian, Chinese, ...): labels then keep the fonts of their language.
    static inline rt::FontRef dyslexiaFont;

    // When the active language's file of the source is missing or broken, the
    // English file of the source answers its lookups instead (one warning),
    // and the source counts as loaded.
    static void LoadXml(XmlSource source, bool forceReload);
    static bool IsXmlLoaded(XmlSource source);
    static void UnloadXml(XmlSource source);
    // The text, "" when the group or id has none, or the lookup path
    // "Texts/<group>/text" when the source cannot answer (neither its file nor
    // the English one loaded).
    static std::string GetText(XmlSource source, std::string_view group, std::string_view id);
    // The first node an XPath expression selects, or the expression itself.
    static std::string GetSingleNode(XmlSource source, std::string_view id, bool fromSecondaryXml = false);

    static LanguageCode GetActiveLanguage();
    static LanguageCode GetCurrentLanguage();
    // LanguageCode::none for a name that is no code.
    static LanguageCode StringtoLanguageCode(std::string_view language);
    static void SetActiveLanguage(LanguageCode languageCode);
    static void SetAlternativeFont();
    static void LoadDyslexiaFont();
    static LanguageCode SetAutomaticLanguageFromOS();
    static void ChangeLanguage(LanguageCode newLanguage, bool ReloadXmls);
    static std::string LanguageCodeToHuman(LanguageCode code);

    // Back to the state of a fresh process (documents unloaded, no language).
    static void ResetToDefaults();
};
