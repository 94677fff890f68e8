// The Earth of the orbit game: the child drags it round the orbit, an ellipse
// about its parent's origin (the game's root, where the Sun is), and the
// orbit picture fills up as far as the Earth has gone. The Earth follows the
// finger freely; only steps forward along the orbit count, so going backwards,
// jumping ahead or cutting across the middle fills nothing. When the fill
// passes 0.97 it reports the end to the drawOrbitGame on its parent.
#pragma once

#include "games/framework/drag_path.h"
#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class UiImage;
}

class DraggableEarthOrbit : public rt::Component, public DragPath {
public:
    bool dragging = false;
    rt::Ref<rt::UiImage> filledImage;  // the orbit drawn so far, fill 0 .. 1
    float amplitudeX = 12;             // half-axes of the orbit, the parent's units
    float amplitudeY = 7;
    bool outOfZone = false;     // skip the next move (set when the game ends)
    float angleIncrement = 45;  // largest forward step that counts, degrees
    float lastCorrectedAngle = 0;
    bool gameOver = false;
    // The sense the orbit angle grows in, seen on the screen. Seen from above
    // the north pole the Earth goes round the Sun anticlockwise.
    bool clockWise = true;
    // Points nearer the centre than this fraction of the orbit count for
    // nothing: a finger cut across the middle makes no progress.
    float minOrbitFraction = 0.5f;

    // The Earth to the finger's world point, and the orbit's progress along
    // the way from the previous one.
    void touchMoved(rt::Vec2 position);
    // 0 .. 1 for 0 .. 360 degrees.
    static float angleToPercent(float angle);
    // Degrees from the left end of the orbit, 0 .. 360, growing clockwise (or
    // anticlockwise when `clockWise` is false), of a point in the parent's space
    // normalised by the half-axes.
    float orbitAngle(rt::Vec2 local) const;
    void GameOver();
    // Round the orbit from the Earth's angle (not its place: it may be off the orbit).
    std::vector<rt::Vec3> dragPath(float turns, int count) const override;

    void onUpdate() override;
    static void registerType();

private:
    // Steps 3 to 5 of a move, for one point of the way, in the parent's space.
    void advanceTo(rt::Vec2 local);
    rt::Vec2 toLocal(rt::Vec2 world) const;
    bool playable() const;

    rt::Vec2 lastPoint_;  // the finger's previous point, parent space
    bool hasLastPoint_ = false;
    float lastPieceAngle_ = 0;  // the orbit angle of the last piece of the way judged
    int finger_ = -1;           // the finger that holds the Earth
};
