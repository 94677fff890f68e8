/*
 * Checks how the app finds its resources folder from the place of its executable. One function
 * lists candidate folders in order and another picks the first that holds Scenes/main.xml, or
 * fails with a message naming the places tried. The layouts are built as real files under a
 * temporary root, while the order of candidates is checked on plain paths.
 */
#include "app/resource_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layout {
    // Becomes part of the test's name, so it must be unique and free of spaces and dashes.
    const char* what;
    std::vector<const char*> firstScenes;   // files Scenes/main.xml is written to, under the root
    std::vector<const char*> emptyFolders;  // folders made without a first scene
    const char* executableFolder;
    const char* installedData;  // "" for none
    const char* expected;       // the folder found, "" for none
};

class ResourceSearch : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        root =
            fs::temp_directory_path() / "orbilo-tests" / ("ResourceSearch-" + std::to_string(std::random_device{}()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_P(ResourceSearch, FindsTheFirstFolderThatHoldsTheFirstScene)
{
    const Layout c = GetParam();
    for (const char* folder : c.firstScenes) {
        fs::create_directories(root / folder / "Scenes");
        std::ofstream(root / folder / "Scenes" / "main.xml") << "<scene/>";
    }
    for (const char* folder : c.emptyFolders) fs::create_directories(root / folder);
    fs::create_directories(root / c.executableFolder);
    // An empty string becomes an empty path, not the root itself, which joining the two would
    // give.
    const fs::path installed = *c.installedData ? root / c.installedData : fs::path();

    const std::vector<fs::path> candidates = resourceCandidates(root / c.executableFolder, installed);
    const rt::Result<fs::path> found = findResources(candidates);
    if (*c.expected) {
        ASSERT_TRUE(found) << found.problem().message;
        // Paths are compared as text, so the folder found must already be in normal form, with no
        // ".." left in it.
        EXPECT_EQ(*found, (root / c.expected).lexically_normal());
    } else {
        ASSERT_FALSE(found);
        for (const fs::path& candidate : candidates)
            EXPECT_NE(found.problem().message.find(candidate.string()), std::string::npos)
                << "the message names " << candidate << ": " << found.problem().message;
    }
}

// For src/out/release/bin the search tries resources in bin, release and out before it reaches
// src/resources. Where two folders hold the scene, the expected one shows which comes first:
// app/resources beats the one above it, and prefix/share/orbilo beats resources in a parent
// folder.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ResourceSearch,
    ::testing::Values(
        Layout{"BuildFolderInTheSourceTree", {"src/resources"}, {}, "src/build", "", "src/resources"},
        Layout{"DeeperBuildFolder", {"src/resources"}, {}, "src/out/release/bin", "", "src/resources"},
        Layout{"BesideTheExecutable", {"app/resources", "resources"}, {}, "app", "", "app/resources"},
        Layout{"InstalledUnderAnyPrefix",
               {"prefix/share/orbilo", "resources"},
               {},
               "prefix/bin",
               "",
               "prefix/share/orbilo"},
        Layout{
            "InstalledDataFolderLast", {"usr/share/orbilo"}, {}, "opt/tools", "usr/share/orbilo", "usr/share/orbilo"},
        Layout{"AResourcesFolderWithoutTheFirstSceneIsPassedBy",
               {"src/resources"},
               {"src/build/resources/Scenes"},
               "src/build",
               "",
               "src/resources"},
        Layout{"NoneFound", {}, {"src/resources/Images"}, "src/build", "usr/share/orbilo", ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ResourceSearch, LooksInEveryFolderAboveTheExecutableOnce)
{
    const fs::path executable = fs::path("/a/b");
    // The installed folder given here equals the share/orbilo beside the executable's folder, so
    // it turns up from two sources and must be listed once, in the earlier place.
    const std::vector<fs::path> candidates = resourceCandidates(executable, "/a/share/orbilo");
    const std::vector<fs::path> expected{"/a/share/orbilo", "/a/b/resources", "/a/resources", "/resources"};
    EXPECT_EQ(candidates, expected) << "the installed data folder, already first, is not looked in twice";
}

TEST(ResourceSearch, TheExecutableFolderIsTheRunningProgramsOwn)
{
    // The argument names a program that does not exist, so a right answer can only come from the
    // running process. The check relies on the test binary being called app_tests.
    const fs::path folder = executableFolder("no/such/program");
    EXPECT_TRUE(fs::exists(folder / "app_tests")) << folder;
}

}  // namespace
