// Scene objects: a named node of a tree with a transform, a tag, a layer, an
// active flag and an ordered list of components. Objects belong to a scene, or
// to none when they are templates (inert copies that instantiation clones).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/debug_check.h"
#include "runtime/math/vec.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/method_arg.h"
#include "runtime/objects/type_info.h"

namespace rt {

class Scene;

// How re-parenting treats the transform.
enum class KeepWorld { Yes, No };

class Object : public Entity {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // The scene this object lives in; none for templates.
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return scene_ == nullptr; }
    // Destroy has been asked for; the object goes at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    // On the root of a copy of a template (made by Runtime::instantiate, or an
    // instance placed by a file): that template; none on every other object.
    // Copies keep the marks of the copies inside them, so Runtime::instantiate
    // can tell a template that would be placed inside an instance of itself.
    HandleId copiedFrom() const { return copiedFrom_; }
    void setCopiedFrom(HandleId original) { copiedFrom_ = original; }

    // Hierarchy
    Object* parent() const { return parent_; }
    Object* root();
    int childCount() const { return int(children_.size()); }
    Object* child(int index) const;
    int childIndex() const;  // position among the parent's (or scene root's) children
    void setChildIndex(int index);
    void moveToFirst() { setChildIndex(0); }
    void moveToLast();
    // A direct child by name, or a path of names "A/B/C" below this object.
    Object* findChild(std::string_view nameOrPath) const;
    bool isDescendantOf(const Object& ancestor) const;
    // Moves this object under `parent` (none: a root of its scene).
    void setParent(Object* parent, KeepWorld keep = KeepWorld::Yes);
    // Creates a child object in the same scene (or template).
    Object& createChild(std::string name);

    // Transform, local to the parent
    Vec3 localPosition() const { return localPosition_; }
    // Setting the value an object already has is no change (layout code does
    // that every frame), so it leaves the epoch alone.
    void setLocalPosition(Vec3 p)
    {
        if (p == localPosition_) return;
        localPosition_ = p;
        ++transformEpoch_;
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q)
    {
        if (q == localRotation_) return;
        localRotation_ = q;
        ++transformEpoch_;
    }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s)
    {
        if (s == localScale_) return;
        localScale_ = s;
        ++transformEpoch_;
    }
    // Grows with every change of any object's transform or parent (and with
    // objects coming and going), so caches of world transforms can tell at a
    // glance that nothing moved.
    static std::uint64_t transformEpoch() { return transformEpoch_; }

    // Transform in world space
    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;         // local space to world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world to local space

    // Components
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    // Adds an already built component (used by file loading and instantiation).
    Component& attach(std::unique_ptr<Component> component, const TypeInfo& type);
    int componentCount() const { return int(components_.size()); }
    Component& component(int index) const
    {
        RT_DEBUG_CHECK(index >= 0 && index < componentCount(), "a component index within the object's components");
        return *components_[std::size_t(index)];
    }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;  // this object, then its ancestors

    // Calls the method of that name on every component that has one.
    // Answers whether any component had it.
    bool sendMessage(std::string_view method, const MethodArg& arg = {});

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;

    void updateActiveInHierarchy(bool parentActive);
    const char* reparentRefusal(const Object* parent) const;
    std::vector<std::unique_ptr<Object>>& siblings();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only for live objects in a scene
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;
    HandleId copiedFrom_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    static inline std::uint64_t transformEpoch_ = 1;
};

template <class T, class... Args>
T& Object::addComponent(Args&&... args)
{
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), TypeRegistry::ensure<T>());
    return ref;
}

template <class T>
T* Object::getComponent() const
{
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
    return out;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Object::getComponentInParent() const
{
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace rt
