// Weak handles to runtime entities (scene objects, components, scenes).
// A handle is an index into its runtime's table plus a generation: once the
// entity is destroyed, every handle to it reads as none, and a reused slot does
// not revive old handles. Anything that outlives the current call holds a Ref.
// Handles resolve in the current runtime's table, so one kept from an ended
// runtime reads as none in the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace rt {

class Entity;

struct HandleId {
    std::uint32_t index = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;
    friend constexpr bool operator==(HandleId, HandleId) = default;
};

namespace handles {
class Table;
// Into the current runtime's table (or, with no runtime, that of the entities
// made outside any); the generation tells remove() which table it is in.
HandleId add(Entity* entity);
void remove(HandleId id);
Entity* lookup(HandleId id);
}  // namespace handles

// Base of everything a handle can refer to. Copying an entity gives the copy a
// handle of its own.
class Entity {
public:
    Entity() : id_(handles::add(this)) {}
    Entity(const Entity&) : id_(handles::add(this)) {}
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity() { handles::remove(id_); }

    HandleId handleId() const { return id_; }

private:
    HandleId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Entity*>(p)->handleId() : HandleId{}) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(handles::lookup(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    HandleId id_;
};

}  // namespace rt
