/*
 * Calls each module's register function in turn, from core up to games, and ends with the
 * bootstrap component.
 */
#include "bootstrap/register_app_types.h"

#include "audio/register_audio.h"
#include "bootstrap/initialize_corvane.h"
#include "core/register_core.h"
#include "games/register_games.h"
#include "localisation/register_localisation.h"
#include "navigation/register_navigation.h"
#include "panels/register_panels.h"
#include "transitions/register_transitions.h"
#include "worlds/register_worlds.h"

void registerAppTypes()
{
    registerCore();
    registerLocalisation();
    registerAudio();
    registerTransitions();
    registerWorlds();
    registerNavigation();
    registerPanels();
    registerGames();
    // Registered directly, through the component's own static function, not through a module's.
    InitializeCorvane::registerType();
}
