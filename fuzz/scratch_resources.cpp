#include "fuzz/scratch_resources.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

const std::filesystem::path kRealResources = ORBILO_RESOURCES;

// In memory where the system has such a folder: the settings store syncs every
// write to the disk, which would make the disk the pace of fuzzing.
std::filesystem::path scratchParent()
{
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchResources& ScratchResources::shared()
{
    static ScratchResources scratch;
    return scratch;
}

ScratchResources::ScratchResources()
{
    std::string pattern = (scratchParent() / "orbilo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
    base_ = pattern;
    root_ = base_ / "resources";
    std::filesystem::copy(kRealResources, root_, std::filesystem::copy_options::recursive);
}

ScratchResources::~ScratchResources()
{
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
}

void ScratchResources::restore(const std::string& path) const
{
    std::error_code ignored;
    const std::filesystem::path real = kRealResources / path;
    if (std::filesystem::is_regular_file(real, ignored))
        std::filesystem::copy_file(real, root_ / path, std::filesystem::copy_options::overwrite_existing, ignored);
    else
        std::filesystem::remove(root_ / path, ignored);
}

ScratchResources::Overlay::Overlay(ScratchResources& scratch, const std::vector<FuzzFile>& files) : scratch_(scratch)
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch.dataFolder(), ignored);
    for (const FuzzFile& file : files) {
        const std::filesystem::path target = scratch.root_ / file.path;
        // A path that names a folder of the resources, or runs through a file, cannot be written.
        if (std::filesystem::is_directory(target, ignored)) continue;
        // Folders made for it go again with the file, so no later input finds them.
        for (std::filesystem::path folder = target.parent_path(); !std::filesystem::exists(folder, ignored);
             folder = folder.parent_path())
            madeFolders_.push_back(folder);
        std::filesystem::create_directories(target.parent_path(), ignored);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) continue;
        out.write(file.content.data(), std::streamsize(file.content.size()));
        written_.push_back(file.path);
    }
}

ScratchResources::Overlay::~Overlay()
{
    for (const std::string& path : written_) scratch_.restore(path);
    std::error_code ignored;
    // Deepest first, so that each is empty when its turn comes.
    std::ranges::sort(madeFolders_, std::ranges::greater{},
                      [](const std::filesystem::path& folder) { return folder.native().size(); });
    for (const std::filesystem::path& folder : madeFolders_) std::filesystem::remove(folder, ignored);
}
