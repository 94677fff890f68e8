// Per-language text styles for the rich-text roles (pop-up title and body,
// crafts title, home), read from "ScriptableObjects/languages/<code>" or the
// default "ScriptableObjects/TextSettings".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/ui/font.h"
#include "runtime/ui/text_label.h"

struct TextStyle {
    rt::FontRef font;
    float fontSize = 36;
    rt::FontStyle fontStyle = rt::FontStyle::Normal;
    rt::TextAlignment alignment = rt::TextAlignment::TopLeft;
};

struct TextSettings {
    std::string name;  // the resource it came from
    TextStyle home;
    TextStyle popup;
    TextStyle popupTitle;
    TextStyle experimentTitle;

    // None (quietly) when the resource does not exist; none with an error when it
    // does not parse. Attributes: homeFont, homeFontSize, homeFontStyle,
    // homeTextAlignment, popupFont, popupFontSize, popupFontFontStyle,
    // popupFontTextAlignment, popupTitleFont..., experimentTitleFont...
    static std::shared_ptr<const TextSettings> Load(std::string_view resourcePath);
};

struct TextSettingsManager {
    static inline std::shared_ptr<const TextSettings> textSettings;

    static void LoadSettings();
    static void ResetToDefaults() { textSettings = nullptr; }
};
