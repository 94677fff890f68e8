/*
 * Registers the scratch-off game on top of Games, without fields of its own.
 */
#include "games/reveal/eraser_game.h"

#include "runtime/objects/type_builder.h"

void eraserGame::registerType() { rt::TypeBuilder<eraserGame>("eraserGame").base<Games>(); }
