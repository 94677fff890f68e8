/*
 * Registers the settings that a game template may author; `instructions` is left out because it is
 * filled at run time.
 */
#include "games/framework/game_config.h"

#include "runtime/objects/type_builder.h"

void GameConfig::registerType()
{
    // Content must use these field names exactly as spelt here.
    rt::TypeBuilder<GameConfig>("GameConfig")
        .field("showPopUp", &GameConfig::showPopUp)
        .field("showHeaderText", &GameConfig::showHeaderText)
        .field("hasSubmenu", &GameConfig::hasSubmenu)
        .field("resetCameraPostion", &GameConfig::resetCameraPostion)
        .field("instructionsIdXML", &GameConfig::instructionsIdXML)
        .field("customClose", &GameConfig::customClose);
}
