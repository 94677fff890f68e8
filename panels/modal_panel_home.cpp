/*
 * Routes requests for grown-up content through the parental gate and keeps the flag that tells
 * whether a panel is open. ShowParental raises the flag, creates the gate and remembers the type
 * of request; the gate answers through ParentalOK, which uses that type to show the credits or
 * send OpenApp. Other panels reach the host through Instance, which caches it in a file-wide
 * reference.
 */
#include "panels/modal_panel_home.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/messages.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/ui/button.h"
#include "transitions/fade_in_fade_out.h"

namespace {
rt::Ref<ModalPanelHome> gInstance;
}

ModalPanelHome* ModalPanelHome::Instance()
{
    // The search runs again whenever the cached reference is empty, so a host found later can take
    // its place. Callers must expect null when no active host exists.
    if (!gInstance) {
        gInstance = rt::runtime().findFirstActive<ModalPanelHome>();
        if (!gInstance) rt::log::error("One active ModalPanelHome must exist on a scene object of the scene");
    }
    return gInstance.get();
}

void ModalPanelHome::onStart()
{
    if (rt::Button* button = informationButton.get()) {
        rt::Ref<ModalPanelHome> self(this);
        button->onClick.addListener([self] {
            if (ModalPanelHome* host = self.get()) host->ShowParental("credits");
        });
    }
}

// Gives the new panel the host's own parent, making it a sibling of the host and not a child.
// Returns null when the template can't be loaded.
rt::Object* ModalPanelHome::instantiateBesideHost(const std::string& templatePath)
{
    const rt::Object* tmpl = rt::runtime().resources().loadTemplate(templatePath);
    if (!tmpl) return nullptr;
    return rt::runtime().instantiate(*tmpl, object().parent());
}

void ModalPanelHome::ShowParental(std::string type)
{
    if (type != "MoreApps" && !AppManager::touchEnabled) return;  // the home is busy, e.g. opening a world
    isAnyPanelOPened = true;
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    rt::log::info("Modal Panel Show Parental ");
    instantiateBesideHost(canvasParentalPrefab);
    // Setting the type after creating the gate is early enough, because it is read in ParentalOK,
    // after three digits have been tapped. A later request overwrites it.
    parentalType = std::move(type);
}

void ModalPanelHome::ParentalOK()
{
    // A type other than these two passes the gate without effect.
    if (parentalType == "credits")
        ShowCredits();
    else if (parentalType == "MoreApps")
        rt::runtime().messages().send(
            {.name = Messages::OpenApp, .sender = rt::Ref<rt::Entity>(this), .data = std::string()});
}

void ModalPanelHome::ShowCredits()
{
    rt::log::info("Modal Panel Show Credits");
    // On success the flag stays up from ShowParental, because the credits take the gate's place
    // without a gap.
    if (!instantiateBesideHost(canvasCreditsPrefab))
        isAnyPanelOPened = false;  // nothing to show: the home is free again
}

void ModalPanelHome::HideCreditsButton()
{
    FadeInFadeOut* fade = buttonCredits.get();
    if (!fade) return;
    fade->FadeOut(false, 0.5f);
    if (auto* button = fade->object().getComponentInChildren<rt::Button>(true)) button->interactable = false;
}

void ModalPanelHome::ShoCreditsButton()
{
    FadeInFadeOut* fade = buttonCredits.get();
    if (!fade) return;
    // Lifts the lock set by HideCreditsButton, ahead of the branch so that both ways of showing
    // leave the button usable.
    if (auto* button = fade->object().getComponentInChildren<rt::Button>(true)) button->interactable = true;
    if (fade->object().activeInHierarchy())
        fade->FadeIn();
    else
        fade->object().setActive(true);
}

void ModalPanelHome::registerType()
{
    rt::TypeBuilder<ModalPanelHome>("ModalPanelHome")
        .field("informationButton", &ModalPanelHome::informationButton)
        .field("canvasCreditsPrefab", &ModalPanelHome::canvasCreditsPrefab)
        .field("canvasParentalPrefab", &ModalPanelHome::canvasParentalPrefab)
        .field("buttonCredits", &ModalPanelHome::buttonCredits)
        .method("ShowParental", &ModalPanelHome::ShowParental)
        .method("ParentalOK", &ModalPanelHome::ParentalOK)
        .method("ShowCredits", &ModalPanelHome::ShowCredits)
        .method("SetPanelOff", &ModalPanelHome::SetPanelOff)
        .method("SetPanelOn", &ModalPanelHome::SetPanelOn)
        .method("HideCreditsButton", &ModalPanelHome::HideCreditsButton)
        .method("ShoCreditsButton", &ModalPanelHome::ShoCreditsButton);
}
