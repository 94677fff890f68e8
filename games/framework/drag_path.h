// What a game offers for an object that is dragged along a path (the orbit
// game's Earth): the world points a finger would follow from where the
// object is now. Scripts use it to play such a game without coordinates.
#pragma once

#include <vector>

#include "runtime/math/vec.h"

class DragPath {
public:
    virtual ~DragPath() = default;
    // `count` + 1 world points from the object's place, `turns` of a turn the
    // way the game counts (negative: the wrong way), evenly spread.
    virtual std::vector<rt::Vec3> dragPath(float turns, int count) const = 0;
};
