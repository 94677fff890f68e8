// An item of the connect game: the child draws a line from it to the partner
// of the same name. Items of shuffle group 1 swap places among themselves when
// the game starts, and so do those of group 2; other groups stay put.
#pragma once

#include "runtime/objects/component.h"

class ConnectItem : public rt::Component {
public:
    bool solved = false;  // connected: it starts no more lines
    bool dragging = false;
    int shuffleGroup = 1;

    static void registerType();
};
