// A world scene with a games controller, built in code as the earth scene
// wires it, on the small game templates of tests/fixtures/games (the world
// "fixture"): a camera, the world and games controllers on one object, the
// games, game-over and submenu containers, header buttons, the modal-panel
// canvas, and one pin, "rock", to check that the world takes touches.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "core/messages.h"
#include "games/framework/game_config.h"
#include "games/framework/games_controller.h"
#include "games/framework/games_hud_manager.h"
#include "navigation/information_pin.h"
#include "navigation/world_scene_controller.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/register_types.h"
#include "runtime/services/random.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

// A game that closes itself on "CloseGameCustom", as the contract of
// GameConfig::customClose asks: it says goodbye, then asks the controller to
// close it at once (CloseGame with true), which gives the world back.
class SelfClosingGame : public rt::Component {
public:
    void CloseGameCustom()
    {
        rt::log::info("self-closing game says goodbye");
        if (GamesController* controller = GamesController::Instance()) controller->CloseGame(true);
    }
    static void registerType()
    {
        rt::TypeBuilder<SelfClosingGame>("SelfClosingGame")
            .method("CloseGameCustom", &SelfClosingGame::CloseGameCustom);
    }
};

class GamesWorld : public AppTest {
protected:
    static constexpr int kWorldLayer = 8;
    static constexpr int kGameLayer = 10;
    static constexpr int kMenuLayer = 11;
    static constexpr int kFramesPerSecond = 60;

    GamesWorld() : AppTest(ORBILO_TEST_FIXTURES "/games") {}

    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        SelfClosingGame::registerType();
        rt::layers::define(kWorldLayer, "World");
        rt::layers::define(kGameLayer, "Game");
        rt::layers::define(kMenuLayer, "Menu");
        rt::Random::shared().seed(3);
        ConfigureOrbilo();
        WorldsManager::AddNewWorld(WorldType::World, "fixture", "fixture", "", "", "", 33.25f, 0, true);
        WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("fixture"));
        OneClassToRuleThemAll::InitializeAll(true);
        for (const char* name :
             {Messages::GameOpened, Messages::OnCloseInstructions, Messages::OnGameIsClosed, Messages::OnGameOverClosed,
              Messages::CloseGameCustom, Messages::OnSubmenuIsClosed, Messages::OnItemTouchedOnWorldSceneController})
            runtime().messages().addListener(name, [this, name](const rt::Message&) { messages.emplace_back(name); });

        rt::Object& camera = runtime().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<rt::Camera>().orthographicSize = 5;

        world = &runtime().createObject("World");
        world->setActive(false);
        header = &world->createChild("Header");
        modalCanvas = &world->createChild("ModalPanelCanvas");
        modalCanvas->addComponent<rt::RectTransform>();
        modalCanvas->addComponent<rt::Canvas>().sortingOrder = 50;
        modalCanvas->setActive(false);
        gamesContainer = &world->createChild("Games");
        gameOverContainer = &world->createChild("GameOverContainer");
        submenus = &world->createChild("Submenus");
        view = &world->createChild("View");
        rock = &world->createChild("rock");
        rock->setLayer(kWorldLayer);
        rock->setTag("InformationPin");
        rock->setLocalPosition({-6, -3, 0});
        rock->addComponent<rt::BoxCollider2D>();
        rock->addComponent<InformationPin>();
        scene = &world->addComponent<WorldSceneController>();
        scene->modalPanelCanvas = modalCanvas;
        scene->headerButtons = header;
        scene->animatePinsOnStart = false;
        controller = &world->addComponent<GamesController>();
        controller->regularGamesContainer = gamesContainer;
        controller->GameOverContainer = gameOverContainer;
        controller->submenuContainer = submenus;
        controller->coveredView = view;
    }

    void go()
    {
        world->setActive(true);
        runtime().step();
    }
    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime().step();
    }
    void seconds(double s) { steps(int(std::lround(s * kFramesPerSecond))); }

    rt::Vec2 screenOf(rt::Vec3 world) const
    {
        const rt::Vec3 s = rt::Camera::main()->worldToScreen(world);
        return {s.x, s.y};
    }
    // One finger down on one frame, up on the next.
    void tap(rt::Vec2 at)
    {
        runtime().input().queue(rt::InputEvent::touchDown(0, at));
        runtime().step();
        runtime().input().queue(rt::InputEvent::touchUp(0, at));
        runtime().step();
    }
    // One finger from `from` to `to` (world points) in `frames` moves, then up.
    void drag(rt::Vec3 from, rt::Vec3 to, int frames = 6, int finger = 0)
    {
        runtime().input().queue(rt::InputEvent::touchDown(finger, screenOf(from)));
        runtime().step();
        for (int i = 1; i <= frames; ++i) {
            const float t = float(i) / float(frames);
            runtime().input().queue(rt::InputEvent::touchMove(finger, screenOf(from + (to - from) * t)));
            runtime().step();
        }
        runtime().input().queue(rt::InputEvent::touchUp(finger, screenOf(to)));
        runtime().step();
    }

    rt::Object* game() const { return controller->activeGame.get(); }
    GameConfig* config() const { return controller->currentGameConfig.get(); }
    GamesHUDManager* hud() const
    {
        rt::Object* o = controller->gamesHUD.get();
        return o ? o->getComponent<GamesHUDManager>() : nullptr;
    }
    bool sawMessage(const std::string& name) const
    {
        return std::find(messages.begin(), messages.end(), name) != messages.end();
    }

    rt::Object* world = nullptr;
    rt::Object* header = nullptr;
    rt::Object* modalCanvas = nullptr;
    rt::Object* gamesContainer = nullptr;
    rt::Object* gameOverContainer = nullptr;
    rt::Object* submenus = nullptr;
    rt::Object* view = nullptr;  // what a shown game covers
    rt::Object* rock = nullptr;  // a pin
    WorldSceneController* scene = nullptr;
    GamesController* controller = nullptr;
    std::vector<std::string> messages;
};
