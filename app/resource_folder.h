// Where the app's resources are. Without --resources the app looks beside its
// own executable, never in the working folder, so that it starts the same from
// any folder: in the data folder of an installation (bin/orbilo ->
// share/orbilo), or in a "resources" folder beside it or above it (a build
// folder inside the source tree: build/orbilo -> resources).
#pragma once

#include <filesystem>
#include <vector>

#include "runtime/log/result.h"

// Whether `folder` holds the app's resources: its first scene, Scenes/main.
bool holdsResources(const std::filesystem::path& folder);

// The folders to look in, in order: share/orbilo beside the executable's bin
// folder (an installation, wherever its prefix), "resources" in
// `executableFolder` and in each folder above it, then `installedData` (where
// `cmake --install` puts them without --prefix).
std::vector<std::filesystem::path> resourceCandidates(const std::filesystem::path& executableFolder,
                                                      const std::filesystem::path& installedData);

// The first candidate that holds resources; else a problem naming every
// folder looked in.
rt::Result<std::filesystem::path> findResources(const std::vector<std::filesystem::path>& candidates);

// The folder of the running executable (argv[0] where the system cannot say).
std::filesystem::path executableFolder(const char* argv0);
