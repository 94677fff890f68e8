// How the games controller starts and closes one game: a component on the
// root of every game template. Everything is authored in the template except
// `instructions`, which StartGame fills.
#pragma once

#include <string>

#include "runtime/objects/component.h"

class GameConfig : public rt::Component {
public:
    bool showPopUp = false;           // the instructions pop-up first; the game 2 s later
    bool showHeaderText = false;      // the instructions as the HUD title
    bool hasSubmenu = false;          // launched from a submenu that stays open under it
    bool resetCameraPostion = false;  // true: keep the template's place; false: the screen's centre
    std::string instructionsIdXML;    // id in group "Instructions" and the voice-over's name; empty: the game's name
    // The game closes itself on "CloseGameCustom" (it must: the controller only
    // hides the HUD and forwards the request).
    bool customClose = false;
    std::string instructions;  // the resolved text

    static void registerType();
};
