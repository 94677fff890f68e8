// What drag-to-containers and fill-the-gaps share: a row of interface items,
// each to be dragged onto the target of the same name among the children of
// `containersContainer`. Items named "NO" are distractors: not counted, given
// nothing. The items swap places 0.5 s after the game is enabled; while one is
// dragged or moving, no other can be picked up. When every counted item is
// placed, the game ends.
#pragma once

#include <vector>

#include "games/framework/games.h"
#include "runtime/math/vec.h"
#include "runtime/time/sequence.h"

class SortingElement;

class SortingGame : public Games {
public:
    rt::Ref<rt::Object> itemsContainer;       // the items, interface images
    rt::Ref<rt::Object> containersContainer;  // the targets
    // Optional: what the items wait on; it goes with the last item, so that a
    // finished picture has no empty card beside it.
    rt::Ref<rt::Object> tray;
    bool shuffleItems = true;
    int correctItems = 0;

    // Every child of the items container, distractors included, takes one of
    // their world positions, drawn without replacement.
    virtual void ShuffleItems();
    // A correct drop: the sound, and the count (the end of the game with the last one).
    void ItemPlacedOK();
    // Switches off the drag of every item but `active`, so that no second drag starts.
    void DisableAll(rt::Object* active);
    void EnableAll();
    // The star burst at the world point the main camera sees at `screenPoint`.
    void showStarsAt(rt::Vec2 screenPoint);

    void onEnable() override;
    static void registerType();

protected:
    rt::Sequence isCorrect();
    // What the game gives each counted item and each target.
    virtual SortingElement& attachElement(rt::Object& item) = 0;
    virtual void attachTarget(rt::Object& target) = 0;
    // Before the count is logged on enable.
    virtual void prepare() {}
    // After the last item: the end of the game.
    virtual void allItemsPlaced();

private:
    template <class Action>
    void forEachElement(Action action);

    // The children of the items container when the game was enabled: the copies
    // that follow the finger are made there too, and they neither swap places
    // nor get their drag switched on again.
    std::vector<rt::Ref<rt::Object>> items_;
};
