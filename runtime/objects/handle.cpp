#include "runtime/objects/handle.h"

#include <algorithm>
#include <vector>

#include "runtime/objects/detail/handle_tables.h"

namespace rt::handles {

struct Slot {
    Entity* entity = nullptr;
    std::uint32_t generation = 0;
};

namespace {
// Generations of one table: a slot reused this often retires, so the ranges of
// tables never meet and a generation names its table.
constexpr std::uint32_t kGenerationsPerTable = 1u << 20;
}  // namespace

class Table {
public:
    explicit Table(std::uint32_t firstGeneration) : slots(1), firstGeneration(firstGeneration) {}

    bool handedOut(std::uint32_t generation) const { return generation - firstGeneration < kGenerationsPerTable; }

    std::vector<Slot> slots;  // slot 0 stays empty
    std::vector<std::uint32_t> freeList;
    std::size_t entities = 0;
    std::uint32_t firstGeneration;
    bool open = true;
};

namespace {
// Per process: each table's slots start at generations no earlier table handed
// out, so a handle kept from an ended runtime never matches a later one's slot
// (until the 4096th table after it; a range still in use is skipped).
std::uint32_t gNextFirstGeneration = 1;

// Every table that still has entities or a runtime, to find an entity's own.
// Never destroyed: entities may be destroyed during the process's exit.
std::vector<Table*>& tables()
{
    static auto* all = new std::vector<Table*>;
    return *all;
}

// Where handles resolve: the current runtime's table, or gOutsideRuntimes.
Table* gCurrent = nullptr;
// Entities made while no runtime exists (bare objects in tests). Never freed:
// such entities may be destroyed during the process's exit.
Table* gOutsideRuntimes = nullptr;

Table* newTable()
{
    auto inUse = [](std::uint32_t first) {
        return std::any_of(tables().begin(), tables().end(), [first](Table* t) { return t->firstGeneration == first; });
    };
    while (inUse(gNextFirstGeneration)) gNextFirstGeneration += kGenerationsPerTable;
    auto* table = new Table(gNextFirstGeneration);
    gNextFirstGeneration += kGenerationsPerTable;
    tables().push_back(table);
    return table;
}

void deleteTable(Table* table)
{
    std::erase(tables(), table);
    delete table;
}

Table* ownerOf(HandleId id)
{
    if (gCurrent && gCurrent->handedOut(id.generation)) return gCurrent;
    auto it = std::find_if(tables().begin(), tables().end(), [id](Table* t) { return t->handedOut(id.generation); });
    return it == tables().end() ? nullptr : *it;
}
}  // namespace

Table* openTable() { return newTable(); }

void closeTable(Table* table)
{
    if (gCurrent == table) gCurrent = gOutsideRuntimes;
    table->open = false;
    if (table->entities == 0) deleteTable(table);
}

void makeCurrent(Table* table) { gCurrent = table ? table : gOutsideRuntimes; }

HandleId add(Entity* entity)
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
    return {index, t.slots[index].generation};
}

void remove(HandleId id)
{
    Table* owner = ownerOf(id);
    if (!owner || id.index == 0 || id.index >= owner->slots.size()) return;
    Slot& slot = owner->slots[id.index];
    if (slot.generation != id.generation) return;
    slot.entity = nullptr;
    if (owner->handedOut(++slot.generation)) owner->freeList.push_back(id.index);
    if (--owner->entities == 0 && !owner->open) deleteTable(owner);
}

Entity* lookup(HandleId id)
{
    const Table* t = gCurrent;
    if (!t || id.index >= t->slots.size()) return nullptr;
    const Slot& slot = t->slots[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
}

}  // namespace rt::handles
