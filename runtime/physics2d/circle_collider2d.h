// A circle collider. It stays round under uneven scales: its world radius
// follows the larger of the object's world x and y scales.
#pragma once

#include "runtime/physics2d/collider2d.h"

namespace rt {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Form::Circle) {}

    float radius = 0.5f;  // local units, before the object's scale
};

}  // namespace rt
