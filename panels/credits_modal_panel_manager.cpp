/*
 * Runs the credits and settings panel: it dresses the template for the current settings, connects
 * its buttons and carries out what they ask. Music, effects, calm mode and offline work change at
 * once through their managers, and the pictures are then redrawn from the managers' flags. The
 * dyslexia font is the exception: useDyslexia holds a pending choice that is applied when the
 * accessibility page closes. onUpdate watches the back key and hides the close button under an
 * open page, and CloseMe ends it all by destroying the panel's root.
 */
#include "panels/credits_modal_panel_manager.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/grown_up_choices.h"
#include "core/messages.h"
#include "core/store_page.h"
#include "localisation/language_manager.h"
#include "panels/modal_panel_home.h"
#include "runtime/device/device_info.h"
#include "runtime/device/links.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/packages/asset_packages.h"
#include "runtime/runtime.h"
#include "runtime/services/analytics.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"

namespace {

// An empty reference is passed over, so callers can name parts that a template leaves unbound.
void setActive(const rt::Ref<rt::Object>& object, bool active)
{
    if (rt::Object* o = object.get()) o->setActive(active);
}

// The button's image takes the picture of its child image named `shown`.
void showChildPicture(const rt::Ref<rt::Button>& button, std::string_view shown)
{
    rt::Button* b = button.get();
    if (!b) return;
    auto* image = b->object().getComponent<rt::UiImage>();
    const rt::Object* child = b->object().findChild(shown);
    const auto* picture = child ? child->getComponent<rt::UiImage>() : nullptr;
    // Only the path of the child's picture is taken over; the child's own visibility is not
    // touched. If the button's image, the named child or the child's image is missing, the button
    // keeps the picture it had.
    if (image && picture) image->setPicture(picture->picturePath());
}

// The operation is a pointer to a member function taking no arguments, so one helper serves all
// four buttons bound in onStart. The listener goes through a handle and does nothing once the
// panel is gone.
void bindClick(const rt::Ref<rt::Button>& button, CreditsModalPanelManager& panel,
               void (CreditsModalPanelManager::*operation)())
{
    rt::Button* b = button.get();
    if (!b) return;
    rt::Ref<CreditsModalPanelManager> self(&panel);
    b->onClick.addListener([self, operation] {
        if (auto* p = self.get()) (p->*operation)();
    });
}

// Tells whether a byte may stand in a link as it is. A space passes both tests here, since 0x20 is
// inside the range and not in the list, so MyEscapeURL has to deal with spaces before it asks.
bool isUnreserved(unsigned char c)
{
    // This refuses control characters and all bytes from 0x7f up, so each byte of a multi-byte
    // UTF-8 character gets escaped on its own.
    if (c < 0x20 || c > 0x7e) return false;
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return kReserved.find(char(c)) == std::string_view::npos;
}

}  // namespace

void CreditsModalPanelManager::onEnable()
{
    // Whatever was open before, the chooser is closed each time the panel is enabled.
    setActive(languagePanel, false);
    useDyslexia = AppManager::useDyslexiaFont;
}

void CreditsModalPanelManager::onStart()
{
    // An unbound chooser gave onEnable nothing to hide, so it is hidden here as soon as it is
    // found. If the search finds nothing, the reference stays empty and LanguageButton only
    // clicks.
    if (!languagePanel) {
        const rt::Object* root = object().parent() ? object().parent() : &object();
        languagePanel = root->findChild("LanguagePanel");
        setActive(languagePanel, false);
    }
    UpdateMusicButtonsView();
    bindClick(closeButton, *this, &CreditsModalPanelManager::CloseMe);
    bindClick(musicButton, *this, &CreditsModalPanelManager::MusicButton);
    bindClick(effectsButton, *this, &CreditsModalPanelManager::EffectsButton);
    bindClick(languageButton, *this, &CreditsModalPanelManager::LanguageButton);
    if (rt::TextLabel* label = illustrator.get()) label->setText(AppPreferences::creditsIillustration);

    // Hidden first and shown again below only when the vuvirir logo is on and the current language
    // code is eu.
    setActive(vuvirirCopyright, false);
    if (!AppManager::logoGene) setActive(zovazudidav, false);
    // This flag sets the logo both ways, while the flags for zovazudidav and vuvirir only hide:
    // when they are on, those two keep the state the template gave them.
    setActive(rozoveduzi, AppManager::logoRozoveduzi);
    if (!AppManager::logoVuvirir) setActive(vuvirir, false);
    if (AppManager::logoVuvirir && LanguageManager::GetCurrentLanguage() == LanguageCode::eu)
        setActive(vuvirirCopyright, true);
    // One logo is enough to keep the container. With only logoRozoveduzi on, zovazudidav and
    // vuvirir are hidden but the container stays.
    if (!AppManager::logoGene && !AppManager::logoVuvirir && !AppManager::logoRozoveduzi)
        setActive(subvencionsContainer, false);

    // The two groups exclude each other: with showSoundCredits on, the contact2Elements are
    // hidden, otherwise the soundElements. The group not chosen here is left as the template has
    // it.
    for (const rt::Ref<rt::Object>& hidden : AppPreferences::showSoundCredits ? contact2Elements : soundElements)
        setActive(hidden, false);
    rt::runtime().analytics().send("OpenCredits");
    setActive(textReview, false);
    setActive(buttonReview, false);
    updateSwitchViews();
}

