/*
 * Keeps three on/off choices in step between AppManager's fields and the stored settings. Load
 * copies stored values into the fields; each setter writes the field first and then the store,
 * under the same key that Load reads.
 */
#include "core/grown_up_choices.h"

#include <string_view>

#include "core/app_manager.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/runtime.h"

namespace {

constexpr std::string_view kDyslexiaKey = "dyslexia";
constexpr std::string_view kCalmKey = "calm";
constexpr std::string_view kOfflineKey = "offline";

// Writes exactly 1 or 0, because Load takes only 1 as on.
void store(std::string_view key, bool on) { rt::runtime().storedSettings().setInt(key, on ? 1 : 0); }

}  // namespace

void GrownUpChoices::Load()
{
    const rt::SettingsStore& store = rt::runtime().storedSettings();
    AppManager::useDyslexiaFont = store.getInt(kDyslexiaKey) == 1;
    AppManager::calmMode = store.getInt(kCalmKey) == 1;
    AppManager::workOffline = store.getInt(kOfflineKey) == 1;
}

void GrownUpChoices::SetDyslexiaFont(bool on)
{
    AppManager::useDyslexiaFont = on;
    store(kDyslexiaKey, on);
}

void GrownUpChoices::SetCalmMode(bool on)
{
    AppManager::calmMode = on;
    store(kCalmKey, on);
}

void GrownUpChoices::SetWorkOffline(bool on)
{
    AppManager::workOffline = on;
    store(kOfflineKey, on);
}
