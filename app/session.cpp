/*
 * Turns the command-line options into a runtime that is ready to load its first scene. The device
 * description is built in layers, each overwriting the one before: the environment, the size
 * options, the measured machine, then the --device pairs. The constructor takes the screen size
 * from that result, so it must be settled before the runtime is made. Stored settings, the package
 * service, component types and the scene source follow, all in place before start() loads a scene.
 */
#include "app/session.h"

#include <cstdlib>
#include <filesystem>

#include "bootstrap/register_app_types.h"
#include "runtime/backends/sdl_system_info.h"
#include "runtime/device/device_info.h"
#include "runtime/log/log.h"
#include "runtime/packages/asset_packages.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/platform/compat.h"  // std::from_chars, std::to_chars
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"
#include "runtime/services/random.h"

namespace {

// Accepts the string only when the parse consumes all of it: "12" gives 12, while "12px" stops at
// the "p" and fails, as do an empty string, "+5" and a number too large for int. A failed call may
// still have changed `out` ("12px" leaves 12 there), so use it only after true.
bool wholeNumber(const std::string& s, int& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

rt::DeviceInfo deviceFrom(const Options& options)
{
    rt::DeviceInfo d = rt::deviceInfoFromEnvironment();
    d.screenWidth = options.width;
    d.screenHeight = options.height;
    if (!options.headless) {
        // The real machine, unless the command line says otherwise below.
        const rt::SystemInfo real = rt::measureSystem();
        // A size given on the command line wins over the desktop's, and a measured width of 0 also
        // keeps the options' size.
        if (!options.sizeGiven && real.desktopWidth > 0) {
            d.screenWidth = real.desktopWidth;
            d.screenHeight = real.desktopHeight;
        }
        if (real.systemMemoryMegabytes > 0) d.systemMemoryMegabytes = real.systemMemoryMegabytes;
        if (!real.operatingSystem.empty()) d.operatingSystem = real.operatingSystem;
        if (!real.model.empty()) d.model = real.model;
    }
    // A numeric key whose value is no whole number fails its whole condition and drops through to
    // the last else, so "width=wide" is warned about and ignored.
    for (const auto& [key, value] : options.device) {
        int n = 0;
        if (key == "width" && wholeNumber(value, n))
            d.screenWidth = n;
        else if (key == "height" && wholeNumber(value, n))
            d.screenHeight = n;
        else if (key == "memory" && wholeNumber(value, n))
            d.systemMemoryMegabytes = n;
        else if (key == "model")
            d.model = value;
        else if (key == "os")
            d.operatingSystem = value;
        else if (key == "culture")
            d.culture = value;
        else if (key == "language") {
            if (auto language = rt::systemLanguageFromName(value))
                d.language = *language;
            else
                rt::log::warning("--device language=" + value + " is not a device language name; ignored");
        } else {
            rt::log::warning("--device " + key + "=" + value + " is not understood; ignored");
        }
    }
    return d;
}

}  // namespace

std::string defaultDataFolder()
{
#if defined(_WIN32)
    const char* base = std::getenv("APPDATA");
    return std::string(base ? base : ".") + "/Orbilo";
#elif defined(__EMSCRIPTEN__)
    return "/persistent";  // the page keeps this folder in the browser's storage (web/persistent-storage.js)
#else
    // An XDG_DATA_HOME that is set but empty counts as unset, so the path falls back to HOME
    // rather than starting at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orbilo";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/orbilo";
#endif
}

Session::Session(const Options& options)
{
    rt::DeviceInfo device = deviceFrom(options);
    rt::RuntimeSettings settings;
    settings.device = device;
    settings.resourcesRoot = options.resources;
    settings.dataFolder = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
    settings.screenWidth = device.screenWidth;
    settings.screenHeight = device.screenHeight;
    runtime_ = std::make_unique<rt::Runtime>(settings);
    if (options.seed) rt::Random::shared().seed(*options.seed);

    rt::SettingsStore& store = runtime_->storedSettings();
    for (const auto& [key, value] : options.settings) {
        int n = 0;
        // The value's form picks the stored type: "3" is stored as an int, "3.5" or "on" as a
        // string.
        if (wholeNumber(value, n))
            store.setInt(key, n);
        else
            store.setString(key, value);
    }
    // The more-apps package and whatever else comes downloaded; nothing is
    // fetched until a component asks (CrossellingManager, with a server set).
    auto& packages = runtime_->addService<rt::AssetPackages>(runtime_->resources(), settings.dataFolder);
    packages.setUserAgent("Orbilo/" ORBILO_VERSION);
    rt::registerRuntimeTypes();
    registerAppTypes();
    rt::installSceneSource(*runtime_);
}

void Session::start() { runtime_->loadFirstScene("main"); }
