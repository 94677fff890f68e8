/*
 * Checks which touches on the home map reach an item, and how the home controller starts, refuses
 * a world without a scene and copes without its panel host. The `HomeMap` fixture builds a camera,
 * a panel host, a map with one rock and an interface element over the rock, and a listener
 * collects the names that the controller announces. Tests queue input events, step the runtime so
 * that a frame takes them in, and compare the collected names or the static state of `AppManager`.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/register_app_types.h"
#include "core/messages.h"
#include "navigation/home_view_controller.h"
#include "panels/modal_panel_home.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/pointer_hits.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"

namespace {

// `SetUp` gives this number the name "Home". The rock and the world button carry it, and a
// collider on another number must not answer.
constexpr int kHomeLayer = 9;

// The home map with one untagged item, whose touches the controller announces,
// and an interface element lying over it.
class HomeMap : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::layers::define(kHomeLayer, "Home");
        // A message without an object reference, or with an empty one, is recorded as "?". A wrong
        // payload thus shows up as a name that differs instead of a null access.
        runtime().messages().addListener(Messages::OnItemTouchedOnHomeSceneController, [this](const rt::Message& m) {
            const auto* touched = m.dataAs<rt::Ref<rt::Object>>();
            announced.push_back(touched && touched->get() ? (*touched)->name() : "?");
        });

        rt::Object& camera = runtime().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<rt::Camera>().orthographicSize = 5;
        // Made before the map, so that the controller finds one active host;
        // `HomeWithoutItsCanvas` shows what is logged when there is none.
        panels = &runtime().createObject("Panels").addComponent<ModalPanelHome>();
        rt::Object& map = runtime().createObject("Map");
        // Objects with this tag are world buttons. The rock has no tag, so a touch on it is
        // announced by name instead of opening a world.
        map.addComponent<HomeViewController>().tagWorlds = "WorldButton";
        rock = &map.createChild("rock");
        rock->setLayer(kHomeLayer);
        rock->setLocalPosition({2, 1, 0});
        rock->addComponent<rt::BoxCollider2D>();

        rt::Object& hud = runtime().createObject("Hud");
        hud.addComponent<rt::RectTransform>();
        hud.addComponent<rt::Canvas>();
        cover = &hud.createChild("Cover");
        cover->addComponent<rt::RectTransform>().setSize({200, 200});
        cover->addComponent<rt::UiImage>();
        // The first step brings the camera and the map to life, and only then is the rock's screen
        // point worked out. The cover is moved onto that point afterwards, and the second step
        // lets the move take effect before a test touches it.
        runtime().step();
        const rt::Vec3 s = rt::Camera::main()->worldToScreen(rock->position());
        rockOnScreen = {s.x, s.y};
        cover->setPosition({s.x, s.y, 0});
        runtime().step();
    }

    // Down and up go into separate frames, so the controller gets one frame with a new touch and a
    // later one with its end. Both in one frame would be a different case.
    void tapRock()
    {
        runtime().input().queue(rt::InputEvent::touchDown(0, rockOnScreen));
        runtime().step();
        runtime().input().queue(rt::InputEvent::touchUp(0, rockOnScreen));
        runtime().step();
    }

    ModalPanelHome* panels = nullptr;
    rt::Object* rock = nullptr;
    rt::Object* cover = nullptr;
    // Worked out once in `SetUp`; it holds as long as neither the camera nor the rock moves.
    rt::Vec2 rockOnScreen;
    // Names in the order they were announced. They add up over a test until the test clears them.
    std::vector<std::string> announced;
};

TEST_F(HomeMap, InterfaceOverTheMapLetsTouchesThroughButAnOpenPanelDoesNot)
{
    // Makes sure of the situation first: unless the interface is hit at this point, the tap below
    // would prove nothing about touches passing through it.
    ASSERT_NE(rt::ui::raycast(rockOnScreen), nullptr) << "the cover lies over the rock";
    tapRock();
    EXPECT_EQ(announced, std::vector<std::string>{"rock"});

    // The list is not cleared, so still holding exactly one "rock" after the second tap means that
    // this tap added nothing.
    panels->SetPanelOn();
    tapRock();
    EXPECT_EQ(announced, std::vector<std::string>{"rock"}) << "an open panel keeps the touch from the map";
}

// Only a new touch of one finger, or a click, on a collider of the home's own
// layer reaches the map.
TEST_F(HomeMap, OnlyOneNewTouchOnTheHomeLayerCounts)
{
    constexpr int kOtherLayer = 3;
    rt::Object& sky = runtime().createObject("sky");
    sky.setLayer(kOtherLayer);
    sky.setLocalPosition({-2, -1, 0});
    sky.addComponent<rt::BoxCollider2D>();
    // In front of the rock, on another layer.
    rt::Object& cloud = runtime().createObject("cloud");
    cloud.setLayer(kOtherLayer);
    // Nearer to the camera than the rock: the camera stands at z -10, so the cloud is 9 units away
    // and the rock 10. A pick that ignored layers would meet the cloud first. It stays for the
    // whole test, so each expected "rock" also shows that it was passed over.
    cloud.setLocalPosition({2, 1, -1});
    cloud.addComponent<rt::BoxCollider2D>();
    // The new colliders take part in a frame before the first case touches them.
    runtime().step();
    const rt::Vec3 s = rt::Camera::main()->worldToScreen(sky.position());
    const rt::Vec2 skyOnScreen{s.x, s.y};
    // Far enough to the right to miss the rock; it serves as the second finger's place and as the
    // start of the slide.
    const rt::Vec2 aside{rockOnScreen.x + 300, rockOnScreen.y};

    // Queues without stepping, so that a case can put several events into the same frame.
    auto queue = [this](rt::InputEvent event) { runtime().input().queue(event); };
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> announced;
    };
    // The cases share one map and run in this order, so each has to lift its fingers again. A
    // finger left down would turn the next case's single touch into two.
    const std::vector<Case> cases = {
        {"one finger", [&] { tapRock(); }, {"rock"}},
        {"a click",
         [&] {
             queue(rt::InputEvent::mouseDown(rockOnScreen));
             runtime().step();
             queue(rt::InputEvent::mouseUp(rockOnScreen));
             runtime().step();
         },
         {"rock"}},
        {"two fingers at once",
         [&] {
             // Both touches are queued before the step, so the controller meets them in the same
             // frame and must take neither.
             queue(rt::InputEvent::touchDown(0, rockOnScreen));
             queue(rt::InputEvent::touchDown(1, aside));
             runtime().step();
             queue(rt::InputEvent::touchUp(0, rockOnScreen));
             queue(rt::InputEvent::touchUp(1, aside));
             runtime().step();
         },
         {}},
        {"a finger held on the rock",
         [&] {
             queue(rt::InputEvent::touchDown(0, rockOnScreen));
             // Held for 30 frames and announced once, so it is the beginning of a touch that
             // counts and not its presence in a frame.
             for (int i = 0; i < 30; ++i) runtime().step();
             queue(rt::InputEvent::touchUp(0, rockOnScreen));
             runtime().step();
         },
         {"rock"}},
        {"a finger that slides onto the rock",
         [&] {
             // The touch begins off the rock and moves onto it. Arriving by a move is not a new
             // touch, and the extra step gives the controller a second frame with the finger on
             // the rock.
             queue(rt::InputEvent::touchDown(0, aside));
             runtime().step();
             queue(rt::InputEvent::touchMove(0, rockOnScreen));
             runtime().step();
             runtime().step();
             queue(rt::InputEvent::touchUp(0, rockOnScreen));
             runtime().step();
         },
         {}},
        {"a collider on another layer",
         [&] {
             queue(rt::InputEvent::touchDown(0, skyOnScreen));
             runtime().step();
             queue(rt::InputEvent::touchUp(0, skyOnScreen));
             runtime().step();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        announced.clear();
        c.act();
        EXPECT_EQ(announced, c.announced);
    }
}

// Whatever the world before left behind, the home starts free.
TEST_F(HomeMap, StartsWithNothingOpen)
{
    // Both values are static and so outlive the scene that set them. They are put into the blocked
    // state after the fixture's own controller has started, which leaves the second controller to
    // free them.
    AppManager::globalState = GlobalState::PopUpOpen;
    AppManager::touchEnabled = false;
    runtime().createObject("Map again").addComponent<HomeViewController>();
    runtime().step();
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
}

// A world that is registered but whose scene is not among the resources answers its
// button with a refusal: the child stays on the home map, free to touch another world.
TEST_F(HomeMap, AWorldWithoutItsSceneIsRefused)
{
    WorldsManager::AddNewWorld(WorldType::World, "atlantis", "atlantis", "Audio/bg_volca", "", "", 30, 0, true);
    ASSERT_FALSE(runtime().sceneExists("atlantis"));
    // The config with the world's name sits on the button, while layer, tag and collider sit on
    // its child. The object touched is therefore not the one that knows the world.
    rt::Object& button = runtime().findObject("Map")->createChild("Button_atlantis");
    button.setLocalPosition({-2, 1, 0});
    // Has to match the name registered above; it links the button to the world.
    button.addComponent<InAppButtonConfig>().worldName = "atlantis";
    rt::Object& touch = button.createChild("Touch");
    touch.setLayer(kHomeLayer);
    touch.setTag("WorldButton");
    touch.addComponent<rt::BoxCollider2D>();
    runtime().step();
    const rt::Vec3 s = rt::Camera::main()->worldToScreen(touch.position());

    runtime().input().queue(rt::InputEvent::touchDown(0, {s.x, s.y}));
    runtime().step();
    runtime().input().queue(rt::InputEvent::touchUp(0, {s.x, s.y}));
    runtime().step();
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning,
                             "World \"atlantis\" cannot be opened yet; the child stays on the home map"));
    // A refusal must come before the world is set as the next one, and must leave touches enabled,
    // or the child would be stuck on the map.
    EXPECT_EQ(WorldsManager::GetNextWorld(), nullptr) << "no flight into the world";
    EXPECT_TRUE(AppManager::touchEnabled) << "the child can touch another world";
}

// Starts from the plain `AppTest`, without the panel host that `HomeMap` sets up, so the
// controller depends on its own canvas prefab.
class HomeWithoutItsCanvas : public AppTest {};

// The panel host comes with the home canvas; without it every frame looks for the host again.
TEST_F(HomeWithoutItsCanvas, SaysOnceThatThePanelHostIsMissing)
{
    rt::registerRuntimeTypes();
    registerAppTypes();
    rt::Object& camera = runtime().createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<rt::Camera>();
    // The path leads to no prefab, so no canvas and with it no host appears.
    runtime().createObject("Map").addComponent<HomeViewController>().canvasPrefab = "Prefabs/Canvas/Nowhere";
    // The controller looks for the host in each of these frames. A message per attempt would be
    // counted 1200 times; exactly one of each is allowed.
    for (int frame = 0; frame < 1200; ++frame) runtime().step();
    EXPECT_EQ(log.count("Prefabs/Canvas/Nowhere"), 1);
    EXPECT_EQ(log.count("One active ModalPanelHome must exist"), 1);
}

}  // namespace
