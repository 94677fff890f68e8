// The screen of the peer benchmarks (../shared/peers): positions in pixels
// from the top-left corner with y down, angles in degrees clockwise as they
// look on screen. Our main camera shows the same screen at a picture's natural
// scale (100 pixels a world unit), centred on the world origin, with y up and
// turns counter-clockwise about z.
#pragma once

#include "runtime/math/vec.h"
#include "runtime/rendering/picture.h"

namespace peers {

struct PeerScreen {
    int width = 1920, height = 1080;  // pixels

    // For the main camera: world units from the centre to the top edge.
    float orthographicSize() const { return float(height) / 2 / rt::Picture::kPixelsPerUnit; }

    rt::Vec3 toWorld(float x, float y) const
    {
        return {(x - float(width) / 2) / rt::Picture::kPixelsPerUnit,
                (float(height) / 2 - y) / rt::Picture::kPixelsPerUnit, 0};
    }

    // Degrees counter-clockwise about z: y points down on the peers' screen,
    // so their clockwise is our negative turn.
    static float toZRotation(float clockwiseDegrees) { return -clockwiseDegrees; }
};

}  // namespace peers
