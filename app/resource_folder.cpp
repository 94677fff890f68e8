/*
 * Finds the folder with the app's content. The executable's folder leads to a list of candidates
 * in order of preference, and the first that holds the main scene wins; if none does, the error
 * names every place tried.
 */
#include "app/resource_folder.h"

#include <string>
#include <system_error>

#include "runtime/resources/scene_source.h"
#include "runtime/scenefiles/scene_file.h"

namespace fs = std::filesystem;

// One scene file stands for the whole folder. A path that cannot be read counts as not holding it.
bool holdsResources(const fs::path& folder)
{
    std::error_code ignored;
    const std::string firstScene = std::string(rt::kScenesFolder) + "main" + std::string(rt::scenefiles::kExtension);
    return fs::is_regular_file(folder / firstScene, ignored);
}

std::vector<fs::path> resourceCandidates(const fs::path& executableFolder, const fs::path& installedData)
{
    std::vector<fs::path> candidates;
    auto add = [&candidates](const fs::path& folder) {
        // Folds ".." by text alone, without touching the disk, so that one folder spelled two ways
        // is listed once.
        const fs::path clean = folder.lexically_normal();
        for (const fs::path& known : candidates)
            if (known == clean) return;
        candidates.push_back(clean);
    };
    add(executableFolder / ".." / "share" / "orbilo");
    // Climbs to the root: /opt/app/bin gives /opt/app/bin/resources, /opt/app/resources,
    // /opt/resources and /resources. A relative path ends once nothing is left of it.
    for (fs::path folder = executableFolder.lexically_normal();; folder = folder.parent_path()) {
        add(folder / "resources");
        if (folder == folder.parent_path() || !folder.has_relative_path()) break;
    }
    if (!installedData.empty()) add(installedData);
    return candidates;
}

rt::Result<fs::path> findResources(const std::vector<fs::path>& candidates)
{
    std::string looked;
    for (const fs::path& folder : candidates) {
        if (holdsResources(folder)) return folder;
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    return rt::Problem{.message = "no resources (a folder with " + std::string(rt::kScenesFolder) + "main" +
                                  std::string(rt::scenefiles::kExtension) + ") in " + looked};
}

fs::path executableFolder(const char* argv0)
{
    std::error_code error;
#if defined(__linux__)
    // The link names the running program itself, whatever argv[0] says and wherever it was started
    // from.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
#endif
    const fs::path given = fs::absolute(argv0 ? argv0 : "", error);
    // The working directory is the last resort, when no absolute path can be made.
    return error ? fs::current_path(error) : given.parent_path();
}
