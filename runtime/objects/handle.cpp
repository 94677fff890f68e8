#include "runtime/objects/handle.h"

#include <vector>

namespace rt::handles {

namespace {
struct Slot {
    Entity* entity = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<std::uint32_t> freeList;
};

Table& table()
{
    static Table t;
    return t;
}
}  // namespace

HandleId add(Entity* entity)
{
    Table& t = table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = std::uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].entity = entity;
    return {index, t.slots[index].generation};
}

void remove(HandleId id)
{
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& slot = t.slots[id.index];
    if (slot.generation != id.generation) return;
    slot.entity = nullptr;
    ++slot.generation;
    t.freeList.push_back(id.index);
}

Entity* lookup(HandleId id)
{
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
}

}  // namespace rt::handles
