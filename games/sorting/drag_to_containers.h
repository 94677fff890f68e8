// Drag-to-containers: each item belongs to the container (a basket) of its
// name. A correct item jumps into its container and, by default, stays there
// in a small pile; the containers go when the game-over screen comes.
#pragma once

#include "games/sorting/sorting_game.h"

class DragToContainers : public SortingGame {
public:
    bool keepItemsWhenCompleted = true;

    // Destroys the containers after gamesDelayBeforeGameOver, with the game-over screen.
    void DestroyContainers();

    static void registerType();

protected:
    SortingElement& attachElement(rt::Object& item) override;
    void attachTarget(rt::Object& target) override;
    void allItemsPlaced() override;
};
