/*
 * Holds what the three collider forms share: their type registration, joining and leaving the
 * physics registry, and the geometry queries. Each query gets the object's world transform and
 * passes it to shape or contains, which pick the helper by form_. A new form therefore needs a
 * case in both switches and a registration.
 */
#include "runtime/physics2d/collider2d.h"

#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/physics2d/box_collider2d.h"
#include "runtime/physics2d/capsule_collider2d.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/physics2d/detail/collider_shapes.h"
#include "runtime/physics2d/detail/shape2d.h"
#include "runtime/physics2d/detail/world_transform2d.h"
#include "runtime/physics2d/physics2d.h"
#include "runtime/runtime.h"

namespace rt {

// Leaving the scene always runs onDisable first; this covers an object freed
// while still live, so the registry never holds a freed collider.
Collider2D::~Collider2D()
{
    if (physics_) physics_->remove(*this);
}

void Collider2D::registerTypes()
{
    // isTrigger and offset are registered once here; the three forms name Collider2D as their base
    // and add only their own fields.
    TypeBuilder<Collider2D>("Collider2D")
        .field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset);
    TypeBuilder<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
    TypeBuilder<CircleCollider2D>("CircleCollider2D").base<Collider2D>().field("radius", &CircleCollider2D::radius);
    TypeBuilder<CapsuleCollider2D>("CapsuleCollider2D")
        .base<Collider2D>()
        .field("size", &CapsuleCollider2D::size)
        .field("direction", &CapsuleCollider2D::direction);
}

int Collider2D::layer() const { return object().layer(); }

// The shape is built in world space first, so the rectangle encloses the box, circle or capsule as
// it stands there.
Bounds2D Collider2D::bounds() const { return detail::boundsOf(shape(detail::worldTransform2D(object()))); }

bool Collider2D::overlapPoint(Vec2 worldPoint) const
{
    return contains(detail::worldTransform2D(object()), worldPoint);
}

void Collider2D::onEnable() { runtime().physics().add(*this); }

void Collider2D::onDisable()
{
    // physics_ is null for a collider that no registry holds, and then there is nothing to remove.
    if (physics_) physics_->remove(*this);
}

detail::Shape2D Collider2D::shape(const detail::WorldTransform2D& toWorld) const
{
    // The casts hold because each subclass passes its own Form to the base constructor; a wrong
    // Form there would read another type's fields.
    switch (form_) {
    case Form::Box: return detail::boxShape(offset, static_cast<const BoxCollider2D&>(*this).size, toWorld);
    case Form::Circle: return detail::circleShape(offset, static_cast<const CircleCollider2D&>(*this).radius, toWorld);
    case Form::Capsule: {
        // shape and contains both start from worldCapsule with the same arguments, so bounds and
        // point tests work on the same capsule.
        const auto& c = static_cast<const CapsuleCollider2D&>(*this);
        return detail::capsuleShape(
            detail::worldCapsule(offset, c.size, c.direction == CapsuleDirection::Vertical, toWorld));
    }
    }
    // Reached only when form_ matches no case.
    return {};
}

// Tests the point directly against the form and does not go through shape or bounds, so a point in
// an empty corner of the bounds is no hit.
bool Collider2D::contains(const detail::WorldTransform2D& toWorld, Vec2 worldPoint) const
{
    switch (form_) {
    case Form::Box: return detail::boxHolds(offset, static_cast<const BoxCollider2D&>(*this).size, toWorld, worldPoint);
    case Form::Circle:
        return detail::circleHolds(offset, static_cast<const CircleCollider2D&>(*this).radius, toWorld, worldPoint);
    case Form::Capsule: {
        const auto& c = static_cast<const CapsuleCollider2D&>(*this);
        return detail::capsuleHolds(
            detail::worldCapsule(offset, c.size, c.direction == CapsuleDirection::Vertical, toWorld), worldPoint);
    }
    }
    return false;
}

}  // namespace rt
