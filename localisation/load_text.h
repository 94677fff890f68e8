// Fills a plain text label from a text source by group and id on its first
// frame, with case and spacing options, and swaps in the alternative or
// dyslexia font where the language or the user asks for it.
#pragma once

#include <string>

#include "localisation/language_manager.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/ui/text_label.h"

class LoadText : public rt::Component {
public:
    rt::Ref<rt::TextLabel> text;  // none: the label on the same object
    std::string textIdGroup;
    std::string textId;
    LanguageManager::XmlSource xmlSource = LanguageManager::XmlSource::main;
    bool uppercase = false;
    bool lowercase = false;  // ignored when uppercase is set
    bool addSpaceBeforeAndAfter = false;
    bool useAltFont1 = false;
    bool useAltFont2 = false;
    bool doNotLoadText = false;
    bool allowDyslexiaFont = false;

    void onStart() override;
    static void registerType();
};

// Applies the font, size, style and alignment of its role from the text
// settings of the current language each time it is enabled; while the
// dyslexia font is on (and writes the language) it takes that font instead.
class CustomUiText : public rt::Component {
public:
    enum class TextType : std::int32_t { Home = 0, PopUpDescription = 1, PopUpTitle = 2, ExperimentTitle = 3 };

    TextType type = TextType::Home;

    void onCreate() override;
    void onEnable() override;
    static void registerType();

private:
    rt::Ref<rt::RichTextLabel> text_;
};
