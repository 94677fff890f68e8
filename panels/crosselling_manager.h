// The home's more-apps button, which is not installed with the app: it comes
// with the "crosselling" package that the package service fetches at start
// (runtime/packages). Without a network, or with a bad package, the home has
// no button and nothing else changes. The panel it opens comes from the same
// package.
#pragma once

#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"

namespace rt {
class AssetPackages;
class Object;
}  // namespace rt

class CrossellingManager : public rt::Component {
public:
    rt::Ref<rt::Object> containerPanel;
    rt::Ref<rt::Object> containerButtonIpad;    // 4:3 and 3:4 screens
    rt::Ref<rt::Object> containerButtonIphone;  // every other screen
    rt::Ref<rt::Object> buttonMoreApps;         // the button, once downloaded
    rt::Ref<rt::Object> crossellingPanel;       // the panel, once made

    static CrossellingManager* Instance();
    // The packages' base location below the server root (a stored setting, "moreAppsServer").
    static std::string baseLocation(const std::string& serverRoot);

    // The home's first frame: the button shows, faded in.
    void ShowIcon();
    // A world is opening: the button fades out.
    void HideIcon();

    void onStart() override;
    void onDestroy() override;
    static void registerType();

private:
    rt::Sequence loadButton(rt::AssetPackages& packages);
    rt::Sequence loadPanel(rt::AssetPackages& packages);
    void OpenMoreApps();
    static bool homeIsShownAndStaying();
};
