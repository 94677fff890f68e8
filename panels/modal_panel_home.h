// The home's host of grown-up panels: it owns the information button, puts
// the parental gate in front of the credits (and the more-apps offer), and
// says whether a panel is open, which the home map and the back key respect.
#pragma once

#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class FadeInFadeOut;
namespace rt {
class Button;
class Object;
}  // namespace rt

class ModalPanelHome : public rt::Component {
public:
    rt::Ref<rt::Button> informationButton;
    std::string canvasCreditsPrefab;       // template resource path
    std::string canvasParentalPrefab;      // template resource path
    rt::Ref<FadeInFadeOut> buttonCredits;  // optional: the credits button's show and hide
    std::string parentalType;              // "credits" or "MoreApps"
    bool isAnyPanelOPened = false;

    static ModalPanelHome* Instance();
    bool IsAnyPanelOpened() const { return isAnyPanelOPened; }
    void SetPanelOff() { isAnyPanelOPened = false; }
    void SetPanelOn() { isAnyPanelOPened = true; }
    void MarkMoreAppsAsOpened(bool open) { isAnyPanelOPened = open; }
    void ShowParental(std::string type);
    void ParentalOK();
    void ShowCredits();
    // Fades the credits button out over 0.5 s, keeping it active, and makes it untouchable.
    void HideCreditsButton();
    // Touchable again; fades in when it is active, otherwise shows it (its own fade-in plays).
    void ShoCreditsButton();

    void onStart() override;
    static void registerType();

private:
    rt::Object* instantiateBesideHost(const std::string& templatePath);
};
