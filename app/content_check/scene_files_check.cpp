/*
 * Loads each scene and object template of the content and passes what loads to the checks for
 * waited states and touch triggers. Loading is itself a check: what the reader logs is captured
 * and put on the file being read. Scenes get both checks, templates only the one for touch
 * triggers.
 */
#include "app/content_check/scene_files_check.h"

#include <string>
#include <vector>

#include "app/content_check/content_report.h"
#include "app/content_check/touch_triggers_check.h"
#include "app/content_check/waited_states_check.h"
#include "runtime/objects/scene.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

void checkSceneFiles(const std::filesystem::path& root, ContentReport& report)
{
    rt::Resources& resources = rt::runtime().resources();
    for (const std::string& path : xmlResources(root, "Scenes")) {
        const std::string file = path + ".xml";
        reportLogOf(report, file, [&] {
            // The scene lives inside the step, so it is gone before the next file is loaded, and
            // what its removal logs is still captured.
            rt::Scene scene("check " + path);
            // The reader has said why a file does not load.
            if (!resources.loadScene(path, scene)) return;
            checkWaitedStates(scene, file, report);
            for (int i = 0; i < scene.rootCount(); ++i) checkTouchTriggers(*scene.root(i), file, report);
        });
    }
    std::vector<std::string> templates = xmlResources(root, "Prefabs");
    std::error_code failed;
    // Without a Worlds folder the iterator sets failed and the loop is skipped, which leaves just
    // the shared templates.
    for (auto world = std::filesystem::directory_iterator(root / "Worlds", failed);
         !failed && world != std::filesystem::directory_iterator(); world.increment(failed)) {
        if (!world->is_directory()) continue;
        const std::string prefabs = "Worlds/" + world->path().filename().string() + "/Prefabs";
        // A world without Prefabs adds nothing, as xmlResources returns an empty list for it.
        for (std::string& path : xmlResources(root, prefabs)) templates.push_back(std::move(path));
    }
    for (const std::string& path : templates) {
        const std::string file = path + ".xml";
        reportLogOf(report, file, [&] {
            // A template that does not load gives null and is passed over; what the reader logged
            // about it still reaches the report.
            if (const rt::Object* root = resources.loadTemplate(path, rt::IfMissing::Quiet))
                checkTouchTriggers(*root, file, report);
        });
    }
}
