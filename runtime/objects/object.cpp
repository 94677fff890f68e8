/*
 * Keeps the object tree: who owns whom, where each object stands, whether it is active, and which
 * components it carries. An object owns its children and components; a root is owned by its scene
 * or, for a template, by its maker. World transforms are computed through the parent chain at each
 * call. Activation, parent changes, new children and new components are reported to the current
 * runtime only for objects with a scene, once the tree itself is up to date.
 */
#include "runtime/objects/object.h"

#include <algorithm>

#include "runtime/log/log.h"
#include "runtime/objects/scene.h"
#include "runtime/runtime.h"

namespace rt {

Object::Object(std::string name) : name_(std::move(name)) { ++transformEpoch_; }

// Components are popped one by one because clearing a vector promises no order of destruction.
Object::~Object()
{
    ++transformEpoch_;
    // Children first, then components in reverse order of attachment.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void Object::setLayerRecursively(int layer)
{
    layer_ = layer;
    for (auto& child : children_) child->setLayerRecursively(layer);
}

void Object::setActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_ && Runtime::exists()) Runtime::current().activationChanged(*this);
}

// Works on this object alone and trusts the parent's result passed in, so a tree must be updated
// from parents to children.
void Object::updateActiveInHierarchy(bool parentActive)
{
    activeInHierarchy_ = parentActive && activeSelf_ && scene_ && scene_->live_;
}

Object* Object::root()
{
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Object* Object::child(int index) const
{
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index].get();
}

// The list that owns this object. With neither parent nor scene it is a shared empty list, so
// check before indexing.
std::vector<std::unique_ptr<Object>>& Object::siblings()
{
    static std::vector<std::unique_ptr<Object>> none;
    if (parent_) return parent_->children_;
    if (scene_) return scene_->roots_;
    none.clear();
    return none;
}

int Object::childIndex() const
{
    auto& list = const_cast<Object*>(this)->siblings();
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Object::setChildIndex(int index)
{
    auto& list = siblings();
    int from = childIndex();
    // childIndex also answers 0 for an object it did not find, hence the second look at the slot.
    if (list.empty() || list[from].get() != this) return;
    // The index counts after removal: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, int(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void Object::moveToLast() { setChildIndex(int(siblings().size()) - 1); }

// Follows the first child of each matching name and does not go back to try a later namesake. An
// empty path finds nothing.
Object* Object::findChild(std::string_view path) const
{
    const Object* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(current == this ? nullptr : current);
}

bool Object::isDescendantOf(const Object& ancestor) const
{
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// Why this object cannot move under `parent` (none: a root), or null when it can.
const char* Object::reparentRefusal(const Object* parent) const
{
    // Such a move would close a loop, and the walks up parent_ would never end.
    if (parent == this || (parent && parent->isDescendantOf(*this)))
        return "an object cannot become a child of itself or of its descendants";
    if (!parent && !scene_) return "a template object cannot become a root without a scene";
    // A live object would keep running inside an inert template.
    if (parent && scene_ && !parent->scene_) return "a scene object cannot move into a template";
    if (!parent_ && !scene_) return "a template root is owned by whoever made it";
    return nullptr;
}

// Every refusal is decided before anything moves, so a refused change leaves
// the object where it was.
void Object::setParent(Object* parent, KeepWorld keep)
{
    if (parent == parent_) return;
    if (const char* refusal = reparentRefusal(parent)) {
        log::error("\"" + name_ + "\" keeps its parent: " + refusal);
        return;
    }
    // World values must be read while the old parent chain still stands.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // `self` holds ownership between the two lists; erasing the entry without this move would
    // destroy the object.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);

    // A new root stays in the scene it already had.
    Scene* newScene = parent ? parent->scene_ : scene_;
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
    parent_ = parent;
    ++transformEpoch_;
    if (newScene != scene_) {
        // Moves the whole subtree to the parent's scene.
        std::vector<Object*> stack{this};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            o->scene_ = newScene;
            for (auto& c : o->children_) stack.push_back(c.get());
        }
    }
    // Without KeepWorld the local values stay, so the object shifts with its new parent.
    if (keep == KeepWorld::Yes) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        // World scale 2 under a parent scaled 4 gives local 0.5. On an axis where the parent's
        // scale is 0, the world value is taken as it is.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    if (scene_ && Runtime::exists()) Runtime::current().activationChanged(*this);
}

Object& Object::createChild(std::string name)
{
    auto child = std::make_unique<Object>(std::move(name));
    // Taken before the move empties `child`; it stays valid as children_ grows, since the list
    // holds pointers.
    Object& ref = *child;
    child->parent_ = this;
    child->scene_ = scene_;
    child->layer_ = layer_;
    children_.push_back(std::move(child));
    if (scene_ && Runtime::exists()) Runtime::current().activationChanged(ref);
    return ref;
}

Vec3 Object::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Object::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Object::setRotation(Quat world) { setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world); }

Vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_; }

// Scales, rotates, then shifts, and lets each ancestor do the same: with scale 2 and position 5 on
// x, no rotation and no parent, local x 1 becomes 7.
Vec3 Object::transformPoint(Vec3 local) const
{
    Vec3 p = localRotation_.rotate(local.scaled(localScale_)) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, outermost ancestor first: 7 - 5 = 2, then 2 / 2 = 1. An axis
// scaled to 0 cannot be undone and reads 0.
Vec3 Object::inverseTransformPoint(Vec3 world) const
{
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = localRotation_.inverse().rotate(p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Component& Object::attach(std::unique_ptr<Component> component, const TypeInfo& type)
{
    Component& ref = *component;
    // Owner and type are set before the runtime hears of the component. Only the address of `type`
    // is kept, so it must outlive the component.
    ref.object_ = this;
    ref.type_ = &type;
    components_.push_back(std::move(component));
    if (scene_ && Runtime::exists()) Runtime::current().componentAttached(ref);
    return ref;
}

bool Object::sendMessage(std::string_view method, const MethodArg& arg)
{
    bool found = false;
    // Components added by a receiver are not called in this round.
    const std::size_t count = components_.size();
    // The size is read again each round because a receiver may also remove components, leaving
    // fewer than `count`.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (const MethodInfo* m = c.type().findMethod(method)) {
            m->call(c, arg);
            found = true;
        }
    }
    return found;
}

}  // namespace rt
