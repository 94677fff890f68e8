// The app as the benchmarks run a world: every type registered, the services
// loaded, a main camera at the rest view and the earth world current; the
// caller loads the scene it measures.
#pragma once

#include <filesystem>

#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "core/world.h"
#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"

struct WorldSession {
    rt::LogCapture quiet;
    rt::Runtime runtime;

    static rt::RuntimeSettings settings()
    {
        rt::RuntimeSettings s;
        s.resourcesRoot = ORBILO_RESOURCES;
        s.dataFolder = (std::filesystem::temp_directory_path() / "orbilo-bench").string();
        return s;
    }

    WorldSession() : runtime(settings())
    {
        ResetAppServices();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::installSceneSource(runtime);
        runtime.storedSettings().setString("language", "en");
        ConfigureOrbilo();
        OneClassToRuleThemAll::InitializeAll(true);
        rt::Object& camera = runtime.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<rt::Camera>().orthographicSize = 7.68f;
        WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("earth"));
    }
};
