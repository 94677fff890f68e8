// 2D hit tests and trigger contacts among the colliders of active objects
// (runtime().physics()). Colliders register themselves while active and
// enabled; the frame loop calls step() once per fixed step, after every
// component's onFixedUpdate.
//
// Frontmost, where several colliders hold a point: the one whose object has
// the smallest world z (nearest the camera); at equal z, the one enabled most
// recently, which among objects that came alive together is the one later in
// the scene tree (depth first).
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/objects/layers.h"
#include "runtime/physics2d/detail/transform_cache.h"

namespace rt {

class Collider2D;
class Object;

// What a hit test found. The pointers stay valid until the end of the frame
// (destruction waits for it); hold Refs to keep them longer.
struct PointHit {
    Collider2D* collider = nullptr;
    Object* object = nullptr;  // the collider's object

    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // Registers the collider component types (Collider2D::registerTypes), so
    // content files can name them.
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The frontmost collider on a layer of `mask` whose shape holds the world
    // point (edges count), or none. This is the 2D ray of direction zero.
    PointHit overlapPoint(Vec2 worldPoint, LayerMask mask) const;
    // Every such collider, frontmost first.
    std::vector<PointHit> overlapPointAll(Vec2 worldPoint, LayerMask mask) const;

    // Colliders now active and enabled.
    int colliderCount() const { return int(colliders_.size()); }

    // Finds every overlapping pair in which at least one collider is a trigger
    // (colliders on the same object are never paired), then reports each pair
    // to the enabled components of both objects, each getting the other
    // collider: onTriggerEnter on the first step of a contact, onTriggerStay on
    // the steps after. A contact ends on the first step without overlap, or
    // when either collider is disabled; it starts anew afterwards. Pairs are
    // reported in the order their colliders were enabled, the earlier one's
    // object first. Callbacks may enable, disable or destroy colliders: every
    // report found in the step still goes out, and the contacts change from
    // the next step on.
    void step(float fixedDt);

private:
    friend class Collider2D;

    struct ContactKey {
        std::uint64_t first = 0;  // enable serials, first < second
        std::uint64_t second = 0;
        friend auto operator<=>(const ContactKey&,
                                const ContactKey&) = default;  // NOLINT(modernize-use-nullptr): no pointer here
    };

    struct Entry {
        Collider2D* collider;
        const Object* object;  // the collider's, reached without touching the collider
        detail::TransformCache::NodeId transform;
    };

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    template <class Found>
    void forEachHolding(Vec2 worldPoint, LayerMask mask, Found&& found) const;

    std::vector<Entry> colliders_;               // unordered; each collider knows its slot
    mutable detail::TransformCache transforms_;  // queries are const, checking refreshes it
    std::uint64_t nextSerial_ = 1;
    std::vector<ContactKey> contacts_;  // of the last step, sorted
};

}  // namespace rt
