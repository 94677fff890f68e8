#include "games/register_games.h"

#include "core/app_services.h"
#include "games/framework/draggable_game.h"
#include "games/framework/draggable_game_item.h"
#include "games/framework/game_config.h"
#include "games/framework/game_over.h"
#include "games/framework/games.h"
#include "games/framework/games_controller.h"
#include "games/framework/games_controller_custom.h"
#include "games/framework/games_hud_manager.h"
#include "games/framework/games_submenu.h"
#include "games/framework/puzzle_menu_item_data.h"
#include "games/puzzles/corvane_puzzle_anim.h"
#include "games/puzzles/puzzle_anim.h"
#include "games/puzzles/puzzle_background_hint.h"
#include "games/puzzles/puzzle_basic.h"
#include "games/puzzles/puzzle_item.h"
#include "games/puzzles/puzzle_text.h"
#include "games/reveal/eraser_game.h"
#include "games/reveal/mask_camera.h"

void registerGames()
{
    GameConfig::registerType();
    GamesController::registerType();
    GamesHUDManager::registerType();
    GamesControllerCustom::registerType();
    GamesSubmenu::registerType();
    GameOver::registerType();
    Games::registerType();
    DraggableGame::registerType();
    DraggableGameItem::registerType();
    PuzzleMenuItemData::registerType();
    PuzzleItem::registerType();
    PuzzleBackgroundHint::registerType();
    PuzzleBasic::registerType();
    PuzzleText::registerType();
    PuzzleAnim::registerType();
    Corvane::PuzzleAnim::registerType();
    eraserGame::registerType();
    MaskCamera::registerType();
    addAppReset(&GamesController::ResetToDefaults);
}
