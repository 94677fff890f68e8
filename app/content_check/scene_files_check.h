// Every scene and object template of the content reads cleanly: well-formed,
// every component type and field known, every value parses (pictures and
// sounds found), every object path resolves, every template an instance
// places exists, every touchable item fires triggers its animations have. The
// scene-file reader names each fault with its file and line.
#pragma once

#include <filesystem>

class ContentReport;

void checkSceneFiles(const std::filesystem::path& root, ContentReport& report);
