/*
 * Goes through the world registry and looks up each world's scene, music and crafts record, then
 * goes the other way and looks up the registry entry behind each world button. The resources, the
 * registry, the pins and the buttons are reached through global state, so the result depends on
 * what is loaded at the time of the call.
 */
#include "app/content_check/worlds_check.h"

#include <string>

#include "app/content_check/content_report.h"
#include "core/world.h"
#include "localisation/pins_manager.h"
#include "navigation/home_view_controller.h"
#include "runtime/resources/resources.h"
#include "runtime/resources/scene_source.h"
#include "runtime/runtime.h"

namespace {

// The registry is configured in code, so its problems are put on the world's name.
std::string worldLabel(const World& world) { return "world " + world.name; }

}  // namespace

void checkWorlds(ContentReport& report)
{
    rt::Resources& resources = rt::runtime().resources();
    for (const World& world : WorldsManager::GetAllWorlds()) {
        const std::string scene = std::string(rt::kScenesFolder) + world.scene;
        // An empty name is an error without a lookup. The path carries no extension, as the ones
        // to accept are passed separately.
        if (world.scene.empty() || !resources.locate(scene, {".xml"}, rt::IfMissing::Quiet))
            report.error(worldLabel(world), 0, "no scene " + scene + ".xml");
        // Either of the two extensions is enough for the music to count as present.
        if (world.backgroundMusic.empty() ||
            !resources.locate(world.backgroundMusic, {".ogg", ".wav"}, rt::IfMissing::Quiet))
            report.error(worldLabel(world), 0, "no music " + world.backgroundMusic);
        // Other world types, such as the home, are not asked for a crafts record.
        if (world.worldType == WorldType::World && !PinsManager::GetPin(world.manualitatId))
            report.error(worldLabel(world), 0, "no crafts record " + world.manualitatId + " in the pins file");
    }
    const std::string home = std::string(rt::kScenesFolder) + "home.xml";
    // Only active buttons are found. One with an empty world name takes the same lookup, and the
    // message tells the two cases apart.
    for (const InAppButtonConfig* button : rt::runtime().findAllActive<InAppButtonConfig>())
        if (!WorldsManager::GetWorldByName(button->worldName))
            report.error(home, 0,
                         "the world button " + button->object().name() + " leads to " +
                             (button->worldName.empty() ? "no world" : "the unregistered world " + button->worldName));
}
