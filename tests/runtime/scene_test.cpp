/*
 * Checks when scenes appear, run and disappear as the runtime is stepped frame by frame. Scenes
 * are registered as functions that fill an empty scene, so no files are needed. Queued loads and
 * unloads finish in a later step, a load at once finishes inside the call, and a background load
 * can be held back by its handle. The tests therefore look at the runtime both before and after a
 * step, and the fixture records unload notices in the order they come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/runtime.h"

namespace {

struct Marker : rt::Component {};

// The frames on which it started and first updated.
struct FrameRecorder : rt::Component {
    // Zero stands for "not yet", which works because the first step runs as frame 1. The test in
    // onUpdate keeps later frames from overwriting the first one.
    std::uint64_t startedOn = 0, firstUpdatedOn = 0;
    void onStart() override { startedOn = rt::runtime().clock().frame; }
    void onUpdate() override
    {
        if (!firstUpdatedOn) firstUpdatedOn = rt::runtime().clock().frame;
    }
};

// Makes the load happen in the middle of a step, while components are being started, and keeps the
// result for the test to inspect.
struct LoadsAtOnceWhenStarting : rt::Component {
    rt::Scene* loaded = nullptr;
    void onStart() override { loaded = rt::runtime().loadSceneAtOnce("recorded"); }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is captured by value because the function is called long after this loop has
        // ended; the pointer stays valid since it refers to a string literal. The root of "home"
        // is called "homeRoot".
        for (const char* name : {"home", "earth"})
            runtime.registerScene(name, [name](rt::Scene& s) {
                s.createObject(std::string(name) + "Root").addComponent<Marker>();
                return true;
            });
        runtime.onSceneUnloaded([this](rt::Scene& s) { unloaded.push_back(s.name()); });
    }
    std::vector<std::string> loadedNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < runtime.loadedSceneCount(); ++i) names.push_back(runtime.loadedScene(i)->name());
        return names;
    }
    rt::Runtime runtime;
    std::vector<std::string> unloaded;
};

TEST_F(Scenes, AdditiveLoadIsPresentFromTheNextFrame)
{
    runtime.loadScene("home");
    EXPECT_EQ(runtime.sceneByName("home"), nullptr);
    runtime.step();
    ASSERT_NE(runtime.sceneByName("home"), nullptr);
    // "main" is the scene the runtime starts with, so it comes first in the list and a loaded
    // scene is added after it.
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"main", "home"}));
    EXPECT_NE(runtime.findObject("homeRoot"), nullptr);
}

TEST_F(Scenes, LoadAtOnceFromAStartRunsTheSceneOnThatFrame)
{
    runtime.registerScene("recorded", [](rt::Scene& s) {
        s.createObject("recorder").addComponent<FrameRecorder>();
        return true;
    });
    auto& loader = runtime.createObject("loader").addComponent<LoadsAtOnceWhenStarting>();
    runtime.step();
    ASSERT_NE(loader.loaded, nullptr);
    EXPECT_EQ(runtime.sceneByName("recorded"), loader.loaded);
    const FrameRecorder* recorder = runtime.findFirstActive<FrameRecorder>();
    ASSERT_NE(recorder, nullptr);
    // The loader started on frame 1 as well, so the new scene's objects had both their start and
    // their first update within the step that loaded them.
    EXPECT_EQ(recorder->startedOn, 1u);
    EXPECT_EQ(recorder->firstUpdatedOn, 1u);

    rt::LogCapture log;
    EXPECT_EQ(runtime.loadSceneAtOnce("nowhere"), nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "nowhere"));
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"main", "recorded"}));
}

TEST_F(Scenes, HeldBackgroundLoadStopsAtExactlyPointNine)
{
    auto load = runtime.loadSceneInBackground("earth");
    // Set before the first step, so that the load has no chance to activate.
    load->allowActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        runtime.step();
        progress.push_back(load->progress());
        EXPECT_FALSE(load->isDone());
    }
    // Compared exactly: waiting code may test for this very value, and six steps are enough to
    // reach it.
    EXPECT_EQ(progress.back(), 0.9f);
    EXPECT_EQ(runtime.sceneByName("earth"), nullptr) << "a held scene is not loaded";
    EXPECT_EQ(runtime.findFirstActive<Marker>(), nullptr) << "and its objects do not run";
    for (float p : progress) EXPECT_TRUE(p >= 0.0f && p <= 0.9f);

    load->allowActivation = true;
    runtime.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    ASSERT_NE(load->scene(), nullptr);
    runtime.setActiveScene(*load->scene());
    EXPECT_EQ(&runtime.activeScene(), load->scene());
    // New objects go into the active scene, so creating one proves that the switch took effect.
    EXPECT_EQ(runtime.createObject("new").scene(), load->scene());
}

TEST_F(Scenes, UnloadingCountsAsNotLoadedAndNotifiesAfterwards)
{
    runtime.loadScene("home");
    runtime.step();
    // Follows the object without keeping it alive: it is still true right after the unload request
    // and turns false once the step has destroyed the object.
    rt::Ref<rt::Object> root(runtime.findObject("homeRoot"));
    runtime.unloadScene("home");
    EXPECT_EQ(runtime.sceneByName("home"), nullptr);
    EXPECT_EQ(runtime.loadedSceneCount(), 1);
    EXPECT_TRUE(unloaded.empty());
    EXPECT_TRUE(root);
    runtime.step();
    EXPECT_EQ(unloaded, (std::vector<std::string>{"home"}));
    EXPECT_FALSE(root);
}

TEST_F(Scenes, ReloadWhileTheOldCopyIsUnloading)
{
    runtime.loadScene("home");
    runtime.step();
    // Both requests are made in the same frame under one name. A single step must remove the old
    // copy and bring in the new one, giving one notice and one "home" in the list.
    runtime.unloadScene("home");
    runtime.loadScene("home");
    runtime.step();
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"main", "home"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"home"}));
}

TEST_F(Scenes, MissingSceneAndFirstSceneUnloadAreRefused)
{
    rt::LogCapture log;
    runtime.loadScene("nowhere");
    auto load = runtime.loadSceneInBackground("nowhere");
    runtime.unloadScene(runtime.firstScene());
    for (int i = 0; i < 3; ++i) runtime.step();
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Scene \"nowhere\" does not exist"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "first scene stays loaded"));
    // A refused background load still finishes, with a null scene, so code that waits for it does
    // not wait forever.
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->scene(), nullptr);
    EXPECT_EQ(runtime.loadedSceneCount(), 1);
}

TEST_F(Scenes, HousekeepingRequestsAreCounted)
{
    runtime.releaseUnusedResources();
    runtime.collectMemory();
    runtime.collectMemory();
    EXPECT_EQ(runtime.releaseRequests(), 1);
    EXPECT_EQ(runtime.collectRequests(), 2);
}

}  // namespace