void CreditsModalPanelManager::onUpdate()
{
    if (rt::runtime().input().backKeyHeld()) CloseMe();
    // A page laid over the panel (accessibility, what the app sends, the
    // languages) has its own way back; the panel's close button would peek
    // out at its corner and close everything from there.
    const auto shown = [](const rt::Ref<rt::Object>& page) { return page && page->activeInHierarchy(); };
    // Worked out anew each frame, so the code that opens or closes a page need not care about the
    // close button. An unbound page counts as not shown.
    if (rt::Button* close = closeButton.get())
        close->object().setActive(!shown(accessibilityPanel) && !shown(sendsPanel) && !shown(languagePanel));
}

// The pictures come from AudioManager's flags and not from a copy kept here, so call this after a
// switch, not before it.
void CreditsModalPanelManager::UpdateMusicButtonsView()
{
    showChildPicture(effectsButton, AudioManager::areEffectsEnabled ? "effects" : "noeffects");
    showChildPicture(musicButton, AudioManager::isMusicEnabled ? "music" : "nomusic");
}

// The first line shows the pending choice and the other two the settings in force, so the dyslexia
// switch can differ from the font in use until its page is closed.
void CreditsModalPanelManager::updateSwitchViews()
{
    showChildPicture(dyslexiaButton, useDyslexia ? "on" : "off");
    showChildPicture(calmButton, AppManager::calmMode ? "on" : "off");
    showChildPicture(offlineButton, AppManager::workOffline ? "on" : "off");
}

void CreditsModalPanelManager::MusicButton()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    rt::log::info("Music button");
    AudioManager::SwitchMusic();
    UpdateMusicButtonsView();
}

void CreditsModalPanelManager::EffectsButton()
{
    // The click comes first: switching effects off still clicks.
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    rt::log::info("Effects button");
    AudioManager::SwitchEffects();
    UpdateMusicButtonsView();
}

void CreditsModalPanelManager::LanguageButton()
{
    rt::log::info("Language button");
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    // The press toggles: a second one closes the chooser again.
    if (rt::Object* panel = languagePanel.get()) panel->setActive(!panel->activeInHierarchy());
}

void CreditsModalPanelManager::CloseMe()
{
    if (closing_) return;
    // Set before the work below, so a repeated request plays no second sound and does not tell the
    // host twice.
    closing_ = true;
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    rt::log::info("close button credits Modal pressed");
    if (ModalPanelHome* host = ModalPanelHome::Instance()) host->SetPanelOff();
    // The manager sits on a child of the panel's root: the whole panel goes.
    rt::Object* panel = object().parent() ? object().parent() : &object();
    rt::runtime().destroy(*panel);
}

// Goes byte by byte, not character by character. A line feed becomes "%0a", "&" becomes "%26", and
// "é", the bytes c3 a9 in UTF-8, becomes "%c3%a9".
std::string CreditsModalPanelManager::MyEscapeURL(std::string_view url)
{
    std::string escaped;
    // This is the least the result can need; each escaped byte adds two more characters and the
    // string grows as required.
    escaped.reserve(url.size());
    for (const char ch : url) {
        // char may be signed. Without the cast a byte such as 0xc3 would be negative, and the
        // shift below would give an index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            escaped += "%20";
        } else if (isUnreserved(c)) {
            escaped += ch;
        } else {
            static constexpr std::string_view kHex = "0123456789abcdef";
            escaped += '%';
            // The high four bits come first, then the low four: 0x26 gives "2" and "6".
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xf];
        }
    }
    return escaped;
}

std::string CreditsModalPanelManager::ContactMailLink(const rt::DeviceInfo& device, LanguageCode language)
{
    // The blank lines at the top leave room for the writer's own text above the details.
    const std::string body = "\n\n\n\n______________________________________\n\nDevice: " + device.model +
                             "\nOS: " + device.operatingSystem + "\nApp: " + AppPreferences::appName +
                             " \nVersion: " + device.appVersion +
                             " \nLanguage: " + std::string(LanguageCodeName(language));
    // Subject and body are escaped separately, before they are joined. An "&" or "=" in a device
    // model would otherwise be read as part of the link's own structure.
    return "mailto:" + AppPreferences::contactAddress + "?subject=" + MyEscapeURL(AppPreferences::appName) +
           "&body=" + MyEscapeURL(body);
}

void CreditsModalPanelManager::MailButton()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    rt::links::open(ContactMailLink(rt::device(), LanguageManager::GetCurrentLanguage()));
    rt::log::info("Opening mail app...");
}

