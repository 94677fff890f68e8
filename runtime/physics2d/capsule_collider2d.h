// A capsule collider: a rectangle of `size` whose two ends along `direction`
// are half circles. When the size along the direction is not longer than
// across it, the capsule is a circle as wide as the size across.
#pragma once

#include "runtime/physics2d/collider2d.h"

namespace rt {

// Numbered as content files write it: 0 vertical, 1 horizontal.
enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    CapsuleCollider2D() : Collider2D(Form::Capsule) {}

    Vec2 size{0.5f, 1};  // local units, before the object's scale
    CapsuleDirection direction = CapsuleDirection::Vertical;
};

}  // namespace rt
