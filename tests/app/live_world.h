// A world opened in a test as the app shows it: the texts and settings loaded,
// a main camera on a 16:9 view, the world current and its scene live, past the
// pins popping in. The scene content tests of every world start from here.
#pragma once

#include "bootstrap/initialize_corvane.h"
#include "core/world.h"
#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"

// The object at `group` (the world's sequence group), or none when the scene lacks it.
inline rt::Object* openLiveWorld(rt::Runtime& runtime, const char* world, const char* scene, const char* group)
{
    rt::installSceneSource(runtime);
    runtime.storedSettings().setString("language", "en");
    ConfigureOrbilo();
    OneClassToRuleThemAll::InitializeAll(true);
    rt::Object& eye = runtime.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setLocalPosition({0, 0, -10});
    eye.addComponent<rt::Camera>().orthographicSize = 7.68f;
    WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName(world));
    runtime.loadScene(scene);
    runtime.run(4);
    return runtime.findObject(group);
}
