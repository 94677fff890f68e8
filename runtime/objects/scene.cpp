/*
 * Finds a scene's root objects by index or name, answering null when there is none, and creates
 * new ones that the scene owns.
 */
#include "runtime/objects/scene.h"

#include "runtime/objects/object.h"
#include "runtime/runtime.h"

namespace rt {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

Object* Scene::root(int index) const
{
    if (index < 0 || index >= int(roots_.size())) return nullptr;
    return roots_[index].get();
}

Object* Scene::findRoot(std::string_view name) const
{
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

Object& Scene::createObject(std::string name)
{
    auto object = std::make_unique<Object>(std::move(name));
    Object& ref = *object;
    object->scene_ = this;
    roots_.push_back(std::move(object));
    // The runtime is told last, once the object knows its scene and is owned by it.
    if (live_ && Runtime::exists()) Runtime::current().activationChanged(ref);
    return ref;
}

}  // namespace rt
