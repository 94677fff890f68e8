// Components carry all behaviour. The runtime calls their lifecycle steps in
// this order (see Runtime::step for where each falls within a frame):
//   onCreate     once, when the object is first active in a live scene (or at
//                instantiation of an active template); before any onStart of
//                the objects that appeared with it
//   onEnable     each time it becomes enabled and its object active
//   onStart      once, before its first onUpdate, at the start of the next frame
//   onUpdate, onFixedUpdate (0..n fixed steps), onLateUpdate   every frame
//   onPostRender after a camera on the same object has drawn
//   onDisable    each time it stops being enabled and active
//   onDestroy    once, at the end of the frame in which it was destroyed, or when
//                the runtime shuts down (its services still there)
// Components of template objects (not in a scene) never run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/objects/handle.h"

namespace rt {

class Object;
class Collider2D;
class Sequence;
struct TypeInfo;
class Runtime;

class Component : public Entity {
public:
    Component() = default;
    // A copy (instantiation) keeps the values and the enabled flag, nothing of the
    // original's lifecycle or owner.
    Component(const Component& other) : Entity(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created.
    bool isActiveAndEnabled() const;
    const TypeInfo& type() const { return *type_; }

    // Timed sequences on this component. Starting runs the sequence up to its
    // first wait at once; it ends with the component's destruction or when its
    // object is deactivated.
    void startSequence(std::string name, Sequence sequence);
    void startSequence(Sequence sequence);
    void stopSequence(std::string_view name);  // every running instance of that name
    void stopAllSequences();

    // Delayed by-name calls, served by the frame loop.
    void invoke(std::string_view method, float delaySeconds);
    void cancelInvoke(std::string_view method);
    void cancelAllInvokes();
    bool isInvoking(std::string_view method) const;

    // Lifecycle steps, see the top of this file.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onPostRender() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Trigger contacts of colliders on this object.
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}

private:
    friend class Object;
    friend class Runtime;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;          // onEnable has run and onDisable not since
    bool pendingStart_ = false;  // queued for onStart
    bool destroyRequested_ = false;
    std::uint32_t stepSlots_[3] = {};  // positions in the runtime's step lists while live_
};

}  // namespace rt
