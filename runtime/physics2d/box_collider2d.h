// A rectangle collider. Turned, scaled and mirrored boxes are hit-tested
// exactly, in the box's own local space.
#pragma once

#include "runtime/physics2d/collider2d.h"

namespace rt {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Form::Box) {}

    Vec2 size{1, 1};  // local units, before the object's scale
};

}  // namespace rt
