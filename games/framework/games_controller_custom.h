// A row of buttons of the world scene that open games, one game per button,
// named after the button's object.
#pragma once

#include <string>
#include <vector>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class GamesController;
namespace rt {
class Button;
}

class GamesControllerCustom : public rt::Component {
public:
    rt::Ref<GamesController> gamesController;
    std::vector<rt::Ref<rt::Button>> gameButtons;  // authored

    void initGameButtons();
    void gameButtonClick(const std::string& buttonName);

    void onCreate() override;
    static void registerType();
};
