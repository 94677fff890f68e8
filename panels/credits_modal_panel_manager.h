// The credits and settings panel behind the parental gate: music and effects
// switches, the language chooser, the accessibility page (dyslexia font, calm
// mode), the "what this app sends" page (work offline), the contact mail,
// the links to our web pages and the store page, and the credits themselves.
// Opening it is reported to analytics as "OpenCredits"; closing destroys the
// whole panel and gives the home back. Every link it opens is behind the gate
// by construction: the panel exists only once the gate is passed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/language_code.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Button;
class Object;
class TextLabel;
struct DeviceInfo;
}  // namespace rt

class CreditsModalPanelManager : public rt::Component {
public:
    // Switches show the picture of one of two child images: "music"/"nomusic",
    // "effects"/"noeffects", and "on"/"off" for the others.
    rt::Ref<rt::Button> musicButton;
    rt::Ref<rt::Button> effectsButton;
    rt::Ref<rt::Button> closeButton;
    rt::Ref<rt::Button> languageButton;
    // Found by name ("LanguagePanel" under the panel's root) when not bound, so
    // the template works with and without the chooser in it.
    rt::Ref<rt::Object> languagePanel;
    rt::Ref<rt::TextLabel> illustrator;
    rt::Ref<rt::Object> subvencionsContainer;
    rt::Ref<rt::Object> zovazudidav;
    rt::Ref<rt::Object> rozoveduzi;
    rt::Ref<rt::Object> vuvirir;
    rt::Ref<rt::Object> vuvirirCopyright;
    rt::Ref<rt::Object> textReview;
    rt::Ref<rt::Object> buttonReview;
    std::vector<rt::Ref<rt::Object>> soundElements;
    std::vector<rt::Ref<rt::Object>> contact2Elements;
    rt::Ref<rt::Object> accessibilityPanel;
    rt::Ref<rt::Button> dyslexiaButton;
    rt::Ref<rt::Button> calmButton;
    rt::Ref<rt::Object> sendsPanel;
    rt::Ref<rt::Button> offlineButton;
    // The accessibility page's dyslexia choice, applied when the page closes.
    bool useDyslexia = false;

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    void MusicButton();
    void EffectsButton();
    void LanguageButton();
    // A close already running ignores further requests (the back key is held for several frames).
    void CloseMe();
    void MailButton();
    // `url` without a scheme ("orbilo.app/privacy"); it is opened as https.
    void OpenUrl(const std::string& url);
    void OpenAppStore();
    void OpenAccessibilityPanel();
    void CloseAccessibilityPanel();
    void ChangeDyslexia();
    void ChangeCalmMode();
    void OpenSendsPanel();
    void CloseSendsPanel();
    void ChangeWorkOffline();
    void UpdateMusicButtonsView();

    // Form-style URL escaping of the UTF-8 bytes with a space as "%20" and
    // lower-case hexadecimal digits (the mail's subject and body).
    static std::string MyEscapeURL(std::string_view url);
    // "mailto:" + the contact address + the escaped subject and body that tell
    // us the device, the system, the app, its version and the language.
    static std::string ContactMailLink(const rt::DeviceInfo& device, LanguageCode language);
    // AppPreferences::storePageAddress with "{appId}" replaced by the app's id.
    static std::string StorePageLink();

    static void registerType();

private:
    void updateSwitchViews();
    bool closing_ = false;
};
