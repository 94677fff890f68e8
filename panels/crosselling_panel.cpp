/*
 * Fills the panel's prepared entries from a JSON list and turns a tap on one into a store link.
 * Enabling the panel takes over touch and the home's header and starts loadApps, which matches
 * entries to the list by object name and binds their buttons to OpenAppButton. That stores the id
 * and asks ModalPanelHome for the gate, whose OpenApp message later makes OpenApp read the id
 * back. onDisable gives back touch, header, listener and the open-panel flag, so it has to change
 * together with onEnable.
 */
#include "panels/crosselling_panel.h"

#include <nlohmann/json.hpp>

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/language_code.h"
#include "core/messages.h"
#include "core/store_page.h"
#include "core/utilities.h"
#include "localisation/language_manager.h"
#include "panels/modal_panel_home.h"
#include "panels/parental_modal_panel_manager.h"
#include "runtime/device/links.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/packages/asset_packages.h"
#include "runtime/runtime.h"
#include "runtime/services/analytics.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text_label.h"

namespace {

// The title of `app` in `code`, or none when it has none there.
std::string titleIn(const nlohmann::json& app, std::string_view code)
{
    const auto titles = app.find("title");
    // A missing title, or one that is no object, counts as no title, so a malformed entry costs
    // its text and not the whole list.
    if (titles == app.end() || !titles->is_object()) return {};
    const auto title = titles->find(std::string(code));
    return title != titles->end() && title->is_string() ? title->get<std::string>() : std::string();
}

}  // namespace

void CrossellingPanel::onStart()
{
    if (Corvane::Utilities::IsDeviceGenerationXPortrait())
        if (rt::Object* heading = title.get()) rt::runtime().destroy(*heading);
}

// The header is reached as the parent of the host's information button, so moving that button in
// the scene changes what is hidden. If a link in that chain is missing, nothing happens.
void CrossellingPanel::showHeader(bool shown)
{
    if (ModalPanelHome* host = ModalPanelHome::Instance())
        if (rt::Button* info = host->informationButton.get())
            if (rt::Object* header = info->object().parent()) header->setActive(shown);
}

void CrossellingPanel::onEnable()
{
    // With touch off, ModalPanelHome::ShowParental refuses the credits but still lets "MoreApps"
    // through, which this panel needs for its own gate.
    AppManager::touchEnabled = false;
    openAppListener_ =
        rt::runtime().messages().addListener(Messages::OpenApp, *this, [this](const rt::Message& m) { OpenApp(m); });
    showHeader(false);
    rt::log::info("[MoreApps] More Apps panel loaded");
    startSequence("LoadApps", loadApps());
    if (ModalPanelHome* host = ModalPanelHome::Instance()) host->SetPanelOn();
    rt::runtime().analytics().send("OpenMoreApps");
}

void CrossellingPanel::onDisable()
{
    showHeader(true);
    // The listener captured this panel's bare pointer, so it must not outlast the panel.
    rt::runtime().messages().removeListener(openAppListener_);
    if (ModalPanelHome* host = ModalPanelHome::Instance()) host->SetPanelOff();
    rt::log::info("[MoreApps] More Apps panel destroyed");
    AppManager::touchEnabled = true;
}

void CrossellingPanel::onUpdate()
{
    // Not while the gate lies over the panel: the back key is the gate's then.
    if (rt::runtime().input().backKeyHeld() && !rt::runtime().findFirstActive<ParentalModalPanelManager>())
        BackButton();
}

rt::Sequence CrossellingPanel::loadApps()
{
    auto* packages = rt::runtime().findService<rt::AssetPackages>();
    if (!packages) co_return;
    std::shared_ptr<rt::PackageRequest> list = packages->loadAsset("crosselling", "moreapps", rt::AssetKind::Text);
    // The condition holds a bare pointer; the request stays alive through the wait because list
    // lives in the coroutine.
    co_await rt::until([request = list.get()] { return request->done(); });
    if (!list->text()) {
        rt::log::error("[MoreApps] Crosselling json not found!");
        co_return;
    }
    rt::log::info("[MoreApps] json content: " + *list->text());
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json apps = nlohmann::json::parse(*list->text(), nullptr, false);
    if (apps.is_discarded() || !apps.is_object() || apps.empty()) {
        rt::log::error("[MoreApps] Crosselling json has no apps!");
        co_return;
    }
    rt::Object* content = appsContent.get();
    if (!content) co_return;
    // Read after the wait, so the titles follow the language in force when the list arrives.
    const std::string code(LanguageCodeName(LanguageManager::GetCurrentLanguage()));
    for (int i = 0; i < content->childCount(); ++i) {
        rt::Object& entry = *content->child(i);
        const auto member = apps.find(entry.name());
        // An entry the list lacks works on an empty object: its label is cleared and its button
        // carries an empty id, which OpenApp ignores.
        const nlohmann::json app = member != apps.end() && member->is_object() ? *member : nlohmann::json::object();
        std::string shown = titleIn(app, code);
        if (shown.empty()) {
            rt::log::warning("[MoreApps] No title for this language (" + code + "). Showing English.");
            // For code "fr" and an app titled in "en" alone, the English title is shown; without
            // that one too, the label becomes empty.
            shown = titleIn(app, "en");
        }
        if (auto* label = entry.getComponentInChildren<rt::TextLabel>(true)) label->setText(shown);
        // Bound once: a panel shown again keeps one action per entry.
        if (entriesBound_) continue;
        if (auto* button = entry.getComponentInChildren<rt::Button>(true)) {
            const std::string id = app.contains("id") && app["id"].is_string() ? app["id"].get<std::string>() : "";
            // The button's listener asks the reference for the panel at each click, so a click
            // after the panel is gone does nothing.
            rt::Ref<CrossellingPanel> self(this);
            button->onClick.addListener([self, id] {
                if (CrossellingPanel* panel = self.get()) panel->OpenAppButton(id);
            });
        }
    }
    // Set after a complete pass; the early returns above leave it false, so the next enabling can
    // still bind the buttons.
    entriesBound_ = true;
}

void CrossellingPanel::OpenAppButton(const std::string& id)
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    rt::log::info("[MoreApps] Open app button clicked. App id: " + id);
    // Kept here because the message that follows the gate carries no id.
    openAppId = id;
    if (ModalPanelHome* host = ModalPanelHome::Instance()) host->ShowParental("MoreApps");
}

void CrossellingPanel::OpenApp(const rt::Message&)
{
    if (openAppId.empty()) return;
    rt::links::open(StorePageLink(openAppId));
}

void CrossellingPanel::BackButton()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    rt::runtime().destroy(object());
}

void CrossellingPanel::registerType()
{
    rt::TypeBuilder<CrossellingPanel>("CrossellingPanel")
        .field("appsContent", &CrossellingPanel::appsContent)
        .field("title", &CrossellingPanel::title)
        .method("BackButton", &CrossellingPanel::BackButton);
}
