/*
 * Holds the list of worlds and the pointers that track movement between them. Worlds are added
 * first, then looked up by name or type, set as next and finally made current by
 * SetNextWorldAsCurrent; screen width and starting camera position come from whichever world is
 * current.
 */
#include "core/world.h"

#include "runtime/log/log.h"

std::string_view WorldTypeName(WorldType type)
{
    switch (type) {
    case WorldType::Home: return "Home";
    case WorldType::Intro: return "Intro";
    case WorldType::World: return "World";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return "World";
}

void WorldsManager::AddNewWorld(WorldType worldType, std::string name, std::string scene, std::string backgroundMusic,
                                std::string manualitatId, std::string resourcesPath, float screenWidth,
                                float initialXCameraPosition, bool zoomOutWhenLoaded)
{
    // Follows World's member order, where resourcesPath comes before manualitatId, the reverse of
    // the parameters; both are strings, so a swap would still compile.
    worlds.push_back({std::move(name), std::move(scene), std::move(backgroundMusic), std::move(resourcesPath),
                      std::move(manualitatId), worldType, screenWidth, initialXCameraPosition, zoomOutWhenLoaded});
}

World* WorldsManager::GetWorldByName(std::string_view worldName)
{
    for (World& w : worlds)
        if (w.name == worldName) return &w;
    rt::log::error("We cannot find a world by this name: " + std::string(worldName));
    return nullptr;
}

World* WorldsManager::GetWorldByType(WorldType worldType)
{
    for (World& w : worlds)
        if (w.worldType == worldType) return &w;
    rt::log::error("We cannot find a world by type: " + std::string(WorldTypeName(worldType)));
    return nullptr;
}

void WorldsManager::SetNextWorldAsCurrent()
{
    // With no next world set, none is current afterwards and the two getters below return 0.
    currentWorld = nextWorld;
    lastWorld = currentWorld;
    nextWorld = nullptr;
}

float WorldsManager::GetScreenWidth() { return currentWorld ? currentWorld->screenWidth : 0.0f; }

float WorldsManager::GetInitialXCameraPosition() { return currentWorld ? currentWorld->initialXCameraPosition : 0.0f; }

void WorldsManager::ResetToDefaults()
{
    worlds.clear();
    // The records are gone, so the pointers to them must go too.
    currentWorld = lastWorld = nextWorld = nullptr;
}
