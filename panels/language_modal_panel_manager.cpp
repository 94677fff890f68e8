/*
 * Shows and hides the language panel by switching the active flags of its own object and of the
 * backdrop. LanguageHasBeenChanged turns both off before it sends its message, while ClosePanel
 * turns off the panel's object and sends nothing.
 */
#include "panels/language_modal_panel_manager.h"

#include "audio/audio_manager.h"
#include "core/messages.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void LanguageModalPanelManager::onEnable()
{
    if (rt::Object* backdrop = modalPanel.get()) backdrop->setActive(true);
}

void LanguageModalPanelManager::LanguageHasBeenChanged()
{
    // Hidden before the message goes out, so that whoever receives it finds the panel closed
    // already.
    object().setActive(false);
    if (rt::Object* backdrop = modalPanel.get()) backdrop->setActive(false);
    rt::runtime().messages().send(
        {.name = Messages::LanguageHasBeenChanged, .sender = rt::Ref<rt::Entity>(this), .data = std::string()});
}

void LanguageModalPanelManager::ClosePanel()
{
    // A second close finds the panel inactive and returns, so the sound is not played again.
    if (!object().activeInHierarchy()) return;
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    object().setActive(false);
}

void LanguageModalPanelManager::registerType()
{
    rt::TypeBuilder<LanguageModalPanelManager>("LanguageModalPanelManager")
        .field("modalPanel", &LanguageModalPanelManager::modalPanel)
        .field("contentPanel", &LanguageModalPanelManager::contentPanel)
        .method("LanguageHasBeenChanged", &LanguageModalPanelManager::LanguageHasBeenChanged)
        .method("ClosePanel", &LanguageModalPanelManager::ClosePanel);
}
