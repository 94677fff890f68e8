// Scenes from scene files: once installed, a scene named N that has no builder
// registered in code is the scene file "Scenes/" + N among the resources
// (for example "Scenes/home.xml" for the scene "home").
#pragma once

#include <string_view>

namespace rt {

class Runtime;

inline constexpr std::string_view kScenesFolder = "Scenes/";

void installSceneSource(Runtime& runtime);

}  // namespace rt
