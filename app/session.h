// One run of the app: the runtime configured from the options, the device and
// stored settings as given, every component type registered, and the first
// scene loaded.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "runtime/runtime.h"

class Session {
public:
    explicit Session(const Options& options);
    rt::Runtime& runtime() { return *runtime_; }
    // Loads the first scene, "Scenes/main" (main() has checked that the
    // resources hold it).
    void start();

private:
    std::unique_ptr<rt::Runtime> runtime_;
};

// The folder for stored settings and logs when --data-dir is not given.
std::string defaultDataFolder();
