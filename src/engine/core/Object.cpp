/*
 * Keeps the table that turns object ids into live pointers. Each Object constructor takes a slot
 * and the destructor gives it back. Released slots are reused, and the generation count tells a
 * new occupant from the old one.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stays empty forever
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

} // namespace

ObjectId ObjectTable::Register(Object* object) {
    Table& t = GetTable();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // Example: an object in slot 5 with generation 1 is destroyed, and the next one there gets {5,
    // 2}. Lookup of {5, 1} then returns null.
    t.slots[index].object = object;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    Table& t = GetTable();
    if (id.index == 0 || id.index >= t.slots.size()) {
        return;
    }
    Slot& slot = t.slots[id.index];
    // Ignores a stale or repeated release; otherwise the slot would enter the free list twice and
    // be given to two objects.
    if (slot.generation != id.generation || slot.object == nullptr) {
        return;
    }
    slot.object = nullptr;
    ++slot.generation;
    t.freeSlots.push_back(id.index);
    --t.live;
}

Object* ObjectTable::Lookup(ObjectId id) {
    Table& t = GetTable();
    if (id.index == 0 || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectTable::LiveCount() { return GetTable().live; }

Object::Object() : m_Id(ObjectTable::Register(this)) {}

Object::Object(std::string name) : m_Id(ObjectTable::Register(this)), m_Name(std::move(name)) {}

// Only the name carries over: the copy gets its own id, and its destroy request starts out false.
Object::Object(const Object& other) : m_Id(ObjectTable::Register(this)), m_Name(other.m_Name) {}

Object::~Object() { ObjectTable::Unregister(m_Id); }

} // namespace Engine
