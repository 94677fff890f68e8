#include "runtime/resources/scene_source.h"

#include <string>

#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/scenefiles/scene_file.h"

namespace rt {

void installSceneSource(Runtime& runtime)
{
    // The runtime owns both the source and the resources, so the reference stays good.
    auto exists = [&runtime](std::string_view name) {
        std::string path = std::string(kScenesFolder) + std::string(name);
        return runtime.resources().locate(path, {scenefiles::kExtension}, IfMissing::Quiet).has_value();
    };
    auto build = [&runtime](Scene& scene) {
        return runtime.resources().loadScene(std::string(kScenesFolder) + scene.name(), scene);
    };
    runtime.setSceneSource(std::move(exists), std::move(build));
}

}  // namespace rt
