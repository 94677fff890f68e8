// The scratch-off game: the child rubs a covering layer away to find the
// picture under it. It has the common life of every game; its end comes from
// the reveal mask inside it (MaskCamera), which calls gameOver when enough of
// the cover is gone.
#pragma once

#include "games/framework/games.h"

class eraserGame : public Games {
public:
    static void registerType();
};
