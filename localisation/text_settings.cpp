/*
 * Reads text styles from XML resources and keeps the set for the current language in a static
 * pointer. LoadSettings builds the resource path from the language code and falls back to the
 * default resource when TextSettings::Load returns none. Load parses the document and has
 * readStyle fill one TextStyle per role, with the attribute names passed in by the caller.
 */
#include "localisation/text_settings.h"

#include <pugixml.hpp>

#include "localisation/language_manager.h"
#include "runtime/log/log.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

// An absent attribute arrives as an empty name and means Normal without an error; an unknown name
// is logged and also gives Normal.
rt::FontStyle styleFromName(std::string_view name, const std::string& where)
{
    if (name.empty() || name == "Normal") return rt::FontStyle::Normal;
    if (name == "Bold") return rt::FontStyle::Bold;
    if (name == "Italic") return rt::FontStyle::Italic;
    if (name == "BoldItalic") return rt::FontStyle::BoldItalic;
    rt::log::error(where + ": unknown font style \"" + std::string(name) + "\"");
    return rt::FontStyle::Normal;
}

rt::TextAlignment alignmentFromName(std::string_view name, const std::string& where)
{
    static constexpr std::string_view kNames[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                  "Right",   "BottomLeft", "Bottom",   "BottomRight"};
    // The index is cast straight to the enum, so kNames must keep the enumerators' order; "Center"
    // is 4, for instance.
    for (int i = 0; i < 9; ++i)
        if (name == kNames[i]) return rt::TextAlignment(i);
    if (!name.empty()) rt::log::error(where + ": unknown text alignment \"" + std::string(name) + "\"");
    return rt::TextAlignment::TopLeft;
}

TextStyle readStyle(const pugi::xml_node& node, const char* font, const char* size, const char* style,
                    const char* alignment, const std::string& where)
{
    // Starts from the TextStyle defaults, so a node without a size attribute keeps 36 and one
    // without a font attribute keeps the default font reference.
    TextStyle s;
    if (auto a = node.attribute(font)) s.font = rt::fonts::load(a.value());
    s.fontSize = node.attribute(size).as_float(s.fontSize);
    s.fontStyle = styleFromName(node.attribute(style).value(), where);
    s.alignment = alignmentFromName(node.attribute(alignment).value(), where);
    return s;
}

}  // namespace

std::shared_ptr<const TextSettings> TextSettings::Load(std::string_view resourcePath)
{
    std::optional<std::string> text = rt::runtime().resources().text(resourcePath, rt::IfMissing::Quiet);
    if (!text) return nullptr;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    const std::string where(resourcePath);
    pugi::xml_node node = doc.child("TextSettings");
    // Both are tested because a document that failed to parse may still hold a partial tree with
    // this element.
    if (!parsed || !node) {
        rt::log::error("Text settings " + where + " cannot be read: " +
                       (parsed ? std::string("no <TextSettings> element") : std::string(parsed.description())));
        return nullptr;
    }
    auto settings = std::make_shared<TextSettings>();
    settings->name = where;
    settings->home = readStyle(node, "homeFont", "homeFontSize", "homeFontStyle", "homeTextAlignment", where);
    // The doubled "FontFont" is part of the attribute names in the resources; changing it here
    // would silently give the default style.
    settings->popup =
        readStyle(node, "popupFont", "popupFontSize", "popupFontFontStyle", "popupFontTextAlignment", where);
    settings->popupTitle = readStyle(node, "popupTitleFont", "popupTitleFontSize", "popupTitleFontFontStyle",
                                     "popupTitleFontTextAlignment", where);
    settings->experimentTitle = readStyle(node, "experimentTitleFont", "experimentTitleFontSize",
                                          "experimentTitleFontFontStyle", "experimentTitleFontTextAlignment", where);
    return settings;
}

void TextSettingsManager::LoadSettings()
{
    auto settings = TextSettings::Load("ScriptableObjects/languages/" +
                                       std::string(LanguageCodeName(LanguageManager::GetCurrentLanguage())));
    // A language resource that exists but cannot be read also lands here. The sets are not merged:
    // an attribute missing from a language resource takes the TextStyle default, not the value in
    // the default resource.
    if (!settings) {
        rt::log::info("Loading Settings");
        settings = TextSettings::Load("ScriptableObjects/TextSettings");
        if (!settings) rt::log::error("The default text settings \"ScriptableObjects/TextSettings\" are missing");
    }
    // Assigned even when both loads failed, so settings of the previous language do not linger.
    // Holders of the old pointer keep their set alive.
    textSettings = settings;
}
