// A gap of fill-the-gaps: it takes the item of its name.
#pragma once

#include "games/sorting/sorting_target.h"

class FillGapsContainer : public SortingTarget {
public:
    static void registerType();
};
