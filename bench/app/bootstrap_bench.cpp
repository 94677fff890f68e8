#include <benchmark/benchmark.h>

#include <filesystem>

#include "audio/audio_manager.h"
#include "bootstrap/initialize_corvane.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/app_services.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "localisation/text_settings.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/runtime.h"

namespace {

rt::RuntimeSettings benchSettings()
{
    rt::RuntimeSettings s;
    s.resourcesRoot = ORBILO_RESOURCES;
    s.dataFolder = (std::filesystem::temp_directory_path() / "orbilo-bench").string();
    return s;
}

// The bootstrap's configuration and every shared service loaded from the real
// resources: what the first scene's creation costs before anything is drawn.
void BM_Bootstrap(benchmark::State& state)
{
    rt::LogCapture quiet;
    rt::Runtime runtime(benchSettings());
    runtime.storedSettings().setString("language", "en");
    for (auto _ : state) {
        ResetAppServices();
        ConfigureOrbilo();
        OneClassToRuleThemAll::InitializeAll(true);
    }
}
BENCHMARK(BM_Bootstrap)->Unit(benchmark::kMillisecond);

// One lookup of an existing id in the real main text file.
void BM_GetText(benchmark::State& state)
{
    rt::LogCapture quiet;
    rt::Runtime runtime(benchSettings());
    runtime.storedSettings().setString("language", "en");
    ResetAppServices();
    ConfigureOrbilo();
    OneClassToRuleThemAll::InitializeAll(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(LanguageManager::GetText(LanguageManager::XmlSource::main, "Pins", "earth_sun"));
}
BENCHMARK(BM_GetText)->Unit(benchmark::kMicrosecond);

}  // namespace
