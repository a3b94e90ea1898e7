#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Identity of a live scene object or component: a slot in the object table plus the
// generation the slot had when the object took it. A destroyed object's id never
// matches again, so handles to it read as absent.
struct ObjectId {
    uint32_t index = 0;      // slot; 0 is never used, so a default id is always absent
    uint32_t generation = 0; // bumped every time the slot is released

    bool operator==(const ObjectId&) const = default;
};

// Base of everything that lives in a scene (objects and their components).
// Registers itself in the object table on construction and leaves it on destruction.
// A copy is a new object with a new id (used by Instantiate).
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The object's id; stays the same for its whole life.
    ObjectId GetInstanceId() const { return m_Id; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // True once Destroy was asked for; the object is still usable until the end of the frame.
    bool IsDestroyRequested() const { return m_DestroyRequested; }

protected:
    friend class Runtime;
    void MarkDestroyRequested() { m_DestroyRequested = true; }

private:
    ObjectId m_Id;
    std::string m_Name;
    bool m_DestroyRequested = false;
};

// The table that maps ids to live objects. Engine-internal; reached through Ref<T>.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    // The live object with this id, or null when it was destroyed (or never existed). Inline:
    // handles are read many times a frame.
    static Object* Lookup(ObjectId id) {
        if (id.index == 0 || id.index >= s_Slots.size()) {
            return nullptr;
        }
        const Slot& slot = s_Slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // How many objects are alive right now (tests and leak checks).
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Slot 0 stays empty forever. Constant-initialised, so objects made while statics are
    // still being set up find it ready.
    static inline std::vector<Slot> s_Slots;
};

} // namespace Engine
