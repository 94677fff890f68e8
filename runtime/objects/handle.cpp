#include "runtime/objects/handle.h"

#include <vector>

#include "runtime/objects/detail/handle_tables.h"

namespace rt::handles {

struct Slot {
    Entity* entity = nullptr;
    std::uint32_t generation = 0;
};

class Table {
public:
    explicit Table(std::uint32_t firstGeneration) : slots(1), firstGeneration(firstGeneration) {}

    std::vector<Slot> slots;  // slot 0 stays empty
    std::vector<std::uint32_t> freeList;
    std::size_t entities = 0;
    std::uint32_t firstGeneration;
    bool open = true;
};

namespace {
// Per process: each table's slots start at generations no earlier table handed
// out, so a handle kept from an ended runtime never matches a later one's slot.
constexpr std::uint32_t kGenerationsPerTable = 1u << 20;
std::uint32_t gNextFirstGeneration = 1;

// Where handles resolve: the current runtime's table, or gOutsideRuntimes.
Table* gCurrent = nullptr;
// Entities made while no runtime exists (bare objects in tests). Never freed:
// such entities may be destroyed during the process's exit.
Table* gOutsideRuntimes = nullptr;

Table* newTable()
{
    auto* table = new Table(gNextFirstGeneration);
    gNextFirstGeneration += kGenerationsPerTable;
    return table;
}
}  // namespace

Table* openTable() { return newTable(); }

void closeTable(Table* table)
{
    if (gCurrent == table) gCurrent = gOutsideRuntimes;
    table->open = false;
    if (table->entities == 0) delete table;
}

void makeCurrent(Table* table) { gCurrent = table ? table : gOutsideRuntimes; }

HandleId add(Entity* entity, Table*& owner)
{
    if (!gCurrent) gCurrent = gOutsideRuntimes = newTable();
    Table& t = *gCurrent;
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = std::uint32_t(t.slots.size());
        t.slots.push_back({nullptr, t.firstGeneration});
    }
    t.slots[index].entity = entity;
    ++t.entities;
    owner = &t;
    return {index, t.slots[index].generation};
}

void remove(Table* owner, HandleId id)
{
    if (!owner || id.index == 0 || id.index >= owner->slots.size()) return;
    Slot& slot = owner->slots[id.index];
    if (slot.generation != id.generation) return;
    slot.entity = nullptr;
    ++slot.generation;
    owner->freeList.push_back(id.index);
    if (--owner->entities == 0 && !owner->open) delete owner;
}

Entity* lookup(HandleId id)
{
    const Table* t = gCurrent;
    if (!t || id.index >= t->slots.size()) return nullptr;
    const Slot& slot = t->slots[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
}

}  // namespace rt::handles
