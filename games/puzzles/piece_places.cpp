/*
 * Converts between the container's space and the world for puzzle pieces, and changes a piece's
 * picture, ghost and colliders. The functions keep no state; a null container means that local and
 * world positions are the same.
 */
#include "games/puzzles/piece_places.h"

#include "runtime/objects/object.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/rendering/sprite_renderer.h"

namespace {
rt::SpriteRenderer* spriteOf(const rt::Object& object)
{
    // The piece's own sprite wins; one on a child is used just when the piece has none.
    if (auto* sprite = object.getComponent<rt::SpriteRenderer>()) return sprite;
    return object.getComponentInChildren<rt::SpriteRenderer>(true);
}
}  // namespace

namespace piecePlaces {

rt::Vec3 worldOf(const rt::Object* container, rt::Vec3 local)
{
    return container ? container->transformPoint(local) : local;
}

rt::Vec3 localOf(const rt::Object* container, rt::Vec2 world)
{
    if (!container) return {world.x, world.y, 0};
    // The finger has no depth, so the container's own is used for the conversion; the local depth
    // is then set to 0.
    const rt::Vec3 local = container->inverseTransformPoint({world.x, world.y, container->position().z});
    return {local.x, local.y, 0};
}

void setSortingLayer(rt::Object& piece, const std::string& layer)
{
    if (rt::SpriteRenderer* sprite = spriteOf(piece)) sprite->sortingLayer = layer;
}

void copyPictureToHint(const rt::Object& piece, rt::Object& hint, rt::Vec3 worldPlace)
{
    rt::SpriteRenderer* from = spriteOf(piece);
    rt::SpriteRenderer* to = spriteOf(hint);
    // The sorting layer is not copied: the ghost keeps its own. If either sprite is missing, scale
    // and place are still set below.
    if (from && to) {
        to->picture = from->picture;
        to->size = from->size;
        to->flipX = from->flipX;
        to->flipY = from->flipY;
        to->sortingOrder = from->sortingOrder;
    }
    // The ghost is as large as the piece on the screen, whatever its own parent's scale.
    const rt::Vec3 pieceScale = piece.lossyScale();
    const rt::Vec3 parentScale = hint.parent() ? hint.parent()->lossyScale() : rt::Vec3{1, 1, 1};
    // A piece of world scale 2 under a hint parent of scale 4 gives a local scale of 0.5, which
    // shows as 2 again. A zero parent scale would divide by zero, so the piece's scale is taken
    // unchanged.
    auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
    hint.setLocalScale(
        {ratio(pieceScale.x, parentScale.x), ratio(pieceScale.y, parentScale.y), ratio(pieceScale.z, parentScale.z)});
    hint.setPosition(worldPlace);
}

void disableColliders(rt::Object& piece)
{
    for (rt::Collider2D* collider : piece.getComponents<rt::Collider2D>()) collider->setEnabled(false);
}

}  // namespace piecePlaces
