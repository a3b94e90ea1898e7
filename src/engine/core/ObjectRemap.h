#pragma once

#include "engine/core/Ref.h"

#include <unordered_map>

namespace Engine {

// While Instantiate copies a tree, maps every original object and component to its copy,
// so that references between members of the same tree point into the copy afterwards.
class ObjectRemap {
public:
    void Add(const Object* original, Object* copy) { m_Map[original] = copy; }

    // The copy of `original`, or `original` itself when it is not part of the copied tree.
    Object* Find(const Object* original) const {
        auto it = m_Map.find(original);
        return it == m_Map.end() ? const_cast<Object*>(original) : it->second;
    }

    // Points `ref` at the copy of what it refers to, when that was copied too.
    template <class T> void Apply(Ref<T>& ref) const {
        if (T* target = ref.Get()) {
            ref = Ref<T>(static_cast<T*>(Find(target)));
        }
    }
    template <class T> void Apply(T*& pointer) const {
        if (pointer) {
            pointer = static_cast<T*>(Find(pointer));
        }
    }

private:
    std::unordered_map<const Object*, Object*> m_Map;
};

} // namespace Engine
