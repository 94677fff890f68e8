// The grid of a puzzle offered in a menu: authored on the menu item.
#pragma once

#include "runtime/objects/component.h"

class PuzzleMenuItemData : public rt::Component {
public:
    int rows = 0;
    int cols = 0;

    static void registerType();
};
