// Each module adds its own reset when it registers, and one call runs them all:
// a second session in the same process starts as the first did.
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "bootstrap/register_app_types.h"
#include "core/app_preferences.h"
#include "core/app_services.h"
#include "core/world.h"
#include "localisation/pins_manager.h"

namespace {

TEST(AppServices, OneResetReachesEveryModulesStatics)
{
    registerAppTypes();
    registerAppTypes();  // as every session does: each reset is still added once
    AppPreferences::tagForPins = "changed";
    WorldsManager::worlds.emplace_back();
    PinsManager::pins.emplace();
    AudioManager::isMusicEnabled = false;

    ResetAppServices();
    EXPECT_EQ(AppPreferences::tagForPins, "InformationPin") << "core";
    EXPECT_TRUE(WorldsManager::worlds.empty()) << "core's world registry";
    EXPECT_FALSE(PinsManager::pins.has_value()) << "localisation";
    EXPECT_TRUE(AudioManager::isMusicEnabled) << "audio";
}

}  // namespace
