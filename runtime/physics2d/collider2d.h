// The common part of the 2D collider components (box, circle, capsule). A
// collider takes part in hit tests and trigger contacts while it is active and
// enabled; it then sits in the registry of the runtime's Physics2D.
//
// Shapes follow the object's world position, rotation and scale as they are at
// the moment of each query, so moving an object (or a parent) takes effect at
// once.
#pragma once

#include <cstdint>

#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/physics2d/bounds2d.h"

namespace rt {

class Physics2D;
namespace detail {
struct Shape2D;
struct WorldTransform2D;
}  // namespace detail

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Names the box, circle and capsule types and their fields for content
    // files; every Physics2D does it when made. Safe to call more than once.
    static void registerTypes();

    // Contacts involving a trigger are reported to the components of both
    // objects (onTriggerEnter, then onTriggerStay); two colliders that are not
    // triggers report nothing to each other.
    bool isTrigger = false;
    Vec2 offset;  // centre of the shape in the object's local space

    int layer() const;  // the object's layer
    // The world rectangle around the shape.
    Bounds2D bounds() const;
    // Whether the world point lies on or inside the shape, whether or not the
    // collider is enabled.
    bool overlapPoint(Vec2 worldPoint) const;

    // NOTE: final, because registration with Physics2D hangs on them.
    void onEnable() final;
    void onDisable() final;

protected:
    // The set of shapes is closed; code that needs the shape switches on the
    // form rather than calling through a table, as hit tests do it for every
    // collider.
    enum class Form : std::uint8_t { Box, Circle, Capsule };
    explicit Collider2D(Form form) : form_(form) {}
    // Copies keep the shape fields and nothing of the registration.
    Collider2D(const Collider2D& other)
        : Component(other), isTrigger(other.isTrigger), offset(other.offset), form_(other.form_)
    {
    }

private:
    friend class Physics2D;

    detail::Shape2D shape(const detail::WorldTransform2D& toWorld) const;
    bool contains(const detail::WorldTransform2D& toWorld, Vec2 worldPoint) const;

    Form form_;
    Physics2D* physics_ = nullptr;  // while registered
    std::uint64_t serial_ = 0;      // rises with each enable: orders colliders, names contacts
    std::uint32_t slot_ = 0;        // index in the registry
};

}  // namespace rt
