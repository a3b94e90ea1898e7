#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {

namespace {

struct Table {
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
    if (s_Slots.empty()) {
        s_Slots.emplace_back();
    }
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s_Slots.size());
        s_Slots.emplace_back();
    }
    s_Slots[index].object = object;
    ++t.live;
    return ObjectId{index, s_Slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    Table& t = GetTable();
    if (id.index == 0 || id.index >= s_Slots.size()) {
        return;
    }
    Slot& slot = s_Slots[id.index];
    if (slot.generation != id.generation || slot.object == nullptr) {
        return;
    }
    slot.object = nullptr;
    ++slot.generation;
    t.freeSlots.push_back(id.index);
    --t.live;
}

size_t ObjectTable::LiveCount() {
    return GetTable().live;
}

Object::Object() : m_Id(ObjectTable::Register(this)) {}

Object::Object(std::string name) : m_Id(ObjectTable::Register(this)), m_Name(std::move(name)) {}

// Only the name carries over: the copy gets its own id, and its destroy request starts out false.
Object::Object(const Object& other) : m_Id(ObjectTable::Register(this)), m_Name(other.m_Name) {}

Object::~Object() {
    ObjectTable::Unregister(m_Id);
}

} // namespace Engine
