#include "panels/credits_modal_panel_manager.h"

#include "audio/audio_manager.h"
#include "core/app_preferences.h"
#include "panels/modal_panel_home.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/analytics.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text_label.h"

void CreditsModalPanelManager::onStart()
{
    if (rt::TextLabel* label = illustrator.get()) label->setText(AppPreferences::creditsIillustration);
    if (rt::Button* button = closeButton.get()) {
        rt::Ref<CreditsModalPanelManager> self(this);
        button->onClick.addListener([self] {
            if (auto* panel = self.get()) panel->CloseMe();
        });
    }
    rt::runtime().analytics().send("OpenCredits");
}

void CreditsModalPanelManager::onUpdate()
{
    if (rt::runtime().input().backKeyHeld()) CloseMe();
}

void CreditsModalPanelManager::CloseMe()
{
    if (closing_) return;
    closing_ = true;
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    rt::log::info("close button credits Modal pressed");
    if (ModalPanelHome* host = ModalPanelHome::Instance()) host->SetPanelOff();
    // The manager sits on a child of the panel's root: the whole panel goes.
    rt::Object* panel = object().parent() ? object().parent() : &object();
    rt::runtime().destroy(*panel);
}

void CreditsModalPanelManager::registerType()
{
    rt::TypeBuilder<CreditsModalPanelManager>("CreditsModalPanelManager")
        .field("closeButton", &CreditsModalPanelManager::closeButton)
        .field("illustrator", &CreditsModalPanelManager::illustrator)
        .method("CloseMe", &CreditsModalPanelManager::CloseMe);
}
