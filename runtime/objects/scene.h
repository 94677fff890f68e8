// A scene: a named set of root objects that is loaded and unloaded as a whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/objects/handle.h"

namespace rt {

class Object;

class Scene : public Entity {
public:
    explicit Scene(std::string name);
    ~Scene() override;

    const std::string& name() const { return name_; }
    // Loaded and not being unloaded.
    bool isLoaded() const { return live_ && !unloading_; }
    int rootCount() const { return int(roots_.size()); }
    Object* root(int index) const;
    Object* findRoot(std::string_view name) const;
    // Creates a root object; it becomes active with the scene (or at once in a live scene).
    Object& createObject(std::string name);

private:
    friend class Runtime;
    friend class Object;

    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    bool live_ = false;  // its objects run; false while a background load holds it
    bool unloading_ = false;
};

}  // namespace rt
