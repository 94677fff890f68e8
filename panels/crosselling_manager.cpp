/*
 * Fetches the more-apps button and its panel from a package and shows them only while the home is
 * on screen. onStart configures the package service and starts loadButton, which waits for the
 * catalogue, then for the template, and makes the button. A press runs OpenMoreApps, which loads
 * the panel when there is none yet and otherwise shows the one already made. Loading spans many
 * frames, so both sequences look at the current world again before they decide what is visible.
 */
#include "panels/crosselling_manager.h"

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/utilities.h"
#include "core/world.h"
#include "panels/crosselling_button.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/packages/asset_packages.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/runtime.h"
#include "runtime/ui/button.h"

namespace {

// Filled by the first successful Instance call and emptied by onDestroy, so it does not outlive
// the manager it points to.
CrossellingManager* gInstance = nullptr;

constexpr const char* kPackage = "crosselling";

}  // namespace

CrossellingManager* CrossellingManager::Instance()
{
    if (!gInstance) {
        gInstance = rt::runtime().findFirstActive<CrossellingManager>();
        // A failed search is not remembered: the next call searches, and logs, again.
        if (!gInstance) rt::log::error("One active CrossellingManager must exist on a scene object of the scene");
    }
    return gInstance;
}

std::string CrossellingManager::baseLocation(const std::string& serverRoot)
{
    // The literals bring the slash after the root, so serverRoot is expected without one at its
    // end.
    return serverRoot + "/Kivaro/Crosselling/" + "production/v2/" + "android";
}

void CrossellingManager::onDestroy()
{
    // Another manager being destroyed must not clear the pointer to the one in use.
    if (gInstance == this) gInstance = nullptr;
}

bool CrossellingManager::homeIsShownAndStaying()
{
    const World* current = WorldsManager::GetCurrentWorld();
    // A next world that is set means the home is about to be left, so it no longer counts as
    // staying.
    return current && current->worldType == WorldType::Home && !WorldsManager::GetNextWorld();
}

// Each early return leaves buttonMoreApps empty, and ShowIcon and HideIcon then do nothing.
void CrossellingManager::onStart()
{
    rt::Runtime& rt = rt::runtime();
    auto* packages = rt.findService<rt::AssetPackages>();
    if (!packages) {
        rt::log::info("[MoreApps] no package service in this session; the home has no more-apps button");
        return;
    }
    const std::string server = rt.storedSettings().getString("moreAppsServer", "");
    if (server.empty()) {
        rt::log::info("[MoreApps] no server set (moreAppsServer); the home has no more-apps button");
        return;
    }
    // The service is set up completely before the sequence starts, because loadButton's first step
    // already asks for the catalogue.
    packages->setOffline(AppManager::workOffline);
    packages->setBaseLocation(baseLocation(server));
    packages->setTrustedCaFile(rt.storedSettings().getString("moreAppsCaFile", ""));
    startSequence("LoadMoreApps", loadButton(*packages));
}

rt::Sequence CrossellingManager::loadButton(rt::AssetPackages& packages)
{
    std::shared_ptr<rt::PackageRequest> catalogue = packages.loadCatalogue("Android");
    rt::log::info("[MoreApps] Asset package service initialised; waiting for the catalogue");
    // The raw pointer stays valid during the wait because the shared_ptr lives in the suspended
    // sequence.
    co_await rt::until([request = catalogue.get()] { return request->done(); });
    std::shared_ptr<rt::PackageRequest> button =
        packages.loadAsset(kPackage, "MoreAppsButton", rt::AssetKind::Template);
    co_await rt::until([request = button.get()] { return request->done(); });
    if (!button->asset()) {
        rt::log::warning("[MoreApps] MoreAppsButton prefab not found!");
        co_return;
    }
    rt::Object* parent = Corvane::Utilities::IsIPad() ? containerButtonIpad.get() : containerButtonIphone.get();
    rt::Object* made = rt::runtime().instantiate(*button->asset(), parent);
    if (!made) co_return;
    // From here on ShowIcon and HideIcon can reach the button.
    buttonMoreApps = made;
    rt::log::info("[MoreApps] The more-apps button is ready");
    if (auto* click = made->getComponentInChildren<rt::Button>(true)) {
        rt::Ref<CrossellingManager> self(this);
        click->onClick.addListener([self] {
            if (CrossellingManager* manager = self.get()) manager->OpenMoreApps();
        });
    }
    // The child may have opened a world during the download. Away from the home the button is
    // hidden; on a home that stays it is shown; on a home about to be left its state is not
    // touched.
    const World* current = WorldsManager::GetCurrentWorld();
    if (!current || current->worldType != WorldType::Home)
        made->setActive(false);
    else if (!WorldsManager::GetNextWorld())
        made->setActive(true);
}

void CrossellingManager::ShowIcon()
{
    rt::Object* button = buttonMoreApps.get();
    // A button already on screen is left alone, so repeated calls do not restart the fade.
    if (!button || button->activeInHierarchy()) return;
    button->setActive(true);
    // Undoes the block that HideIcon put on presses.
    if (auto* click = button->getComponentInChildren<rt::Button>(true)) click->interactable = true;
    if (auto* look = button->getComponent<CrossellingButton>()) look->Show();
}

void CrossellingManager::HideIcon()
{
    rt::Object* button = buttonMoreApps.get();
    if (!button || !button->activeInHierarchy()) return;
    // Presses are refused at once, since the button stays active until its half-second fade is
    // over.
    if (auto* click = button->getComponentInChildren<rt::Button>(true)) click->interactable = false;
    if (auto* look = button->getComponent<CrossellingButton>()) look->Disable();
}

void CrossellingManager::OpenMoreApps()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    if (rt::Object* panel = crossellingPanel.get()) {
        panel->setActive(true);
        return;
    }
    if (auto* packages = rt::runtime().findService<rt::AssetPackages>()) startSequence(loadPanel(*packages));
}

rt::Sequence CrossellingManager::loadPanel(rt::AssetPackages& packages)
{
    std::shared_ptr<rt::PackageRequest> panel = packages.loadAsset(kPackage, "Crosselling", rt::AssetKind::Template);
    co_await rt::until([request = panel.get()] { return request->done(); });
    if (!panel->asset()) {
        rt::log::warning("[MoreApps] Crosselling prefab not found!");
        co_return;
    }
    rt::Object* made = rt::runtime().instantiate(*panel->asset(), containerPanel.get());
    if (!made) co_return;
    crossellingPanel = made;
    // If the home was left during the load, the panel is kept but hidden, and a later press shows
    // it without loading again.
    made->setActive(homeIsShownAndStaying());
}

void CrossellingManager::registerType()
{
    // buttonMoreApps and crossellingPanel are not registered, as the two sequences fill them at
    // run time.
    rt::TypeBuilder<CrossellingManager>("CrossellingManager")
        .field("containerPanel", &CrossellingManager::containerPanel)
        .field("containerButtonIpad", &CrossellingManager::containerButtonIpad)
        .field("containerButtonIphone", &CrossellingManager::containerButtonIphone)
        .method("ShowIcon", &CrossellingManager::ShowIcon)
        .method("HideIcon", &CrossellingManager::HideIcon);
}
