// Every clip and state machine under Animations/ reads cleanly: well-formed,
// every property, curve, state, parameter and callback known, every clip a
// state names there. The animation reader names each fault with its line.
#pragma once

#include <filesystem>

class ContentReport;

void checkAnimationFiles(const std::filesystem::path& root, ContentReport& report);
