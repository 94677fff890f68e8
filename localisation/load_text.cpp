/*
 * Gives labels their text and fonts from the localisation state. LoadText, at start, first picks a
 * font and then looks up, pads and cases its text; CustomUiText applies the style of its role
 * whenever it is enabled. Both read what LanguageManager or TextSettingsManager holds at that
 * moment and ask for no loading themselves, so language, fonts and documents have to be in place
 * before.
 */
#include "localisation/load_text.h"

#include "core/app_manager.h"
#include "localisation/text_case.h"
#include "localisation/text_settings.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"

void LoadText::onStart()
{
    if (!text) text = object().getComponent<rt::TextLabel>();
    rt::TextLabel* label = text.get();
    if (!label) {
        rt::log::error("Meeec! Component text is not selected! Fix it!");
        return;
    }
    // The dyslexia font goes before the alternative ones; when it is null, as for a language it
    // can't write, the alternative fonts apply.
    if (AppManager::useDyslexiaFont && allowDyslexiaFont && LanguageManager::dyslexiaFont) {
        label->setFont(LanguageManager::dyslexiaFont);
    } else if (LanguageManager::isAlterativeFontNeeded) {
        if (useAltFont1)
            label->setFont(LanguageManager::alternativeFont1);
        else if (useAltFont2 && LanguageManager::alternativeFont2)
            label->setFont(LanguageManager::alternativeFont2);
    }
    // Checked after the font, so a label whose text is set elsewhere still gets the font of the
    // language.
    if (doNotLoadText) return;

    std::string value = LanguageManager::GetText(xmlSource, textIdGroup, textId);
    // Empty means the source answered without a text. A source that isn't loaded gives the lookup
    // path instead, which is shown like any text.
    if (value.empty()) {
        // An authored placeholder would show a text of another language or none at all: the label is emptied.
        label->setText({});
        rt::log::warning("Text is null or empty! textIdGroup: " + textIdGroup + " - textId: " + textId);
        return;
    }
    if (addSpaceBeforeAndAfter) value = " " + value + " ";
    // Uppercase wins when both flags are set: Play with the spaces added becomes PLAY between two
    // spaces.
    if (uppercase)
        value = ToUpperText(value);
    else if (lowercase)
        value = ToLowerText(value);
    label->setText(std::move(value));
}

void LoadText::registerType()
{
    rt::TypeBuilder<LoadText>("LoadText")
        .field("text", &LoadText::text)
        .field("textIdGroup", &LoadText::textIdGroup)
        .field("textId", &LoadText::textId)
        .field("xmlSource", &LoadText::xmlSource)
        .field("uppercase", &LoadText::uppercase)
        .field("lowercase", &LoadText::lowercase)
        .field("addSpaceBeforeAndAfter", &LoadText::addSpaceBeforeAndAfter)
        .field("useAltFont1", &LoadText::useAltFont1)
        .field("useAltFont2", &LoadText::useAltFont2)
        .field("doNotLoadText", &LoadText::doNotLoadText)
        .field("allowDyslexiaFont", &LoadText::allowDyslexiaFont);
}

void CustomUiText::onCreate() { text_ = object().getComponent<rt::RichTextLabel>(); }

void CustomUiText::onEnable()
{
    rt::RichTextLabel* label = text_.get();
    const TextSettings* settings = TextSettingsManager::textSettings.get();
    // No label or no settings leaves the look as it is.
    if (!label || !settings) return;
    const TextStyle* style = nullptr;
    switch (type) {
    case TextType::Home: return;  // the home role keeps its authored style
    case TextType::PopUpDescription: style = &settings->popup; break;
    case TextType::PopUpTitle: style = &settings->popupTitle; break;
    case TextType::ExperimentTitle: style = &settings->experimentTitle; break;
    }
    if (!style) return;
    // The dyslexia font, when on and able to write the language, replaces every role's font.
    if (AppManager::useDyslexiaFont && LanguageManager::dyslexiaFont)
        label->setFont(LanguageManager::dyslexiaFont);
    else if (style->font)
        label->setFont(style->font);
    // Applied whichever font was chosen, even when the style names none and the label keeps its
    // own.
    label->setFontSize(style->fontSize);
    label->setFontStyle(style->fontStyle);
    label->setAlignment(style->alignment);
}

void CustomUiText::registerType() { rt::TypeBuilder<CustomUiText>("CustomUiText").field("type", &CustomUiText::type); }