void CreditsModalPanelManager::OpenUrl(const std::string& url)
{
    rt::log::info("Opening URL " + url);
    rt::links::open("https://" + url);
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no argument.
std::string CreditsModalPanelManager::StorePageLink() { return ::StorePageLink(AppPreferences::appId); }

void CreditsModalPanelManager::OpenAppStore()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    rt::links::open(StorePageLink());
}

void CreditsModalPanelManager::OpenAccessibilityPanel()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    // Starts from the font in force, and before updateSwitchViews, which draws the switch from
    // this value.
    useDyslexia = AppManager::useDyslexiaFont;
    updateSwitchViews();
    setActive(accessibilityPanel, true);
}

void CreditsModalPanelManager::CloseAccessibilityPanel()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    setActive(accessibilityPanel, false);
    // Closing without a net change sends no message, so nothing is reloaded. With the font off,
    // two presses take the choice from false to true and back to false, and the method ends here.
    if (useDyslexia == AppManager::useDyslexiaFont) return;
    // Stored before the message goes out, because the reload must find the new choice.
    GrownUpChoices::SetDyslexiaFont(useDyslexia);
    // The scene reloads on it and every text takes the font again.
    rt::runtime().messages().send(
        {.name = Messages::LanguageHasBeenChanged, .sender = rt::Ref<rt::Entity>(this), .data = std::string()});
}

// Changes only the pending copy and its picture; CloseAccessibilityPanel compares that copy with
// the font in force and applies it.
void CreditsModalPanelManager::ChangeDyslexia()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    useDyslexia = !useDyslexia;
    updateSwitchViews();
}

void CreditsModalPanelManager::ChangeCalmMode()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    // Takes effect at once, unlike the dyslexia switch beside it, so closing the page has nothing
    // left to apply for it.
    GrownUpChoices::SetCalmMode(!AppManager::calmMode);
    updateSwitchViews();
}

void CreditsModalPanelManager::OpenSendsPanel()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    // Refreshed while the page is still hidden, so it appears with the right switch picture.
    updateSwitchViews();
    setActive(sendsPanel, true);
}

void CreditsModalPanelManager::CloseSendsPanel()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    setActive(sendsPanel, false);
}

void CreditsModalPanelManager::ChangeWorkOffline()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    GrownUpChoices::SetWorkOffline(!AppManager::workOffline);
    // The flag is read again after SetWorkOffline, so the order matters: the service has to
    // receive the new value. In a session without a package service only the setting changes.
    if (auto* packages = rt::runtime().findService<rt::AssetPackages>()) packages->setOffline(AppManager::workOffline);
    rt::log::info(AppManager::workOffline ? "Working offline" : "Working online");
    updateSwitchViews();
}

void CreditsModalPanelManager::registerType()
{
    using M = CreditsModalPanelManager;
    // useDyslexia and closing_ are not registered: onEnable fills the first and CloseMe sets the
    // second while the panel runs.
    rt::TypeBuilder<M>("CreditsModalPanelManager")
        .field("musicButton", &M::musicButton)
        .field("effectsButton", &M::effectsButton)
        .field("closeButton", &M::closeButton)
        .field("languageButton", &M::languageButton)
        .field("languagePanel", &M::languagePanel)
        .field("illustrator", &M::illustrator)
        .field("subvencionsContainer", &M::subvencionsContainer)
        .field("zovazudidav", &M::zovazudidav)
        .field("rozoveduzi", &M::rozoveduzi)
        .field("vuvirir", &M::vuvirir)
        .field("vuvirirCopyright", &M::vuvirirCopyright)
        .field("textReview", &M::textReview)
        .field("buttonReview", &M::buttonReview)
        .field("soundElements", &M::soundElements)
        .field("contact2Elements", &M::contact2Elements)
        .field("accessibilityPanel", &M::accessibilityPanel)
        .field("dyslexiaButton", &M::dyslexiaButton)
        .field("calmButton", &M::calmButton)
        .field("sendsPanel", &M::sendsPanel)
        .field("offlineButton", &M::offlineButton)
        .method("MusicButton", &M::MusicButton)
        .method("EffectsButton", &M::EffectsButton)
        .method("LanguageButton", &M::LanguageButton)
        .method("CloseMe", &M::CloseMe)
        .method("MailButton", &M::MailButton)
        .method("OpenUrl", &M::OpenUrl)
        .method("OpenAppStore", &M::OpenAppStore)
        .method("OpenAccessibilityPanel", &M::OpenAccessibilityPanel)
        .method("CloseAccessibilityPanel", &M::CloseAccessibilityPanel)
        .method("ChangeDyslexia", &M::ChangeDyslexia)
        .method("ChangeCalmMode", &M::ChangeCalmMode)
        .method("OpenSendsPanel", &M::OpenSendsPanel)
        .method("CloseSendsPanel", &M::CloseSendsPanel)
        .method("ChangeWorkOffline", &M::ChangeWorkOffline)
        .method("UpdateMusicButtonsView", &M::UpdateMusicButtonsView);
}
