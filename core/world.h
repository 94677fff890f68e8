// The registry of worlds: the intro, the home map and the themed worlds, each
// shown in a scene of its own, with the current, next and last world.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

enum class WorldType : std::int32_t { Home = 0, Intro = 1, World = 2 };

std::string_view WorldTypeName(WorldType type);

struct World {
    std::string name;             // lookup key, world button name, folder in resource paths
    std::string scene;            // scene loaded for the world; also names its loading animation
    std::string backgroundMusic;  // audio resource of its music
    std::string resourcesPath;    // carried; every world registers it empty
    std::string manualitatId;     // pin id of its crafts record; empty for intro and home
    WorldType worldType = WorldType::World;
    float screenWidth = 0;  // world units; the camera is clamped to it
    float initialXCameraPosition = 0;
    bool zoomOutWhenLoaded = true;
};

// Records are never removed, so pointers to them stay valid for the run; a
// std::list keeps them in place when the registry grows.
struct WorldsManager {
    static inline std::list<World> worlds;
    static inline World* currentWorld = nullptr;
    static inline World* lastWorld = nullptr;
    static inline World* nextWorld = nullptr;

    static void AddNewWorld(WorldType worldType, std::string name, std::string scene, std::string backgroundMusic,
                            std::string manualitatId, std::string resourcesPath, float screenWidth,
                            float initialXCameraPosition, bool zoomOutWhenLoaded);
    // First match in registration order, or none with an error logged.
    static World* GetWorldByName(std::string_view worldName);
    static World* GetWorldByType(WorldType worldType);
    static void SetCurrentWorld(World* world) { currentWorld = world; }
    static World* GetCurrentWorld() { return currentWorld; }
    static void SetNextWorld(World* world) { nextWorld = world; }
    static World* GetNextWorld() { return nextWorld; }
    static World* GetLastWorld() { return lastWorld; }
    static void SetNextWorldAsCurrent();
    static std::list<World>& GetAllWorlds() { return worlds; }
    // Read the current world; 0 when none is current.
    static float GetScreenWidth();
    static float GetInitialXCameraPosition();

    static void ResetToDefaults();
};
