/*
 * Copies remote switches into AppManager's static fields, once at start and again on each update
 * the service reports. The subscription spans the component's life: onStart takes it and onDestroy
 * gives it back.
 */
#include "core/remote_config.h"

#include "core/app_manager.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/remote_settings.h"

void RemoteConfig::onStart()
{
    // A grown-up asked for nothing to be fetched: the switches keep their defaults.
    if (AppManager::workOffline) {
        rt::log::info("Working offline: the remote settings are not read");
        return;
    }
    // The callback captures this, so the listener has to be removed before the component is gone.
    subscription_ = rt::runtime().remoteSettings().onUpdated([this] { HandleRemoteUpdate(); });
    HandleRemoteUpdate();
}

void RemoteConfig::onDestroy()
{
    // Zero means onStart never subscribed, as when working offline.
    if (subscription_) rt::runtime().remoteSettings().removeListener(subscription_);
}

void RemoteConfig::HandleRemoteUpdate()
{
    rt::RemoteSettings& remote = rt::runtime().remoteSettings();
    // The current value is the fallback, so a key the service lacks leaves its switch as it was.
    // Key and field names can differ: "logoEus" sets logoVuvirir.
    AppManager::logoGene = remote.getBool("logoGene", AppManager::logoGene);
    AppManager::logoVuvirir = remote.getBool("logoEus", AppManager::logoVuvirir);
    AppManager::logoRozoveduzi = remote.getBool("logoMin", AppManager::logoRozoveduzi);
    AppManager::showMoreApps = remote.getBool("showMoreApps", AppManager::showMoreApps);
    auto text = [](bool b) { return b ? std::string("True") : std::string("False"); };
    rt::log::info("Remote settings updated: LogoGene: " + text(AppManager::logoGene) + " - LogoVuvirir: " +
                  text(AppManager::logoVuvirir) + " - LogoRozoveduzi: " + text(AppManager::logoRozoveduzi) +
                  "- ShowMoreApps: " + text(AppManager::showMoreApps));
}

void RemoteConfig::registerType()
{
    rt::TypeBuilder<RemoteConfig>("RemoteConfig").method("HandleRemoteUpdate", &RemoteConfig::HandleRemoteUpdate);
}
