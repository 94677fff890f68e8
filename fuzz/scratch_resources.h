// A private copy of the app's resources for one process, made on first use
// and removed at exit, so that a fuzz target can put its input where the app
// looks for content and run the app's own loaders on it. Each input lays its
// files over the copy; when the overlay ends, the copy is as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_files.h"

class ScratchResources {
public:
    static ScratchResources& shared();
    ~ScratchResources();
    ScratchResources(const ScratchResources&) = delete;
    ScratchResources& operator=(const ScratchResources&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The stored settings' folder, emptied when an overlay starts.
    std::filesystem::path dataFolder() const { return base_ / "data"; }

    class Overlay {
    public:
        Overlay(const Overlay&) = delete;
        Overlay& operator=(const Overlay&) = delete;
        ~Overlay();

    private:
        friend class ScratchResources;
        Overlay(ScratchResources& scratch, const std::vector<FuzzFile>& files);
        ScratchResources& scratch_;
        std::vector<std::string> written_;
        std::vector<std::filesystem::path> madeFolders_;
    };

    // Writes each file (later ones win) until the overlay ends.
    Overlay lay(const std::vector<FuzzFile>& files) { return Overlay(*this, files); }

private:
    ScratchResources();
    void restore(const std::string& path) const;

    std::filesystem::path base_;
    std::filesystem::path root_;
};
