// An item of drag-to-containers. Placed, its copy jumps to 100 pixels above
// the container and grows, then (with keepItemsWhenCompleted) drops into the
// container at a random offset of up to 80 pixels, behind the containers, and
// stays; the item itself stays hidden.
#pragma once

#include "games/sorting/sorting_element.h"

class DragToContainers;

class DragContainersElement : public SortingElement {
public:
    void OkTransition() override;
    void TransitionOKCompleted() override;
    static void registerType();

protected:
    SortingGame* findGame() const override;
};
