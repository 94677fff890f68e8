/*
 * Registers the component types of the games module in one place and hands the app the reset for
 * GamesController. registerGames only calls the static registerType of each class, so what a type
 * exposes is decided in its own source. A new component type needs its header included above and
 * its call added to the list.
 */
#include "games/register_games.h"

#include "core/app_services.h"
#include "games/connect/connect.h"
#include "games/connect/connect_item.h"
#include "games/connect/draw_line.h"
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
#include "games/orbit/canvas_follower.h"
#include "games/orbit/draggable_earth_orbit.h"
#include "games/orbit/draw_orbit_game.h"
#include "games/orbit/orbit_arround.h"
#include "games/puzzles/corvane_puzzle_anim.h"
#include "games/puzzles/puzzle_anim.h"
#include "games/puzzles/puzzle_background_hint.h"
#include "games/puzzles/puzzle_basic.h"
#include "games/puzzles/puzzle_item.h"
#include "games/puzzles/puzzle_text.h"
#include "games/reveal/eraser_game.h"
#include "games/reveal/mask_camera.h"
#include "games/seismograph/needle_pulse.h"
#include "games/seismograph/sismograph_game.h"
#include "games/sorting/drag_containers_container.h"
#include "games/sorting/drag_containers_element.h"
#include "games/sorting/drag_to_containers.h"
#include "games/sorting/fill_gaps_container.h"
#include "games/sorting/fill_gaps_element.h"
#include "games/sorting/fill_the_gaps.h"
#include "games/sorting/sorting_element.h"
#include "games/sorting/sorting_game.h"
#include "games/sorting/sorting_target.h"

void registerGames()
{
    // Base types stand before the types built on them: Games before eraserGame, DraggableGame
    // before PuzzleBasic, and PuzzleBasic before PuzzleText. Keep to this when adding a type.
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
    // Needed even where no template names it, since PuzzleBasic adds a PuzzleItem to pieces that
    // have none.
    PuzzleItem::registerType();
    PuzzleBackgroundHint::registerType();
    PuzzleBasic::registerType();
    PuzzleText::registerType();
    PuzzleAnim::registerType();
    // A different class from the PuzzleAnim above, which is the global one. Without the qualifier
    // the global class would be registered twice.
    Corvane::PuzzleAnim::registerType();
    Connect::registerType();
    ConnectItem::registerType();
    DrawLine::registerType();
    SortingGame::registerType();
    SortingElement::registerType();
    SortingTarget::registerType();
    DragToContainers::registerType();
    DragContainersElement::registerType();
    DragContainersContainer::registerType();
    FillTheGaps::registerType();
    FillGapsElement::registerType();
    FillGapsContainer::registerType();
    drawOrbitGame::registerType();
    DraggableEarthOrbit::registerType();
    orbitArround::registerType();
    CanvasFollower::registerType();
    SismographGame::registerType();
    needlePulse::registerType();
    // Belongs with MaskCamera below, which looks for an eraserGame among its parents to end the
    // game.
    eraserGame::registerType();
    MaskCamera::registerType();
    // Only passes the function on; nothing is reset at this point.
    addAppReset(&GamesController::ResetToDefaults);
}
