#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "bootstrap/register_app_types.h"
#include "core/messages.h"
#include "navigation/camera_zoom.h"
#include "navigation/game_scene_manager.h"
#include "runtime/camera/camera.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/register_types.h"
#include "runtime/ui/ui_image.h"

namespace {

// The first thing a home or world scene does: say that it has loaded.
struct LoadedAnnouncer : rt::Component {
    std::string message;
    void onStart() override { rt::runtime().messages().send({.name = message}); }
};

// The first scene as the app has it (the scene manager with its loading
// screen, the main camera with its zoom) and stand-ins for the home and the
// earth scenes that only announce themselves.
class SceneFlow : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        ConfigureOrbilo();
        for (const char* name : {"home", "earth"})
            runtime().registerScene(name, [this, name](rt::Scene& scene) {
                ++built[name];
                scene.createObject(std::string(name) + "Root").addComponent<LoadedAnnouncer>().message =
                    std::string(name) == "home" ? Messages::OnHomeLoaded : Messages::OnWorldLoaded;
                return true;
            });
        runtime().onSceneUnloaded([this](rt::Scene& scene) { unloaded.push_back(scene.name()); });

        rt::Object& camera = runtime().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<rt::Camera>().orthographicSize = 7.68f;
        zoom = &camera.addComponent<CameraZoom>();

        rt::Object& managerObject = runtime().createObject("SceneManager");
        loading = &managerObject.createChild("Loading");
        background = &managerObject.createChild("Background");
        background->addComponent<rt::UiImage>();
        manager = &managerObject.addComponent<GameSceneManager>();
        manager->loadingContainer = loading;
        manager->backgroundUI = background;
        manager->animationContainer = &managerObject.createChild("Animation");
    }

    std::vector<std::string> loadedWorldScenes()
    {
        std::vector<std::string> names;
        for (int i = 1; i < runtime().loadedSceneCount(); ++i) names.push_back(runtime().loadedScene(i)->name());
        return names;
    }

    // As the home does when a world button is touched and the zoom in ends.
    void flyInto(const char* worldName)
    {
        WorldsManager::SetNextWorld(WorldsManager::GetWorldByName(worldName));
        AppManager::transitionIsDone = false;
        runtime().messages().send({.name = Messages::TransitionIsDone});
    }

    CameraZoom* zoom = nullptr;
    GameSceneManager* manager = nullptr;
    rt::Object* loading = nullptr;
    rt::Object* background = nullptr;
    std::map<std::string, int> built;
    std::vector<std::string> unloaded;
};

TEST_F(SceneFlow, ALanguageChangeLoadsTheHomeAgain)
{
    runtime().step();
    EXPECT_EQ(loadedWorldScenes(), std::vector<std::string>{"home"});
    EXPECT_EQ(built["home"], 1);
    EXPECT_TRUE(unloaded.empty()) << "only the first scene was there before";

    runtime().messages().send({.name = Messages::LanguageHasBeenChanged});
    EXPECT_TRUE(log.contains("Language Changed by user! Reloading Scene!"));
    runtime().run(0.1);
    EXPECT_EQ(unloaded, std::vector<std::string>{"home"});
    EXPECT_EQ(built["home"], 2) << "read again, in the new language";
    EXPECT_EQ(loadedWorldScenes(), std::vector<std::string>{"home"});
}

// On a device of at most 900 MB the home is gone before the world starts to
// load; elsewhere both run together. Either way the world comes in behind the
// loading screen and the camera comes out of the touched point.
TEST_F(SceneFlow, OpeningAWorldOnEveryKindOfDevice)
{
    struct Case {
        int memory;
        bool lowMemory;
    };
    for (Case c : {Case{2048, false}, Case{901, false}, Case{900, true}, Case{512, true}}) {
        SCOPED_TRACE(c.memory);
        rt::DeviceInfo device;
        device.systemMemoryMegabytes = c.memory;
        rt::setDevice(device);
        WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("Home"));
        runtime().unloadScene("earth");
        runtime().loadScene("home");
        runtime().run(0.1);
        ASSERT_EQ(loadedWorldScenes(), std::vector<std::string>{"home"});
        log.clear();
        unloaded.clear();

        AppManager::homeZoomPosition = rt::Vec3{3, 2, 0};
        flyInto("earth");
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_FALSE(background->activeSelf());
        EXPECT_EQ(WorldsManager::GetCurrentWorld()->name, "earth");
        EXPECT_EQ(log.contains(rt::LogLevel::Warning, "Loading scene on LowMemory Device"), c.lowMemory);
        // The load starts at once only where both scenes may be held together.
        EXPECT_EQ(log.contains("Loading Scene: earth transitionIsDone"), !c.lowMemory);

        runtime().run(1.0);
        EXPECT_EQ(unloaded, std::vector<std::string>{"home"});
        EXPECT_EQ(loadedWorldScenes(), std::vector<std::string>{"earth"});
        EXPECT_EQ(runtime().activeScene().name(), "earth");
        EXPECT_FALSE(loading->activeSelf());
        EXPECT_TRUE(background->activeSelf());
        EXPECT_EQ(zoom->targetPos, (rt::Vec3{3, 2, 0}));
        EXPECT_TRUE(zoom->zooming) << "the world opens by zooming out of the touched point";
    }
}

// The loading screen goes whatever point the camera is to come out of: a
// world button at the origin is a point like any other, and with no point at
// all the scene fades in from the rest view.
TEST_F(SceneFlow, TheLoadingScreenGoesWhateverTheZoomPoint)
{
    struct Case {
        const char* name;
        std::optional<rt::Vec3> point;
        bool zoomsOut;
    };
    runtime().step();
    for (const Case& c : {Case{"origin", rt::Vec3{0, 0, 0}, true}, Case{"a button", rt::Vec3{-4, 1, 0}, true},
                          Case{"none", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        AppManager::homeZoomPosition = c.point;
        flyInto(WorldsManager::GetCurrentWorld()->name == "earth" ? "Home" : "earth");
        runtime().run(1.0);
        EXPECT_FALSE(loading->activeSelf());
        EXPECT_EQ(zoom->zooming, c.zoomsOut);
        EXPECT_EQ(zoom->fading, !c.zoomsOut);
        if (c.point) {
            EXPECT_EQ(zoom->targetPos, *c.point);
        }
        runtime().run(2.1);
        EXPECT_FALSE(zoom->zooming || zoom->fading) << "and the camera comes to rest";
        EXPECT_EQ(rt::Camera::main()->object().position(), (rt::Vec3{0, 0, -10}));
    }
}

}  // namespace
