// A full-screen menu of games that GamesController::LoadSubmenu opens: a touch
// on one of its items (on the layer "Menu") opens the game of the same name,
// and the menu stays underneath while that game runs.
#pragma once

#include <string>

#include "runtime/messages/dispatcher.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/time/sequence.h"

class GamesController;
namespace rt {
class Object;
}

class GamesSubmenu : public rt::Component {
public:
    rt::Ref<rt::Object> buttonBack;  // authored: an object with a button
    bool resetCameraPostion = false;
    bool touchesEnabled = false;
    rt::Ref<GamesController> gamesController;

    rt::Object* touch2D();
    void manageTouchedItem(rt::Object& touched);
    void CloseButton();
    // The game opened from the menu has closed ("OnGameIsClosed").
    void OnGameClosed();

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    static void registerType();

private:
    rt::Sequence OpenGame(std::string gameName, float delay);

    rt::ListenerId gameClosedListener_;
};
