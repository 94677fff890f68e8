// The more-apps panel, from the downloaded "Crosselling" template: one entry
// per app under appsContent, titled in the current language from the
// package's "moreapps" list. Choosing an app opens the parental gate; passing
// it opens that app's store page, the only thing here that leaves the app.
#pragma once

#include <string>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"

namespace rt {
class Object;
struct Message;
}  // namespace rt

class CrossellingPanel : public rt::Component {
public:
    rt::Ref<rt::Object> appsContent;
    rt::Ref<rt::Object> title;
    std::string openAppId;  // the app chosen last

    void OpenAppButton(const std::string& id);
    void BackButton();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    static void registerType();

private:
    rt::Sequence loadApps();
    void OpenApp(const rt::Message& message);
    void showHeader(bool shown);

    rt::ListenerId openAppListener_;
    bool entriesBound_ = false;
};
