/*
 * Fills the language list from a template and turns a press on a row into a language change.
 * onStart checks the two bound references once, then has addRow build a row per configured code.
 * The listener set on each row's button leads back to LanguageSelected, which changes the language
 * before it sends the message, so receivers already find the new one in force.
 */
#include "panels/create_language_scroll_list.h"

#include <typeinfo>

#include "audio/audio_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"

namespace {

// The first plain label of the row, the row itself first: a rich-text label
// further down (a caption, say) is not the language's name.
rt::TextLabel* firstPlainLabel(const rt::Object& row)
{
    // typeid compares the exact class, so a label of a class derived from TextLabel is passed
    // over, where a dynamic_cast would accept it.
    for (rt::TextLabel* label : row.getComponentsInChildren<rt::TextLabel>(true))
        if (typeid(*label) == typeid(rt::TextLabel)) return label;
    return nullptr;
}

}  // namespace

void CreateLanguageScrollList::onStart()
{
    // addRow dereferences both references without a test of its own, so this check has to come
    // before the loop.
    if (!LanguageSelectionButton || !contentPanel) {
        rt::log::error("Language list on \"" + object().name() + "\" has no button template or no content panel");
        return;
    }
    for (LanguageManager::LanguageCode code : AppPreferences::supportedLanguages) addRow(code);
}

void CreateLanguageScrollList::addRow(LanguageManager::LanguageCode code)
{
    rt::Object* row = rt::runtime().instantiate(*LanguageSelectionButton, &contentPanel->object(), rt::KeepWorld::No);
    if (!row) return;
    row->setName(std::string(LanguageCodeName(code)));
    row->setActive(true);
    if (rt::TextLabel* label = firstPlainLabel(*row))
        label->setText(LanguageManager::LanguageCodeToHuman(code));
    else
        rt::log::warning("Language button template \"" + LanguageSelectionButton->name() + "\" has no text label");
    // A template without such a child is accepted silently, unlike one without a label.
    if (rt::Object* mark = row->findChild(currentMarkName))
        mark->setActive(code == LanguageManager::GetCurrentLanguage());
    if (auto* button = row->getComponentInChildren<rt::Button>()) {
        // The listener keeps a handle instead of this and tests it at each press, so a press that
        // outlives the list does nothing.
        rt::Ref<CreateLanguageScrollList> self(this);
        button->onClick.addListener([self, code] {
            if (auto* list = self.get()) list->LanguageSelected(code);
        });
    }
}

void CreateLanguageScrollList::LanguageSelected(LanguageManager::LanguageCode code)
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    LanguageManager::ChangeLanguage(code, true);
    rt::runtime().messages().send(
        {.name = Messages::LanguageHasBeenChanged, .sender = rt::Ref<rt::Entity>(this), .data = std::string()});
}

void CreateLanguageScrollList::registerType()
{
    rt::TypeBuilder<CreateLanguageScrollList>("CreateLanguageScrollList")
        .field("LanguageSelectionButton", &CreateLanguageScrollList::LanguageSelectionButton)
        .field("contentPanel", &CreateLanguageScrollList::contentPanel)
        .field("currentMarkName", &CreateLanguageScrollList::currentMarkName);
}
