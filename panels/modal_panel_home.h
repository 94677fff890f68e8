// The home's host of grown-up panels: it owns the information button, puts
// the parental gate in front of the credits (and the more-apps offer), and
// says whether a panel is open, which the home map and the back key respect.
#pragma once

#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Button;
class Object;
}  // namespace rt

class ModalPanelHome : public rt::Component {
public:
    rt::Ref<rt::Button> informationButton;
    std::string canvasCreditsPrefab;   // template resource path
    std::string canvasParentalPrefab;  // template resource path
    rt::Ref<rt::Object> buttonCredits;
    std::string parentalType;  // "credits" or "MoreApps"
    bool isAnyPanelOPened = false;

    static ModalPanelHome* Instance();
    bool IsAnyPanelOpened() const { return isAnyPanelOPened; }
    void SetPanelOff() { isAnyPanelOPened = false; }
    void SetPanelOn() { isAnyPanelOPened = true; }
    void MarkMoreAppsAsOpened(bool open) { isAnyPanelOPened = open; }
    void ShowParental(std::string type);
    void ParentalOK();
    void ShowCredits();
    void HideCreditsButton();
    void ShoCreditsButton();

    void onStart() override;
    static void registerType();

private:
    rt::Object* instantiateBesideHost(const std::string& templatePath);
};
