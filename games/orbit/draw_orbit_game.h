// The orbit game: the child drags the Earth once round the Sun (the Earth's
// DraggableEarthOrbit does the dragging and the filling). At the end a star
// burst shines where the Earth is, and the game-over screen follows.
#pragma once

#include "games/framework/games.h"
#include "runtime/time/sequence.h"

class drawOrbitGame : public Games {
public:
    rt::Ref<rt::Object> earth;  // the draggable Earth, a direct child of the root
    // Kept as the game's record of a drag; reset when enabled, read by no step.
    rt::Vec3 initialPosition;
    float lastMagnitude = 0;
    float maxMagnitude = 0;
    bool returning = false;

    void gameOver() override;

    void onEnable() override;
    static void registerType();

private:
    rt::Sequence ShowGameOverAfterDelay();
};
