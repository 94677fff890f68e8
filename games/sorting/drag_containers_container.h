// A container of drag-to-containers: a basket that takes the items of its name.
#pragma once

#include "games/sorting/sorting_target.h"

class DragContainersContainer : public SortingTarget {
public:
    static void registerType();
};
