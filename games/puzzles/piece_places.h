// What the piece puzzles share about their pieces: where a piece's place is
// in the world, how a finger's world point becomes a piece's local position,
// the drawing band of a piece, and the ghost of a piece at its place.
#pragma once

#include <string>

#include "runtime/math/vec.h"

namespace rt {
class Object;
}

namespace piecePlaces {
// The world point of a local position of `container`'s children.
rt::Vec3 worldOf(const rt::Object* container, rt::Vec3 local);
// The local position, in `container`, of a world point of the finger (at depth 0 there).
rt::Vec3 localOf(const rt::Object* container, rt::Vec2 world);
// The sorting layer of the piece's picture.
void setSortingLayer(rt::Object& piece, const std::string& layer);
// `hint` takes the picture, size, order and scale of `piece` and sits at `worldPlace`.
void copyPictureToHint(const rt::Object& piece, rt::Object& hint, rt::Vec3 worldPlace);
// Switches the piece's colliders off: a solved piece takes no touches.
void disableColliders(rt::Object& piece);
}  // namespace piecePlaces
