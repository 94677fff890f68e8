// The bootstrap of the first scene: when created, it configures the app
// (languages, fonts, paths, timings, tags), registers the worlds and loads
// the shared services. It runs once per process.
#pragma once

#include "runtime/objects/component.h"

class InitializeCorvane : public rt::Component {
public:
    void onCreate() override;
    static void registerType();
};

// The shared services, in the order they depend on each other.
struct OneClassToRuleThemAll {
    static void InitializeAll(bool loadGamesXml);
};

// The app's configuration and its worlds, as the bootstrap writes them.
void ConfigureOrbilo();
