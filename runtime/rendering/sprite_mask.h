// A rectangular window in the world that sprites can be shown through: a
// sprite whose `mask` names it draws only inside the window's box (its turned,
// scaled rectangle's axis-aligned bounds). Scaling the window's object opens
// and closes it from its pivot, which is how a cover slides away or a picture
// is uncovered bit by bit. The window draws nothing itself; while its object
// is inactive (or it is gone) the sprites it masks are hidden.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/physics2d/bounds2d.h"

namespace rt {

class SpriteMask : public Component {
public:
    // The type "SpriteMask" with its content fields "size" and "pivot".
    static void registerType();

    Vec2 size{1, 1};         // world units before the object's scale
    Vec2 pivot{0.5f, 0.5f};  // the object's place in the rectangle, 0..1 from its bottom-left corner

    // The box the masked sprites show in.
    Bounds2D worldBounds() const;
};

}  // namespace rt
