// What a child can touch on the screen now: the colliders on the layers that
// the live world and home controllers take touches on, and the interface
// buttons that a touch at their centre would reach (interactable, on the
// screen, not covered by another element). The monkey aims a share of its
// gestures at these, so that it finds every world, pin and panel.
#pragma once

#include <string>
#include <vector>

#include "runtime/math/vec.h"

namespace rt {
class Runtime;
}

struct TouchTarget {
    enum class Kind { Collider, Button };
    Kind kind = Kind::Collider;
    rt::Vec2 point;    // screen pixels, origin bottom-left
    std::string name;  // the object's name, for the monkey's report
};

// In scene order: colliders first, then buttons.
std::vector<TouchTarget> touchTargets(rt::Runtime& runtime);
